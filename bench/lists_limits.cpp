// The lists file at its size limits and under hostile imports. Each case runs in a child
// process of its own, so its peak memory is its own; the figures are wall time of each step,
// the lists file's size after it, and how the case ended. Run from the build folder:
// ./bench_lists_limits [case...]
//
//   realistic    8 lists x 500 items (a group of 5 every tenth item): import, start, save
//   largest      8 lists x 1,300 items (1,950 with the members), the most a list may hold
//   flat-130k    a 16 MB file of 130,000 bare items in one list (no saved order)
//   nested-510   a 1 MB file whose groups nest 510 deep
#include "model/AppState.h"
#include "model/listsfile/ListsCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QTextStream out(stdout);

QString itemJson(int n, const QString &extra = {})
{
    return QStringLiteral("{\"id\":\"%1\",\"name\":\"Item %2\",\"bundleIdentifier\":\"\","
                          "\"appPath\":\"/home/user/Documents/file-%2.txt\"%3}")
        .arg(QUuid::createUuid().toString(QUuid::WithoutBraces))
        .arg(n)
        .arg(extra);
}

// The smallest item a file may hold, so that 130,000 of them fit in 16 MB.
QString bareItemJson(int n)
{
    return QStringLiteral("{\"id\":\"%1\",\"name\":\"%2\",\"bundleIdentifier\":\"\",\"appPath\":\"/f/%2\"}")
        .arg(QUuid::createUuid().toString(QUuid::WithoutBraces))
        .arg(n);
}

QString listJson(int n, const QString &items)
{
    return QStringLiteral("{\"id\":\"%1\",\"name\":\"List %2\",\"items\":[%3]}")
        .arg(QUuid::createUuid().toString(QUuid::WithoutBraces))
        .arg(n)
        .arg(items);
}

// Lists as the program writes them: items with bookmarks, a group every tenth item, the
// saved orders as copies of the items.
QByteArray realisticLists(int lists, int itemsPerList)
{
    QList<AppList> result;
    for (int l = 0; l < lists; ++l) {
        AppList list;
        list.name = QStringLiteral("List %1").arg(l);
        for (int i = 0; i < itemsPerList; ++i) {
            AppItem item;
            item.name = QStringLiteral("Item %1 of list %2").arg(i).arg(l);
            if (i % 10 == 0) {
                item.isSubList = true;
                QList<AppItem> members;
                for (int m = 0; m < 5; ++m) {
                    AppItem member;
                    member.name = QStringLiteral("Member %1").arg(m);
                    member.appPath = QStringLiteral("/home/user/Documents/project-%1/file-%2.txt").arg(i).arg(m);
                    member.bookmarkData = QByteArray("WHBM1\nfile://") + member.appPath.toUtf8();
                    members.append(member);
                }
                item.subItems = members;
            } else {
                item.appPath = QStringLiteral("/usr/share/applications/org.example.App%1.desktop").arg(i);
                item.bundleIdentifier = QStringLiteral("org.example.App%1.desktop").arg(i);
                item.bookmarkData = QByteArray("WHBM1\nfile://") + item.appPath.toUtf8();
            }
            list.items.append(item);
        }
        list.snapshot = list.items;
        result.append(list);
    }
    return ListsCodec::encodeLists(result);
}

QByteArray flatItems(int count)
{
    QStringList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.append(bareItemJson(i));
    return ('[' + listJson(0, items.join(QLatin1Char(','))) + ']').toUtf8();
}

// A chain of groups `depth` deep, each level holding `siblings` plain items beside the next
// group.
QByteArray nestedGroups(int depth, int siblings)
{
    QString inner;
    int n = 0;
    for (int level = 0; level < depth; ++level) {
        QStringList members;
        for (int s = 0; s < siblings; ++s)
            members.append(itemJson(n++));
        if (!inner.isEmpty())
            members.append(inner);
        inner = QStringLiteral("{\"id\":\"%1\",\"name\":\"Group %2\",\"bundleIdentifier\":\"\","
                               "\"appPath\":\"\",\"isSubList\":true,\"subItems\":[%3]}")
                    .arg(QUuid::createUuid().toString(QUuid::WithoutBraces))
                    .arg(level)
                    .arg(members.join(QLatin1Char(',')));
    }
    return ('[' + listJson(0, inner) + ']').toUtf8();
}

QString megabytes(qint64 bytes) { return QString::number(bytes / 1e6, 'f', 1) + QStringLiteral(" MB"); }

qint64 fileSize(const QString &path) { return QFileInfo(path).size(); }

// Imports the file as the settings window does (replacing every list), then starts the
// store twice, as two later starts of the program would.
void runCase(const QByteArray &file)
{
    QTemporaryDir folder;
    const QString importPath = folder.path() + QStringLiteral("/import.json");
    const QString support = folder.path() + QStringLiteral("/support");
    QDir().mkpath(support);
    const QString lists = support + QStringLiteral("/lists.json");
    {
        QFile f(importPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(file) != file.size())
            return;
    }
    QTextStream line(stdout);
    line << QStringLiteral("  import file %1\n").arg(megabytes(file.size()));
    line.flush();

    QElapsedTimer timer;
    {
        AppState state(support, nullptr, nullptr);
        timer.start();
        const std::optional<QByteArray> bytes = AppState::readImportFile(importPath);
        const bool taken = bytes && state.importableListCount(*bytes) > 0
                        && state.importLists(*bytes, false) == AppState::ImportOutcome::imported;
        line << QStringLiteral("  import: %1 in %2 ms, lists file %3\n")
                    .arg(taken ? QStringLiteral("taken in") : QStringLiteral("refused"))
                    .arg(timer.elapsed())
                    .arg(megabytes(fileSize(lists)));
        line.flush();
        if (!taken)
            return;
    }
    for (int start = 1; start <= 2; ++start) {
        timer.restart();
        AppState state(support, nullptr, nullptr);
        const qint64 loaded = timer.elapsed();
        qsizetype items = 0;
        for (const AppList &list : state.lists())
            items += list.items.size();
        const QStringList aside =
            QDir(support).entryList({QStringLiteral("lists-corrupt-*.json")}, QDir::Files);
        line << QStringLiteral("  start %1: %2 ms, %3 lists / %4 top-level items, lists file %5%6\n")
                    .arg(start)
                    .arg(loaded)
                    .arg(state.lists().size())
                    .arg(items)
                    .arg(megabytes(fileSize(lists)))
                    .arg(aside.isEmpty() ? QString() : QStringLiteral(", MOVED ASIDE"));
        line.flush();
        if (start == 2) {
            timer.restart();
            state.renameList(0, QStringLiteral("Renamed"));
            line << QStringLiteral("  a change (rename and save): %1 ms\n").arg(timer.elapsed());
            line.flush();
        }
    }
}

QStringList chosen;

// Runs the case in a child process and prints its peak memory.
void measured(const QString &name, const QString &title, const std::function<QByteArray()> &make)
{
    if (!chosen.isEmpty() && !chosen.contains(name))
        return;
    out << title << '\n';
    out.flush();
    const pid_t child = fork();
    if (child == 0) {
        runCase(make());
        _exit(0);
    }
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    out << QStringLiteral("  peak memory %1 MB%2\n")
               .arg(usage.ru_maxrss / 1024)
               .arg(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? QString()
                                                                  : QStringLiteral(" (the case failed)"));
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());

    chosen = app.arguments().mid(1);
    measured(QStringLiteral("realistic"), QStringLiteral("realistic: 8 lists x 500 items"),
             [] { return realisticLists(8, 500); });
    measured(QStringLiteral("largest"), QStringLiteral("largest: 8 lists x 1,300 items (1,950 with members)"),
             [] { return realisticLists(8, 1300); });
    measured(QStringLiteral("flat-130k"), QStringLiteral("flat-130k: 130,000 bare items in one list"),
             [] { return flatItems(130000); });
    measured(QStringLiteral("nested-510"), QStringLiteral("nested-510: groups nested 510 deep, 1 MB"),
             [] { return nestedGroups(510, 18); });
    return 0;
}
