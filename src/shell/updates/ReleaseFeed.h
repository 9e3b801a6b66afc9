#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

// The releases feed that update checks read: an AppStream-style document,
//   <releases><release version="1.2.0" date="2026-05-01"><url>…</url><description><p>…</p>
//   </description></release>…</releases>
// either on its own or inside a <component>. Only what the update window shows is kept.
class ReleaseFeed
{
public:
    struct Release
    {
        QString version;
        QString date;
        QUrl url;          // the release page; empty unless it is an http(s) address
        QString notes;     // the description as plain text
    };

    // The releases in the feed's order, or nothing when the body is not such a document or
    // names no release with a version.
    static std::optional<QList<Release>> parse(const QByteArray &body);
    // The release with the highest version (the first of equals), or nothing for an empty list.
    static std::optional<Release> newest(const QList<Release> &releases);

    // Orders version texts the way package versions are ordered: numbers compare as numbers,
    // letters as text, a number beats letters, and "~" sorts before everything ("1.0~rc1" <
    // "1.0"). Negative, zero or positive.
    static int compareVersions(const QString &a, const QString &b);
};
