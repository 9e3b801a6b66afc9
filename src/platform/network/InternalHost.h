#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Hosts of the local network or of this machine, told from the name alone: single-label names,
// IPv6 literals, private suffixes (".local", ".lan", …) and loopback, private, carrier-grade NAT,
// link-local and "this network" IPv4 addresses. Site icons never send them to the favicon service, and a
// download from a public host is never redirected to one. A public name that resolves to such
// an address is not caught here.
namespace InternalHost {

inline bool matches(const QString &host)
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
        if (a == 0 || a == 10 || a == 127)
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

} // namespace InternalHost
