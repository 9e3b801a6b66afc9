#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// Where a web link's site icon comes from: the host it belongs to, whether that host may be
// named to the public favicon service, the name of its file in the disk cache and the
// addresses to ask, in order. Plain rules: only configuredEndpoints() reads a preference.
class FaviconSources
{
public:
    // Where the addresses point. Tests serve both over plain HTTP on the loopback.
    struct Endpoints
    {
        QString siteScheme = QStringLiteral("https");
        int sitePort = -1;
        QUrl service = QUrl(QStringLiteral("https://www.google.com"));
    };

    // The preference that names the favicon service's host: the hosts of the user's public
    // links are sent there (over https) when their own site has no icon.
    // The running program's endpoints: sites over https, and the service at the host the
    // preference names, or at the default one when it is missing or not a plain host name.
    static Endpoints configuredEndpoints();

    // The host of a typed link (normalised the way links are stored): ASCII-compatible form,
    // lower case, without trailing dots; empty when the address does not parse or names no
    // host (a "mailto:" link, a local file).
    static QString hostOf(const QString &address);

    // Hosts that must not be sent to the favicon service: single-label names, IPv6 literals,
    // private suffixes (".local", ".lan", …) and loopback, private and link-local IPv4 ranges.
    static bool isInternalHost(const QString &host);

    // The disk-cache file of a host: the SHA-256 of the host in hex, so the file name never
    // carries text taken from a link.
    static QString fileNameFor(const QString &host);

    // The site's own "/favicon.ico", then, for a public host only, the favicon service.
    static QList<QUrl> candidates(const QString &host);
    static QList<QUrl> candidates(const QString &host, const Endpoints &endpoints);
};
