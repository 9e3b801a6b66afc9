/*
 * Builds a store for widget tests by writing the given lists as JSON into a temporary folder and
 * letting AppState start from it. The static helpers make links, groups and whole lists to hand to
 * the constructor.
 */
#include "RingFixture.h"

#include "model/listsfile/ListsCodec.h"
#include "model/ListTheme.h"
#include "model/UnconfiguredStore.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

RingFixture::RingFixture(const QList<AppList> &lists)
    : m_services(std::make_unique<UnconfiguredStoreServices>())
    , m_prompts(std::make_unique<UnconfiguredStorePrompts>())
{
    // Write and close come before AppState is made, since the store starts from what the folder
    // holds.
    QFile file(m_dir.filePath(QStringLiteral("lists.json")));
    file.open(QIODevice::WriteOnly);
    file.write(ListsCodec::encodeLists(lists));
    file.close();
    m_state = std::make_unique<AppState>(m_dir.path(), m_services.get(), m_prompts.get());
}

// Members are destroyed in reverse order, so the state goes before the services and prompts it was
// given as raw pointers.
RingFixture::~RingFixture() = default;

AppItem RingFixture::link(const QString &name)
{
    AppItem item;
    item.name = name;
    item.isURL = true;
    // Spaces are dropped from the address: "Site 3" gives a path ending in Site3.
    item.appPath = QStringLiteral("https://example.org/") + QString(name).remove(QLatin1Char(' '));
    return item;
}

AppItem RingFixture::group(const QString &name, const QList<AppItem> &members)
{
    AppItem item;
    item.name = name;
    item.isSubList = true;
    item.subItems = members;
    return item;
}

QList<AppList> RingFixture::linkLists(int count, int items)
{
    QList<AppList> lists;
    for (int i = 0; i < count; ++i) {
        AppList list;
        list.name = QStringLiteral("List %1").arg(i + 1);
        // Themes start over when there are more lists than themes, so the index stays in range.
        list.theme = ListTheme::allCases().at(i % ListTheme::allCases().size());
        for (int j = 0; j < items; ++j)
            list.items << link(QStringLiteral("Site %1").arg(j + 1));
        lists << list;
    }
    return lists;
}

void RingFixture::isolateUserFolders()
{
    // Static, so the folders last until the program ends.
    static QTemporaryDir home;
    for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString dir = home.filePath(QString::fromLatin1(var));
        QDir().mkpath(dir);
        qputenv(var, dir.toLocal8Bit());
    }
    qputenv("HOME", home.path().toLocal8Bit());
}
