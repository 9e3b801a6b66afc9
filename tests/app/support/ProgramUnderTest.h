#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

// The built program run against a private home: its own HOME, XDG folders and runtime
// folder, on the display the test run provides. Also the X tools the tests look and poke with.
//
// Every start has the program's trace switched on (its "wrenhollow.*" logging categories, on
// standard error): the tests wait on those lines, never on a guessed time.
class ProgramUnderTest
{
public:
    // The longest a test waits for the program to do what it was asked: a guard against a
    // hang only, far beyond what a slow, loaded machine needs.
    static constexpr int eventTimeoutMs = 30000;
    // Settings of a run that asks nothing first and makes no sound: English, at scale 1.
    static inline const QByteArray quietSettings =
        "[General]\nlanguageStepShown=true\nappLanguage=en\nlauncherScale=1\nlauncherSoundsEnabled=false\n";

    // Unless firstStart, the home already went through the first-start language step, so no
    // language window comes up.
    explicit ProgramUnderTest(bool firstStart = false);
    ~ProgramUnderTest();

    bool isValid() const { return m_home.isValid(); }
    QString homePath() const { return m_home.path(); }
    QProcessEnvironment environment() const { return m_env; }
    // A path inside the private home.
    QString home(const QString &relative) const { return homePath() + QLatin1Char('/') + relative; }
    // Writes a whole file, making its folder first.
    static bool writeFile(const QString &path, const QByteArray &bytes);
    // Gives the program one list, of a link to each host ("https://<host>/").
    bool writeLinks(const QStringList &hosts) const;

    // Runs this program (and every later start of it) in a Wayland session through its
    // XWayland, in place of the test run's own X display.
    void joinWaylandSession(const QString &socket, const QString &runtimeDir, const QString &x11Display);
    // Sets a variable of this program's environment (a session bus, a language) for every
    // later start of it.
    void setEnvironmentVariable(const QString &name, const QString &value);
    // The desktop's proxy for this program and every later start of it: every web request goes
    // there. By default a local port where nothing listens, so nothing leaves the machine.
    void setProxy(const QString &address);
    // Runs this program file (a copy of the built one elsewhere) in place of the built one,
    // for this start and every later one.
    void setProgram(const QString &path);

    // Starts the long-running first instance and waits until it takes requests, its shortcut
    // and hot corner included ("wrenhollow.panel: ready").
    bool start();
    // Starts it and returns at once, before it is ready.
    bool launch();
    // Its request socket, which later starts hand their requests to.
    QString socketPath() const { return m_env.value(QStringLiteral("XDG_RUNTIME_DIR")) + QStringLiteral("/wrenhollow.socket"); }
    bool isRunning() const;
    qint64 processId() const { return m_process.processId(); }
    // The files mapped into a running process: its libraries and the modules it opened.
    static QStringList mappedFiles(qint64 pid);
    // Waits for the long-running instance to end by itself; false when it is still running.
    bool waitForExit(int timeoutMs = eventTimeoutMs);
    // Its exit code, -1 after a crash.
    int exitCode() const;
    // Runs the program once more and waits for it to end; its exit code, or -1.
    int runAgain(int timeoutMs = eventTimeoutMs);
    // The same with options, e.g. "--settings".
    int runAgainWith(const QStringList &arguments, int timeoutMs = eventTimeoutMs);
    void stop();
    QString standardError();

    // Waits for the next trace line, after the last one waited for, that ends with `line`
    // (letter case aside), e.g. "wrenhollow.panel: shown". False on timeout or when the program
    // ended; the lines read so far then show in the test's output.
    bool waitForTrace(const QString &line, int timeoutMs = eventTimeoutMs);
    // The same wait; gives every line from the last mark up to the one waited for (empty when
    // it never came), so a test can also see what came before it.
    QStringList traceUntil(const QString &line, int timeoutMs = eventTimeoutMs);
    // The next wait looks only at lines that come after this moment.
    void skipTrace();
    // The trace lines after the last one waited for or skipped.
    QStringList traceSinceMark();
    // Of these trace lines, those where the launcher starts or finishes showing or hiding
    // ("show", "shown", "hide", "hidden").
    static QStringList showHideSteps(const QStringList &trace);
    // Toggles the launcher open as a second start does, and waits until it has finished
    // appearing (fade and scaling).
    bool showLauncher();

    // The geometry of our mapped launcher panel (the override-redirect window), or an empty
    // rect when none is shown.
    static QRect visiblePanel();
    // Our mapped ordinary window titled "Wrenhollow" (the language window), or an empty rect.
    static QRect visibleOrdinaryWindow();
    // Every mapped override-redirect window of the display: the panel, and a menu or popover
    // above it while one shows.
    static QList<QRect> overrideWindows();
    static QRect screenGeometry();
    // The whole screen as it is shown now (needs a GUI application object on the display).
    static QImage screenshot(const QString &saveAs = {});
    static bool xdotool(const QStringList &args);
    // Moves the pointer to `at` and clicks `button` there.
    static bool click(QPoint at, const QString &button = QStringLiteral("1"));
    static QString run(const QString &program, const QStringList &args);

private:
    static QRect visibleWindow(bool overrideRedirect);

    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    QProcess m_process;
    QByteArray m_stderr;
    qsizetype m_traceMark = 0; // where in m_stderr the next trace wait starts looking
};
