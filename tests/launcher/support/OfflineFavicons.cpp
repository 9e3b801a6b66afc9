// Ring tests draw web links (https://example.org/…): their site icons must never be fetched
// from outside the machine, nor land in the user's cache. Every launcher test starts with a
// shared favicon cache in a temporary folder whose web requests go to a proxy that refuses
// them; tests that serve icons install a cache of their own.
#include "common/LocalHttpServer.h"
#include "launcher/favicons/FaviconCache.h"
#include "platform/network/NetworkModule.h"
#include "platform/network/downloads/NetworkClient.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {
void keepFaviconsOffline()
{
    // The downloads are linked into the tests in place of the network module.
    static NetworkClientFactory linked;
    NetworkModule::setFactory(&linked);
    static QTemporaryDir folder;
    FaviconCache::Options options;
    options.diskDir = folder.filePath(QStringLiteral("favicons"));
    options.proxy = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(LocalHttpServer::closedPort()));
    FaviconCache::replaceShared(new FaviconCache(options, QCoreApplication::instance()));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(keepFaviconsOffline)
