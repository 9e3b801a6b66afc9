#include "support/ProgramUnderTest.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

ProgramUnderTest::ProgramUnderTest(bool firstStart) : m_home(QDir::tempPath() + QStringLiteral("/whe2e-XXXXXX"))
{
    m_env = QProcessEnvironment::systemEnvironment();
    const QString home = m_home.path();
    for (const char *sub : {"config", "data", "cache", "runtime"})
        QDir(home).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_env.insert(QStringLiteral("HOME"), home);
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    m_env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    m_env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    // Site icons of the tests' web links must never be fetched from outside the machine:
    // every request goes to a local port where nothing listens.
    for (const char *name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        m_env.insert(QString::fromLatin1(name), QStringLiteral("http://127.0.0.1:9"));
    m_env.remove(QStringLiteral("no_proxy"));
    m_env.remove(QStringLiteral("NO_PROXY"));
    m_env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    m_env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    m_env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    m_process.setProcessEnvironment(m_env);
    m_process.setProgram(QStringLiteral(WH_BINARY));
    if (!firstStart) {
        QDir(home).mkpath(QStringLiteral("config/Wrenhollow"));
        QFile settings(home + QStringLiteral("/config/Wrenhollow/Wrenhollow.conf"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[General]\nlanguageStepShown=true\n");
    }
}

ProgramUnderTest::~ProgramUnderTest()
{
    stop();
}

void ProgramUnderTest::joinWaylandSession(const QString &socket, const QString &runtimeDir, const QString &x11Display)
{
    m_env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    m_env.insert(QStringLiteral("DISPLAY"), x11Display);
    m_process.setProcessEnvironment(m_env);
}

bool ProgramUnderTest::start()
{
    m_process.start();
    return m_process.waitForStarted(5000);
}

bool ProgramUnderTest::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

int ProgramUnderTest::runAgain(int timeoutMs)
{
    QProcess again;
    again.setProcessEnvironment(m_env);
    again.start(QStringLiteral(WH_BINARY), {});
    if (!again.waitForFinished(timeoutMs)) {
        again.kill();
        again.waitForFinished();
        return -1;
    }
    return again.exitStatus() == QProcess::NormalExit ? again.exitCode() : -1;
}

void ProgramUnderTest::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
    m_stderr += m_process.readAllStandardError();
}

QString ProgramUnderTest::standardError()
{
    m_stderr += m_process.readAllStandardError();
    return QString::fromLocal8Bit(m_stderr);
}

QString ProgramUnderTest::run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(5000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool ProgramUnderTest::xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    return p.waitForFinished(5000) && p.exitCode() == 0;
}

QRect ProgramUnderTest::visiblePanel()
{
    return visibleWindow(true);
}

QRect ProgramUnderTest::visibleOrdinaryWindow()
{
    return visibleWindow(false);
}

QRect ProgramUnderTest::visibleWindow(bool overrideRedirect)
{
    const QStringList ids = run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--name"), QStringLiteral("^Wrenhollow$")})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &id : ids) {
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        auto number = [&](const char *label) {
            const auto m = QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)")).match(info);
            return m.hasMatch() ? m.captured(1).toInt() : 0;
        };
        if (!info.contains(QStringLiteral("IsViewable")))
            continue;
        if (info.contains(QStringLiteral("Override Redirect State: yes")) != overrideRedirect)
            continue;
        return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                     number("Height"));
    }
    return {};
}

QRect ProgramUnderTest::screenGeometry()
{
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-root")});
    const auto w = QRegularExpression(QStringLiteral("Width:\\s+(\\d+)")).match(info);
    const auto h = QRegularExpression(QStringLiteral("Height:\\s+(\\d+)")).match(info);
    return QRect(0, 0, w.captured(1).toInt(), h.captured(1).toInt());
}

QImage ProgramUnderTest::screenshot(const QString &saveAs)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QImage image = screen->grabWindow(0).toImage();
    if (!saveAs.isEmpty()) {
        QDir().mkpath(QFileInfo(saveAs).absolutePath());
        image.save(saveAs);
    }
    return image;
}

bool ProgramUnderTest::writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
