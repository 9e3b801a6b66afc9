#pragma once

#include "platform/network/WebClient.h"

#include <QString>
#include <QStringList>

// The network module (wrenhollow-network.so), opened the first time something is downloaded:
// the update checker's first check, the first site icon missing from the disk cache. It is
// looked for beside the program (a build folder) and then in <libdir>/wrenhollow/ relative to it
// (an installed program, wherever its prefix is). A module that is missing or does not load is
// said once on standard error; then createClient() gives null and the downloads it would have
// done fail, as they would without a network. Main thread only.
class NetworkModule
{
public:
    static inline const QString fileName = QStringLiteral("wrenhollow-network.so");

    // A new client; null when the module is missing or broken.
    static std::unique_ptr<WebClient> createClient(const QUrl &proxy = {});

    // Where the module is looked for, in order, for a program in `programFolder`.
    static QStringList searchPaths(const QString &programFolder);

    // Puts a factory in the module's place (tests link the downloads into themselves); the
    // caller keeps ownership. Null returns to the module. Gives the one it replaces.
    static WebClientFactory *setFactory(WebClientFactory *factory);

private:
    static WebClientFactory *load();
};
