/*
 * Turns the XML of a releases feed into a list of releases and finds the newest by version.
 * parse() accepts a bare list or one inside a component, and hands the same stream reader down
 * through the helpers, each of which must leave it at the end of the element it was given. A feed
 * is taken whole or refused whole. newest() ignores dates and the order of the feed and relies on
 * compareVersions() alone.
 */
#include "shell/updates/ReleaseFeed.h"

#include <QDateTime>
#include <QStringList>
#include <QXmlStreamReader>

namespace {
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
// The tilde is left out because compareVersions() gives it a meaning of its own. Letters outside
// ASCII count as separators.
bool isSeparator(QChar c) { return !isAsciiDigit(c) && !isAsciiLetter(c) && c != QLatin1Char('~'); }

// A release page must be something the browser opens as a web page, never a local file or
// another program's address scheme.
QUrl webPage(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || scheme == QLatin1String("http") ? url : QUrl();
}

// The description's paragraphs and list items as plain text: paragraphs apart by an empty
// line, the items of a list one per line with a bullet. Markup inside is dropped, text kept.
QString readDescription(QXmlStreamReader &xml)
{
    struct Block { QString text; bool item; };
    QList<Block> blocks;
    QString current;
    bool inItem = false;
    // Stores the block with the present inItem, so it must run before inItem changes. Blocks of
    // nothing but white space are dropped.
    auto finish = [&] {
        const QString text = current.simplified();
        if (!text.isEmpty())
            blocks.append({text, inItem});
        current.clear();
    };
    // The reader already stands on the description's start tag, hence 1; the matching end tag
    // brings it to 0. Broken XML ends the loop through atEnd().
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == QLatin1String("p") || xml.name() == QLatin1String("li")) {
                finish();
                inItem = xml.name() == QLatin1String("li");
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            // At depth 0 this also saves text that stands directly in the description, outside a
            // paragraph or item.
            if (xml.name() == QLatin1String("p") || xml.name() == QLatin1String("li") || depth == 0) {
                finish();
                inItem = false;
            }
            break;
        case QXmlStreamReader::Characters:
            current += xml.text();
            break;
        default:
            break;
        }
    }
    QString notes;
    for (int i = 0; i < blocks.size(); ++i) {
        // A paragraph P followed by items A and B gives "P", an empty line, "• A" and, right below
        // it, "• B".
        if (i > 0)
            notes += blocks[i].item && blocks[i - 1].item ? QStringLiteral("\n") : QStringLiteral("\n\n");
        notes += blocks[i].item ? QStringLiteral("• ") + blocks[i].text : blocks[i].text;
    }
    return notes;
}

ReleaseFeed::Release readRelease(QXmlStreamReader &xml)
{
    ReleaseFeed::Release release;
    const QXmlStreamAttributes attributes = xml.attributes();
    release.version = attributes.value(QLatin1String("version")).toString().trimmed();
    release.date = attributes.value(QLatin1String("date")).toString().trimmed();
    // The timestamp counts only when no date is given: 86400 becomes 1970-01-02, in UTC so that
    // the result does not depend on the local time zone.
    if (release.date.isEmpty() && attributes.hasAttribute(QLatin1String("timestamp"))) {
        bool ok = false;
        const qint64 seconds = attributes.value(QLatin1String("timestamp")).toLongLong(&ok);
        if (ok)
            release.date = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).date().toString(Qt::ISODate);
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("url")) {
            // Read before readElementText(), which moves the reader past the start tag and its
            // attributes.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QUrl page = webPage(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            // The first usable page wins. A rejected address is empty, so a later one can still
            // take its place.
            if ((type.isEmpty() || type == QLatin1String("details")) && release.url.isEmpty())
                release.url = page;
        } else if (xml.name() == QLatin1String("description")) {
            release.notes = readDescription(xml);
        } else {
            xml.skipCurrentElement();
        }
    }
    return release;
}

void readReleases(QXmlStreamReader &xml, QList<ReleaseFeed::Release> &out)
{
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("release")) {
            ReleaseFeed::Release release = readRelease(xml);
            if (!release.version.isEmpty())
                out.append(release);
        } else {
            xml.skipCurrentElement();
        }
    }
}
} // namespace

std::optional<QList<ReleaseFeed::Release>> ReleaseFeed::parse(const QByteArray &body)
{
    QXmlStreamReader xml(body);
    QList<Release> releases;
    if (!xml.readNextStartElement())
        return std::nullopt;
    if (xml.name() == QLatin1String("releases")) {
        readReleases(xml, releases);
    } else if (xml.name() == QLatin1String("component")) {
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("releases"))
                readReleases(xml, releases);
            else
                xml.skipCurrentElement();
        }
    } else {
        return std::nullopt;
    }
    // Read to the end, so a document that breaks off or goes wrong later is refused whole.
    while (!xml.atEnd())
        xml.readNext();
    // An empty list counts as a failure, so a returned list holds at least one release.
    if (xml.hasError() || releases.isEmpty())
        return std::nullopt;
    return releases;
}

std::optional<ReleaseFeed::Release> ReleaseFeed::newest(const QList<Release> &releases)
{
    std::optional<Release> best;
    // Only a strictly higher version replaces the best, so the earlier of two equal ones stays. An
    // empty list gives no release.
    for (const Release &release : releases)
        if (!best || compareVersions(release.version, best->version) > 0)
            best = release;
    return best;
}

// Returns -1, 0 or 1 as a is older than, equal to or newer than b. Both strings are walked in
// step, one run of digits or letters at a time, with separators skipped: "1.0" equals "1-0".
int ReleaseFeed::compareVersions(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (true) {
        while (i < a.size() && isSeparator(a[i]))
            ++i;
        while (j < b.size() && isSeparator(b[j]))
            ++j;
        const bool aTilde = i < a.size() && a[i] == QLatin1Char('~');
        const bool bTilde = j < b.size() && b[j] == QLatin1Char('~');
        // A tilde sorts before everything, even the end of the string: "1.0~rc1" is older than
        // "1.0".
        if (aTilde || bTilde) {
            if (!aTilde)
                return 1;
            if (!bTilde)
                return -1;
            ++i;
            ++j;
            continue;
        }
        const bool aMore = i < a.size();
        const bool bMore = j < b.size();
        // With equal beginnings the longer version is newer, so "1.0.1" beats "1.0", and so does
        // "1.0rc1".
        if (!aMore || !bMore)
            return int(aMore) - int(bMore);
        const bool aDigits = isAsciiDigit(a[i]);
        // Digits beat letters: "1.1" is newer than "1.a".
        if (aDigits != isAsciiDigit(b[j]))
            return aDigits ? 1 : -1;
        const auto inRun = aDigits ? isAsciiDigit : isAsciiLetter;
        const qsizetype aStart = i, bStart = j;
        while (i < a.size() && inRun(a[i]))
            ++i;
        while (j < b.size() && inRun(b[j]))
            ++j;
        QStringView x = QStringView(a).mid(aStart, i - aStart);
        QStringView y = QStringView(b).mid(bStart, j - bStart);
        if (aDigits) {
            // Without leading zeros the longer number is the larger, so 10 beats 9 and no
            // conversion can overflow. One digit is kept, so "00" equals "0".
            while (x.size() > 1 && x.front() == QLatin1Char('0'))
                x = x.mid(1);
            while (y.size() > 1 && y.front() == QLatin1Char('0'))
                y = y.mid(1);
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
        }
        // Numbers of equal length order correctly as text. Letters compare by case, so "RC" comes
        // before "rc".
        const int order = x.compare(y);
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
}
