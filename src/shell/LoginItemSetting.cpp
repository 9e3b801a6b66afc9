/*
 * Brings the autostart entry in line with the open-at-login choice and reports failures on stderr.
 * program() supplies the path for both the installed check and the entry, so a test path steers
 * both.
 */
#include "shell/LoginItemSetting.h"

#include "platform/AutostartEntry.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
QString s_programForTesting;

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
    return s_programForTesting.isEmpty() ? QCoreApplication::applicationFilePath() : s_programForTesting;
}

void LoginItemSetting::setProgramForTesting(const QString &path)
{
    s_programForTesting = path;
}

bool LoginItemSetting::available()
{
    return AutostartEntry::runsInstalled(program(), QStringLiteral(WRENHOLLOW_INSTALL_PREFIX));
}

void LoginItemSetting::apply(bool openAtLogin)
{
    if (openAtLogin) {
        // A program that does not run installed writes no entry and reports no error.
        if (available() && !AutostartEntry::install(program()))
            reportFailure(QStringLiteral("could not write"));
        return;
    }
    // Removal does not ask available(), so a copy that is not installed can still clear an entry.
    if (AutostartEntry::isInstalled() && !AutostartEntry::remove())
        reportFailure(QStringLiteral("could not remove"));
}
