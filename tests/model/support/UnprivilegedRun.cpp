#include "support/UnprivilegedRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {
struct Launcher
{
    QString program;
    QStringList arguments;
};

// Runs the function in a child through `launcher`; false in `ran` when the child never got
// as far as the test (the launcher itself was refused).
UnprivilegedRun runThrough(const Launcher &launcher, const QString &function, bool &ran)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(launcher.program,
                launcher.arguments + QStringList{QCoreApplication::applicationFilePath(), function});
    // A guard against a hang only: the function itself takes well under a second.
    const bool finished = child.waitForStarted() && child.waitForFinished(120000);
    UnprivilegedRun run;
    run.output = launcher.program + QLatin1Char(' ') + launcher.arguments.join(QLatin1Char(' ')) + QStringLiteral(":\n")
                 + QString::fromLocal8Bit(child.readAll());
    ran = run.output.contains(QStringLiteral("Totals:"));
    const bool functionPassed = run.output.contains(QRegularExpression(
        QStringLiteral("^PASS   : \\w+::%1\\(\\)$").arg(QRegularExpression::escape(function)),
        QRegularExpression::MultilineOption));
    run.passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && functionPassed;
    return run;
}
} // namespace

UnprivilegedRun runTestFunctionUnprivileged(const QString &function)
{
    const Launcher namespaced{QStringLiteral("unshare"),
                              {QStringLiteral("--user"), QStringLiteral("--map-user=65534"),
                               QStringLiteral("--map-group=65534"), QStringLiteral("--")}};
    const Launcher nobody{QStringLiteral("setpriv"),
                          {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                           QStringLiteral("--clear-groups"), QStringLiteral("--")}};
    bool ran = false;
    UnprivilegedRun run = runThrough(namespaced, function, ran);
    if (ran)
        return run;
    const QString refused = run.output;
    run = runThrough(nobody, function, ran);
    run.output = refused + QLatin1Char('\n') + run.output;
    return run;
}
