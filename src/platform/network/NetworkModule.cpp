/*
 * Hands out web clients made by a plugin that is loaded on first need. createClient() uses the
 * factory given to setFactory() when there is one; otherwise load() goes through searchPaths() and
 * keeps its result, null included, in a static.
 */
#include "platform/network/NetworkModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <cstdio>
#include <utility>

#ifndef WRENHOLLOW_NETWORK_MODULE_DIR
#define WRENHOLLOW_NETWORK_MODULE_DIR "../lib/wrenhollow"
#endif

namespace {
WebClientFactory *g_override = nullptr;

void warn(const QString &text)
{
    std::fputs(qPrintable(QStringLiteral("[Wrenhollow] ") + text + QLatin1Char('\n')), stderr);
}
} // namespace

QStringList NetworkModule::searchPaths(const QString &programFolder)
{
    const QDir folder(programFolder);
    // With the default directory, a program in /opt/app/bin gets
    // /opt/app/bin/wrenhollow-network.so and then /opt/app/lib/wrenhollow/wrenhollow-network.so.
    // An absolute directory is used as it is.
    return {QDir::cleanPath(folder.filePath(fileName)),
            QDir::cleanPath(folder.filePath(QStringLiteral(WRENHOLLOW_NETWORK_MODULE_DIR "/") + fileName))};
}

WebClientFactory *NetworkModule::setFactory(WebClientFactory *factory)
{
    return std::exchange(g_override, factory);
}

std::unique_ptr<WebClient> NetworkModule::createClient(const QUrl &proxy)
{
    // While an override is set load() is not called, so the plugin is not opened on its account.
    WebClientFactory *factory = g_override ? g_override : load();
    return factory ? factory->createClient(proxy) : nullptr;
}

WebClientFactory *NetworkModule::load()
{
    // Tried once: a module that is missing now stays missing for this run, and is said once.
    static WebClientFactory *const loaded = []() -> WebClientFactory * {
        const QStringList paths = searchPaths(QCoreApplication::applicationDirPath());
        for (const QString &path : paths) {
            if (!QFileInfo(path).isFile())
                continue;
            // Kept loaded for the rest of the run: its objects are in use until the end.
            QPluginLoader loader(path);
            // Destroying a QPluginLoader does not unload its plugin, so the factory outlives this
            // local object.
            if (auto *factory = qobject_cast<WebClientFactory *>(loader.instance()))
                return factory;
            warn(QStringLiteral("The network module %1 could not be loaded (%2): update checks and site icon "
                                "downloads are off.")
                     .arg(path, loader.isLoaded() ? QStringLiteral("not the module this program needs")
                                                  : loader.errorString()));
            loader.unload();
            // The first file found decides: one that fails to load ends the search, and the next
            // path is not tried.
            return nullptr;
        }
        warn(QStringLiteral("The network module is missing (looked for %1): update checks and site icon "
                            "downloads are off.")
                 .arg(paths.join(QStringLiteral(", "))));
        return nullptr;
    }();
    return loaded;
}
