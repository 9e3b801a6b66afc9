/*
 * Reduces a link's address to a host, then derives from that host a cache file name and an ordered
 * list of icon addresses. Nothing is kept between calls, and only configuredEndpoints() reads a
 * preference. The host from hostOf() is the key to the other steps: fileNameFor() and candidates()
 * take it as it is, so a host spelled differently would get a different cache file.
 */
#include "launcher/favicons/FaviconSources.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "model/WebURL.h"
#include "platform/network/InternalHost.h"

#include <QCryptographicHash>
#include <QUrlQuery>

QString FaviconSources::hostOf(const QString &address)
{
    const QUrl url(webURLNormalized(address));
    if (!url.isValid())
        return {};
    // The encoded, lower-case form without a final dot gives a host one spelling: "Example.COM."
    // becomes "example.com".
    QString host = url.host(QUrl::FullyEncoded).toLower();
    while (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    return host;
}

bool FaviconSources::isInternalHost(const QString &host)
{
    return InternalHost::matches(host);
}

QString FaviconSources::fileNameFor(const QString &host)
{
    const QByteArray digest = QCryptographicHash::hash(host.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex()) + QLatin1String(".png");
}

FaviconSources::Endpoints FaviconSources::configuredEndpoints()
{
    Endpoints endpoints;
    const QString host = Preferences::get(PreferenceKeys::faviconServiceHost).trimmed();
    QUrl service;
    service.setScheme(QStringLiteral("https"));
    // Strict parsing makes the URL invalid when the text holds characters a host may not have, and
    // the checks below then choose the default host.
    service.setHost(host, QUrl::StrictMode);
    // A host name only: no scheme, port, user or path can ride along.
    const bool plainHost = !host.isEmpty() && service.isValid() && !service.host().isEmpty()
        && !host.contains(QLatin1Char('/')) && !host.contains(QLatin1Char(':')) && !host.contains(QLatin1Char('@'));
    endpoints.service = plainHost ? service : QUrl(QStringLiteral("https://") + PreferenceKeys::faviconServiceHost.fallbackValue());
    return endpoints;
}

QList<QUrl> FaviconSources::candidates(const QString &host)
{
    return candidates(host, Endpoints());
}

QList<QUrl> FaviconSources::candidates(const QString &host, const Endpoints &endpoints)
{
    QList<QUrl> urls;
    if (host.isEmpty())
        return urls;
    QUrl site;
    site.setScheme(endpoints.siteScheme);
    site.setHost(host);
    site.setPort(endpoints.sitePort);
    site.setPath(QStringLiteral("/favicon.ico"));
    if (site.isValid())
        urls.append(site);

    // An internal host gets at most its own site's address, so its name never enters the service's
    // query.
    if (!isInternalHost(host) && endpoints.service.isValid()) {
        QUrl service = endpoints.service;
        service.setPath(QStringLiteral("/s2/favicons"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("domain"), host);
        query.addQueryItem(QStringLiteral("sz"), QStringLiteral("64"));
        service.setQuery(query);
        urls.append(service);
    }
    return urls;
}
