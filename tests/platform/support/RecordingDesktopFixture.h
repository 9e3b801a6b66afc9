#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// A temporary tree for fixture XDG folders, with a recorder script that desktop entries and
// default handlers run: every start appends its arguments as one line to opened.log.
class RecordingDesktopFixture
{
public:
    QTemporaryDir root;

    QString path(const QString &relative) const { return root.filePath(relative); }
    QString logPath() const { return path(QStringLiteral("opened.log")); }

    void write(const QString &relative, const QByteArray &text, bool executable = false) const
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    void writeRecorder() const
    {
        write(QStringLiteral("record.sh"), "#!/bin/sh\necho \"$@\" >> '" + logPath().toUtf8() + "'\n", true);
    }

    // A desktop entry that runs the recorder with these arguments.
    QByteArray entry(const QByteArray &name, const QByteArray &args, const QByteArray &extra = {}) const
    {
        return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + path(QStringLiteral("record.sh")).toUtf8()
            + " " + args + "\n" + extra;
    }

    QStringList logged() const
    {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};
