#pragma once

#include "model/AppList.h"
#include "model/AppState.h"
#include "model/StorePrompts.h"
#include "model/StoreServices.h"

#include <QTemporaryDir>
#include <memory>

// A store of its own on a temporary folder, started from the lists given, for the ring's
// widget tests. The desktop services find and open nothing; prompts answer Cancel.
class RingFixture
{
public:
    explicit RingFixture(const QList<AppList> &lists);
    ~RingFixture();

    AppState *state() const { return m_state.get(); }

    // Lists of web links, which need nothing from the desktop: `count` lists named "List 1" …,
    // with `items` links each, themes in their order.
    static QList<AppList> linkLists(int count, int items);
    static AppItem link(const QString &name);
    static AppItem group(const QString &name, const QList<AppItem> &members);

    // Points the user's folders at temporary ones; call before anything reads a preference.
    static void isolateUserFolders();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<StoreServices> m_services;
    std::unique_ptr<StorePrompts> m_prompts;
    std::unique_ptr<AppState> m_state;
};
