#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

// The built program run against a private home: its own HOME, XDG folders and runtime
// folder, on the display the test run provides. Also the X tools the tests look and poke with.
class ProgramUnderTest
{
public:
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

    // Runs this program (and every later start of it) in a Wayland session through its
    // XWayland, in place of the test run's own X display.
    void joinWaylandSession(const QString &socket, const QString &runtimeDir, const QString &x11Display);

    // Starts the long-running first instance.
    bool start();
    bool isRunning() const;
    // Runs the program once more and waits for it to end; its exit code, or -1.
    int runAgain(int timeoutMs = 5000);
    void stop();
    QString standardError();

    // The geometry of our mapped launcher panel (the override-redirect window), or an empty
    // rect when none is shown.
    static QRect visiblePanel();
    // Our mapped ordinary window titled "Wrenhollow" (the language window), or an empty rect.
    static QRect visibleOrdinaryWindow();
    static QRect screenGeometry();
    // The whole screen as it is shown now (needs a GUI application object on the display).
    static QImage screenshot(const QString &saveAs = {});
    static bool xdotool(const QStringList &args);
    static QString run(const QString &program, const QStringList &args);

private:
    static QRect visibleWindow(bool overrideRedirect);

    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    QProcess m_process;
    QByteArray m_stderr;
};
