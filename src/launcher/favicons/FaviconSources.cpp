#include "launcher/favicons/FaviconSources.h"

#include "model/preferences/Preferences.h"
#include "model/WebURL.h"

#include <QCryptographicHash>
#include <QUrlQuery>

QString FaviconSources::hostOf(const QString &address)
{
    const QUrl url(webURLNormalized(address));
    if (!url.isValid())
        return {};
    QString host = url.host(QUrl::FullyEncoded).toLower();
    while (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    return host;
}

bool FaviconSources::isInternalHost(const QString &host)
{
    QString h = host.toLower();
    const auto trimmable = [](QChar c) { return c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('.'); };
    while (!h.isEmpty() && trimmable(h.front()))
        h.remove(0, 1);
    while (!h.isEmpty() && trimmable(h.back()))
        h.chop(1);

    if (!h.contains(QLatin1Char('.')))
        return true; // a single-label name only the local network knows
    if (h.contains(QLatin1Char(':')))
        return true; // an IPv6 literal
    static const char *const privateSuffixes[] = {".local", ".lan", ".internal", ".intranet", ".corp",
                                                  ".home", ".home.arpa", ".localhost"};
    for (const char *suffix : privateSuffixes)
        if (h.endsWith(QLatin1String(suffix)))
            return true;

    const QStringList parts = h.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    QList<qulonglong> numbers;
    for (const QString &part : parts) {
        bool ok = false;
        const qulonglong n = part.toULongLong(&ok, 10);
        if (ok)
            numbers.append(n);
    }
    if (parts.size() == 4 && numbers.size() == 4) {
        const qulonglong a = numbers[0], b = numbers[1];
        if (a == 10 || a == 127)
            return true;
        if (a == 100 && b >= 64 && b <= 127)
            return true; // carrier-grade NAT
        if (a == 169 && b == 254)
            return true;
        if (a == 172 && b >= 16 && b <= 31)
            return true;
        if (a == 192 && b == 168)
            return true;
    }
    return false;
}

QString FaviconSources::fileNameFor(const QString &host)
{
    const QByteArray digest = QCryptographicHash::hash(host.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex()) + QLatin1String(".png");
}

FaviconSources::Endpoints FaviconSources::configuredEndpoints()
{
    Endpoints endpoints;
    const QString host = Preferences::stringValue(serviceHostKey, defaultServiceHost).trimmed();
    QUrl service;
    service.setScheme(QStringLiteral("https"));
    service.setHost(host, QUrl::StrictMode);
    // A host name only: no scheme, port, user or path can ride along.
    const bool plainHost = !host.isEmpty() && service.isValid() && !service.host().isEmpty()
        && !host.contains(QLatin1Char('/')) && !host.contains(QLatin1Char(':')) && !host.contains(QLatin1Char('@'));
    endpoints.service = plainHost ? service : QUrl(QStringLiteral("https://") + defaultServiceHost);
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
