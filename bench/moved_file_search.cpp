// Finding a moved file again by its identity, in a generated home of about 10 000 entries
// (and one of about 30 000, where the entry budget ends the search). Prints, per case, the
// median time of several runs with the folders already in the page cache, and how many
// entries and folders one search looked at. Run from the build folder:
// ./bench/bench_moved_file_search
#include "platform/desktop/BookmarkRecord.h"
#include "platform/desktop/MovedFileSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

static const QStringList userFolders{QStringLiteral("Desktop"), QStringLiteral("Documents"),
                                     QStringLiteral("Downloads"), QStringLiteral("Music"),
                                     QStringLiteral("Pictures"), QStringLiteral("Videos")};

static bool touch(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

// `folders` folders in the home, the six user folders among them, each with `files`
// entries; the user folders hold four subfolders of 25 files among theirs.
static int makeHome(const QString &home, int folders, int files)
{
    int entries = 0;
    for (int f = 0; f < folders; ++f) {
        const QString name = f < userFolders.size() ? userFolders[f] : QStringLiteral("folder%1").arg(f);
        const QString folder = home + QLatin1Char('/') + name;
        QDir().mkpath(folder);
        ++entries;
        const bool user = f < userFolders.size();
        for (int i = 0; i < files - (user ? 4 : 0); ++i, ++entries)
            touch(folder + QStringLiteral("/file%1.dat").arg(i));
        if (!user)
            continue;
        for (int s = 0; s < 4; ++s, ++entries) {
            QDir().mkpath(folder + QStringLiteral("/sub%1").arg(s));
            for (int i = 0; i < 25; ++i, ++entries)
                touch(folder + QStringLiteral("/sub%1/file%2.dat").arg(s).arg(i));
        }
    }
    return entries;
}

static double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << QStringLiteral("entry budget of one search: %1 entries\n").arg(MovedFileSearch::defaultEntryBudget);

    for (const int folders : {100, 300}) {
        QTemporaryDir root;
        const QString home = root.path() + QStringLiteral("/home");
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/data")).toUtf8());
        const int entries = makeHome(home, folders, 100);
        out << QStringLiteral("home of %1 entries:\n").arg(entries);

        struct Case
        {
            const char *name;
            QString from, to; // to empty: the file is deleted
        };
        const QString lost = home + QStringLiteral("/folder50/lost.dat");
        const QList<Case> cases{
            {"renamed in its folder", lost, home + QStringLiteral("/folder50/found.dat")},
            {"moved into Documents", lost, home + QStringLiteral("/Documents/found.dat")},
            {"moved into a folder of Videos", lost, home + QStringLiteral("/Videos/sub3/found.dat")},
            {"moved into another home folder", lost, home + QStringLiteral("/folder99/found.dat")},
            {"deleted (nothing found: whole search)", lost, QString()},
        };
        for (const Case &c : cases) {
            touch(c.from);
            const FileIdentity identity = FileIdentity::of(c.from).value();
            const QByteArray record = BookmarkRecord::make(c.from).value();
            if (c.to.isEmpty())
                QFile::remove(c.from);
            else
                QFile::rename(c.from, c.to);

            QList<double> times;
            int seen = 0, opened = 0;
            bool found = false;
            for (int run = 0; run < 9; ++run) {
                QElapsedTimer timer;
                timer.start();
                found = BookmarkRecord::resolve(record).has_value();
                times.append(timer.nsecsElapsed() / 1e6);
            }
            MovedFileSearch counted(identity);
            counted.find(c.from);
            seen = counted.entriesSeen();
            opened = counted.foldersOpened();
            out << QStringLiteral("  %1: %2 ms, %3 entries in %4 folders, %5\n")
                       .arg(QString::fromLatin1(c.name))
                       .arg(median(times), 0, 'f', 2)
                       .arg(seen)
                       .arg(opened)
                       .arg(found ? QStringLiteral("found")
                                  : counted.budgetSpent() ? QStringLiteral("not found, budget spent")
                                                          : QStringLiteral("not found"));
            out.flush();
            if (!c.to.isEmpty())
                QFile::remove(c.to);
        }
    }
    return 0;
}
