/*
 * Turns the login choice into an autostart entry, written or removed through AutostartEntry. The
 * install prefix must be set before available() or apply(true) is asked, since both judge the
 * program's place by it.
 */
#include "shell/settings/LoginItemSetting.h"

#include "platform/session/AutostartEntry.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
QString s_programForTesting;
QString s_installPrefix;

void reportFailure(const QString &what)
{
    const QByteArray line = QStringLiteral("[Wrenhollow] Login item error: %1 %2\n")
                                .arg(what, AutostartEntry::path())
                                .toLocal8Bit();
    std::fputs(line.constData(), stderr);
}
} // namespace

QString LoginItemSetting::program()
{
    // An empty test path means no override, so the running executable is used.
    return s_programForTesting.isEmpty() ? QCoreApplication::applicationFilePath() : s_programForTesting;
}

void LoginItemSetting::setProgramForTesting(const QString &path)
{
    s_programForTesting = path;
}

void LoginItemSetting::setInstallPrefix(const QString &prefix)
{
    s_installPrefix = prefix;
}

QString LoginItemSetting::installPrefix()
{
    return s_installPrefix;
}

bool LoginItemSetting::available()
{
    return AutostartEntry::runsInstalled(program(), s_installPrefix);
}

void LoginItemSetting::apply(bool openAtLogin)
{
    if (openAtLogin) {
        // A program that is not installed is skipped without a console line; only a failed write
        // is reported.
        if (available() && !AutostartEntry::install(program()))
            reportFailure(QStringLiteral("could not write"));
        return;
    }
    // Removal does not ask available(), so a copy run from a build folder can still switch the
    // entry off. Testing for an entry first keeps a missing one from being reported as a failure.
    if (AutostartEntry::isInstalled() && !AutostartEntry::remove())
        reportFailure(QStringLiteral("could not remove"));
}
