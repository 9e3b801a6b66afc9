// The entry of the network module (wrenhollow-network): the program finds it through Qt's plugin
// loader, which checks that it was built for this program and this Qt before it is opened.
#include "platform/network/downloads/NetworkClient.h"

#include <QObject>

class NetworkPlugin : public QObject, public NetworkClientFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebClientFactory_iid)
    Q_INTERFACES(WebClientFactory)
};

#include "NetworkPlugin.moc"
