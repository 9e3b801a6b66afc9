/*
 * Builds a store over a private home folder and reports what an operation did in memory and on
 * disk. The constructor writes the lists file and the active index before it creates the store,
 * then attaches the spies and records the file's identity as a baseline. saved() compares against
 * that baseline and moves it forward, so its answer covers the time since the previous call.
 */
#include "StoreOpsHarness.h"

#include "common/ListFixtures.h"
#include "model/listsfile/ListsCodec.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QFile>

#include <sys/stat.h>

// A save renames a new file over the old one, so the file's inode and change time tell a
// save apart even when the bytes stay the same.
static QString fileIdentity(const QString &path)
{
    struct stat st {};
    // A missing file gives a null string, which differs from a real identity, so creating or
    // deleting the file also counts as a change.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return QStringLiteral("%1:%2.%3").arg(st.st_ino).arg(st.st_ctim.tv_sec).arg(st.st_ctim.tv_nsec);
}

StoreOpsHarness::StoreOpsHarness(const QList<AppList> &lists, int activeIndex)
{
    m_home.writeFile(m_home.listsFile(), ListsCodec::encodeLists(lists));
    Preferences::set(PreferenceKeys::activeListIndex, activeIndex);
    m_store = std::make_unique<AppState>(m_home.supportDir(), &m_services, &m_prompts);
    activeListChanged = std::make_unique<QSignalSpy>(m_store.get(), &AppState::wrenhollowActiveListChanged);
    listsChanged = std::make_unique<QSignalSpy>(m_store.get(), &AppState::listsChanged);
    // Taken after the store is made, so a write during its construction does not show up as a
    // save.
    m_lastIdentity = fileIdentity(m_home.listsFile());
}

QList<AppList> StoreOpsHarness::onDisk() const
{
    // Bytes that do not decode come back as no lists, the same as a file holding none.
    return ListsCodec::decodeLists(fileBytes()).value_or(QList<AppList>());
}

QByteArray StoreOpsHarness::fileBytes() const
{
    return readAll(m_home.listsFile());
}

bool StoreOpsHarness::saved()
{
    const QString now = fileIdentity(m_home.listsFile());
    const bool written = now != m_lastIdentity;
    m_lastIdentity = now;
    return written;
}

QString StoreOpsHarness::activeShape() const
{
    return shapeOf(m_store->lists()[m_store->safeIndex()].items);
}

QString StoreOpsHarness::shapeOfList(int index) const
{
    return shapeOf(m_store->lists()[index].items);
}

QList<AppList> listsNamed(const QString &names)
{
    QList<AppList> lists;
    for (QChar c : names) {
        const QString n(c);
        AppList list = fixtureList(n, {fixtureItem(n + "1"), fixtureItem(n + "2")});
        list.snapshot = list.items;
        lists.append(list);
    }
    return lists;
}
