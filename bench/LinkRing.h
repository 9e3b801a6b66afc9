#pragma once

// What the in-process ring benchmarks share: a store of their own holding lists of links, the
// links' site icons kept off the network.
#include "launcher/favicons/FaviconCache.h"
#include "platform/network/NetworkModule.h"
#include "platform/network/downloads/NetworkClient.h"
#include "model/AppState.h"
#include "model/listsfile/ListsCodec.h"
#include "model/UnconfiguredStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <memory>

namespace bench {

// The links (https://example.org/…) ask for their site icons: those requests go to a local
// port nothing listens on, and nothing lands in the user's cache.
inline void keepFaviconsOffline(const QTemporaryDir &home)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 closedPort = probe.serverPort();
    probe.close();
    // The downloads are linked in, in place of the network module.
    static NetworkClientFactory linked;
    NetworkModule::setFactory(&linked);
    FaviconCache::Options options;
    options.diskDir = home.filePath(QStringLiteral("favicons"));
    options.proxy = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
    FaviconCache::replaceShared(new FaviconCache(options, QCoreApplication::instance()));
}

// `listCount` lists of `itemCount` links each, in the themes' order, as the store's file.
inline void writeLinkLists(const QTemporaryDir &home, int listCount, int itemCount)
{
    QList<AppList> lists;
    for (int l = 0; l < listCount; ++l) {
        AppList list;
        list.name = QStringLiteral("List %1").arg(l + 1);
        list.theme = ListTheme::allCases().at(l % ListTheme::allCases().size());
        for (int i = 0; i < itemCount; ++i) {
            AppItem item;
            item.name = QStringLiteral("Site %1").arg(i + 1);
            item.isURL = true;
            item.appPath = QStringLiteral("https://example.org/%1").arg(i);
            list.items << item;
        }
        lists << list;
    }
    QFile file(home.filePath(QStringLiteral("lists.json")));
    file.open(QIODevice::WriteOnly);
    file.write(ListsCodec::encodeLists(lists));
}

// The store over `home` with `listCount` lists of `itemCount` links; made once the
// QApplication is.
class LinkRingStore
{
public:
    LinkRingStore(const QTemporaryDir &home, int listCount, int itemCount)
    {
        keepFaviconsOffline(home);
        writeLinkLists(home, listCount, itemCount);
        m_state = std::make_unique<AppState>(home.path(), &m_services, &m_prompts);
    }
    AppState *state() const { return m_state.get(); }

private:
    UnconfiguredStoreServices m_services;
    UnconfiguredStorePrompts m_prompts;
    std::unique_ptr<AppState> m_state;
};

} // namespace bench
