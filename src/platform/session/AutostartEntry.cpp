/*
 * Manages the desktop entry that starts the program at login. The file's existence at path() is
 * the only state: install writes it, remove deletes it and isInstalled looks for it, with nothing
 * cached in between. runsInstalled stands apart and tells whether an executable lies under an
 * installation directory.
 */
#include "platform/session/AutostartEntry.h"

#include "model/listsfile/AtomicFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString AutostartEntry::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/org.wrenhollow.Wrenhollow.desktop");
}

QString AutostartEntry::execLine(const QString &executable)
{
    // Inside double quotes the Exec rules reserve ", `, $ and \; "%" starts a field code
    // everywhere. Then the whole value is escaped once more as a desktop-file string, which
    // doubles every backslash.
    QString quoted;
    // For /a$b%c this pass gives /a\$b%%c; the quotes are added around it and the doubling below
    // makes it "/a\\$b%%c".
    for (QChar c : executable) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    // Must come before the line-break and tab replacements, whose own backslashes have to stay
    // single. A backslash in the path ends up as four: two from the quoting, doubled here.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // Line breaks cannot be written in a value otherwise.
    quoted.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    quoted.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    quoted.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return quoted;
}

QString AutostartEntry::entryText(const QString &executable)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Wrenhollow\n"
                          "Exec=%1\n"
                          "Icon=org.wrenhollow.Wrenhollow\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(execLine(executable));
}

bool AutostartEntry::install(const QString &executable)
{
    const QString file = path();
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    // Never through a link to something other than a regular file.
    return !writeFileAtomically(file, entryText(executable).toUtf8());
}

bool AutostartEntry::remove()
{
    // An entry that is already absent counts as removed, so calling this twice succeeds.
    return !QFile::exists(path()) || QFile::remove(path());
}

bool AutostartEntry::isInstalled()
{
    return QFile::exists(path());
}

bool AutostartEntry::runsInstalled(const QString &executable, const QString &installPrefix)
{
    // Resolves symbolic links, so a link in /usr/bin to a program in a home directory is judged by
    // its target. The result is empty when the file does not exist.
    const QString program = QFileInfo(executable).canonicalFilePath();
    if (program.isEmpty())
        return false;
    QStringList places{QStringLiteral("/usr"), QStringLiteral("/opt")};
    const QString prefix = QFileInfo(installPrefix).canonicalFilePath();
    // An empty prefix has to stay out: with the slash added below it would match every absolute
    // path.
    if (!prefix.isEmpty() && prefix != QLatin1String("/"))
        places.prepend(prefix);
    for (const QString &place : std::as_const(places)) {
        // The added slash keeps the match to whole directory names: /usr/bin/x lies under /usr,
        // /usrlocal/x does not.
        if (program.startsWith(place + QLatin1Char('/')))
            return true;
    }
    return false;
}
