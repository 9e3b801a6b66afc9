#pragma once

#include "common/StoreTestKit.h"

#include <QSignalSpy>
#include <memory>

// A store on a private home, started from the given lists, with spies on the notices the
// operations may post. onDisk() is what lists.json holds now.
class StoreOpsHarness
{
public:
    explicit StoreOpsHarness(const QList<AppList> &lists, int activeIndex = 0);

    AppState &store() { return *m_store; }
    RecordingStoreServices &services() { return m_services; }
    StoreTestHome &home() { return m_home; }

    QList<AppList> onDisk() const;
    QByteArray fileBytes() const;
    // Whether lists.json was written since the last call (or since the store was made).
    bool saved();

    // The active list's top level, as "A B G[X Y]".
    QString activeShape() const;
    QString shapeOfList(int index) const;

    std::unique_ptr<QSignalSpy> activeListChanged;
    std::unique_ptr<QSignalSpy> listsChanged;

private:
    StoreTestHome m_home;
    RecordingStoreServices m_services;
    RecordingStorePrompts m_prompts;
    std::unique_ptr<AppState> m_store;
    QString m_lastIdentity;
};

// Lists named by the letters of `names`, each with items "<name>1 <name>2" and a saved
// order equal to them, so that loading them rewrites nothing.
QList<AppList> listsNamed(const QString &names);
