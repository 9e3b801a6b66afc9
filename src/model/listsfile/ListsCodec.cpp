/*
 * Turns lists and items into JSON and back. Reading goes from parseArray() through decodeList() or
 * decodeItemArray() down to single values; a problem at any depth throws DecodeFailure, which
 * decodeDocument() alone catches, so the caller gets a whole result or none. Writing mirrors this
 * with the encode functions and ends in writeDocument(), which cannot report a failure. The rule
 * that groups are one level deep is kept on both sides: decodeItem() refuses deeper members, and
 * nestingProblem() lets a caller find them before writing.
 */
#include "model/listsfile/ListsCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>

// ---- reading -------------------------------------------------------------------------------

// Thrown inside the decoder only; the public functions turn it into an empty result.
struct DecodeFailure
{
    // Reaches the caller as *error, when one was given.
    QString message;
};

// Being noreturn, it lets a function such as parseBase64() end in a call to it without a return
// value.
[[noreturn]] static void fail(const QString &message) { throw DecodeFailure{message}; }

// Gives a value that surely has the asked type, so callers convert it with toString() or toArray()
// and need not fear the silent defaults those return on a mismatch.
static QJsonValue requiredValue(const QJsonObject &object, QLatin1String key, QJsonValue::Type type)
{
    // A missing key comes back as Undefined, so no separate test for its presence is needed.
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        fail(QStringLiteral("missing required key \"%1\"").arg(key));
    if (value.type() != type)
        fail(QStringLiteral("wrong type for \"%1\"").arg(key));
    return value;
}

// Missing and null both read as "absent".
static std::optional<QJsonValue> optionalValue(const QJsonObject &object, QLatin1String key,
                                               QJsonValue::Type type)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // Only absence is forgiven: a key that is present with the wrong type still fails the
    // document.
    if (value.type() != type)
        fail(QStringLiteral("wrong type for \"%1\"").arg(key));
    return value;
}

// Compares plain ASCII ranges, since QChar::isDigit() would also accept the digits of other
// scripts.
static bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// Exactly the 36-character form 8-4-4-4-12, hex digits in either letter case; no braces,
// no "urn:uuid:", no surrounding space (QUuid alone would accept some of those).
static QUuid parseUuid(const QString &text)
{
    // The length is settled first; when it is wrong the loop never runs, so text[i] stays within
    // bounds.
    bool ok = text.size() == 36;
    for (qsizetype i = 0; ok && i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            ok = text[i] == u'-';
        else
            ok = isHexDigit(text[i]);
    }
    // The quoted text is cut to 40 characters, so a huge value cannot swell the message.
    if (!ok)
        fail(QStringLiteral("not a UUID: \"%1\"").arg(text.left(40)));
    return QUuid::fromString(text);
}

static QByteArray parseBase64(const QString &text)
{
    // Standard alphabet with padding; anything else (line breaks, the URL alphabet, a
    // missing pad) is an error rather than something to guess about.
    bool ok = text.size() % 4 == 0;
    for (qsizetype i = 0; ok && i < text.size(); ++i)
        ok = text[i].unicode() < 0x80;
    // "YWI=" has 4 characters and gets here; "YWI" leaves a remainder of 3 and is refused. Empty
    // text passes and gives empty bytes, which is not the same as no bookmark.
    if (ok) {
        auto result = QByteArray::fromBase64Encoding(
            text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        if (result.decodingStatus == QByteArray::Base64DecodingStatus::Ok)
            return result.decoded;
    }
    fail(QStringLiteral("bookmark is not Base64"));
}

// Where an item array lies: at a list's top level, or among a group's members. Groups
// are one level deep, so a member has no members of its own.
enum class Level { top, member };

// Shared by decodeItem() and ListsCodec::nestingProblem(), so reading and the check before writing
// give the same reason.
static const QString nestingProblem = QStringLiteral("a group inside a group holds items");

// Declared ahead because it and decodeItem() call each other. The default level serves lists,
// snapshots and bare item arrays.
static QList<AppItem> decodeItemArray(const QJsonArray &array, Level level = Level::top);

static AppItem decodeItem(const QJsonValue &value, Level level)
{
    if (!value.isObject())
        fail(QStringLiteral("an item is not an object"));
    const QJsonObject object = value.toObject();
    AppItem item;
    item.id = parseUuid(requiredValue(object, QLatin1String("id"), QJsonValue::String).toString());
    item.name = requiredValue(object, QLatin1String("name"), QJsonValue::String).toString();
    item.bundleIdentifier =
        requiredValue(object, QLatin1String("bundleIdentifier"), QJsonValue::String).toString();
    item.appPath = requiredValue(object, QLatin1String("appPath"), QJsonValue::String).toString();
    // An absent optional key leaves the member as AppItem initialises it.
    if (auto v = optionalValue(object, QLatin1String("isFolder"), QJsonValue::Bool))
        item.isFolder = v->toBool();
    if (auto v = optionalValue(object, QLatin1String("isURL"), QJsonValue::Bool))
        item.isURL = v->toBool();
    if (auto v = optionalValue(object, QLatin1String("isSubList"), QJsonValue::Bool))
        item.isSubList = v->toBool();
    if (auto v = optionalValue(object, QLatin1String("folderTint"), QJsonValue::String))
        item.folderTint = v->toString();
    if (auto v = optionalValue(object, QLatin1String("bookmarkData"), QJsonValue::String))
        item.bookmarkData = parseBase64(v->toString());
    if (auto v = optionalValue(object, QLatin1String("subItems"), QJsonValue::Array)) {
        // What AppItem::mayBeGroupMember() refuses, found before a member's members are read:
        // a hostile file could nest them deep. An empty array is kept.
        const QJsonArray members = v->toArray();
        // This also bounds the recursion: a top item may descend into its members, but a member
        // goes on only with an empty array, which decodes no further item.
        if (level == Level::member && !members.isEmpty())
            fail(nestingProblem);
        item.subItems = decodeItemArray(members, Level::member);
    }
    return item;
}

static QList<AppItem> decodeItemArray(const QJsonArray &array, Level level)
{
    QList<AppItem> items;
    items.reserve(array.size());
    for (const QJsonValue &value : array)
        items.append(decodeItem(value, level));
    return items;
}

static AppList decodeList(const QJsonValue &value)
{
    if (!value.isObject())
        fail(QStringLiteral("a list is not an object"));
    const QJsonObject object = value.toObject();
    AppList list;
    list.id = parseUuid(requiredValue(object, QLatin1String("id"), QJsonValue::String).toString());
    list.name = requiredValue(object, QLatin1String("name"), QJsonValue::String).toString();
    list.items = decodeItemArray(requiredValue(object, QLatin1String("items"), QJsonValue::Array).toArray());
    if (auto v = optionalValue(object, QLatin1String("theme"), QJsonValue::String)) {
        // An unknown theme fails the document, while an absent one keeps the theme AppList starts
        // with.
        const auto theme = ListTheme::fromRawValue(v->toString());
        if (!theme)
            fail(QStringLiteral("unknown theme \"%1\"").arg(v->toString().left(40)));
        list.theme = *theme;
    }
    // Saved items pass through the same decoder as present ones, so a bad id or nested group in
    // the snapshot also makes the document unreadable.
    if (auto v = optionalValue(object, QLatin1String("snapshot"), QJsonValue::Array))
        list.snapshot = decodeItemArray(v->toArray());
    return list;
}

static QJsonArray parseArray(const QByteArray &json)
{
    QJsonParseError parseError;
    // Qt's parser rejects invalid UTF-8 and refuses nesting deeper than it can handle.
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        fail(QStringLiteral("not JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset));
    // A single object is valid JSON but is refused here; even one list must stand inside an array.
    if (!document.isArray())
        fail(QStringLiteral("not a JSON array"));
    return document.array();
}

// Runs parsing and decoding inside one try block, so a half-built result is destroyed on failure.
// Other exception types pass through.
template<typename Result, typename Decode>
static std::optional<Result> decodeDocument(const QByteArray &json, QString *error, Decode decode)
{
    try {
        return decode(parseArray(json));
    } catch (const DecodeFailure &failure) {
        // On success *error is not touched, so callers must judge by the result and not by the
        // text.
        if (error)
            *error = failure.message;
        return std::nullopt;
    }
}

std::optional<QList<AppList>> ListsCodec::decodeLists(const QByteArray &json, QString *error)
{
    return decodeDocument<QList<AppList>>(json, error, [](const QJsonArray &array) {
        QList<AppList> lists;
        lists.reserve(array.size());
        for (const QJsonValue &value : array)
            lists.append(decodeList(value));
        return lists;
    });
}

std::optional<QList<AppItem>> ListsCodec::decodeItems(const QByteArray &json, QString *error)
{
    return decodeDocument<QList<AppItem>>(json, error,
                                          [](const QJsonArray &array) { return decodeItemArray(array); });
}

// ---- writing -------------------------------------------------------------------------------

static QString uuidText(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

static QJsonArray encodeItemArray(const QList<AppItem> &items);

static QJsonObject encodeItem(const AppItem &item)
{
    // QJsonObject keeps its keys in ascending order, which is the order written.
    QJsonObject object;
    object.insert(QLatin1String("appPath"), item.appPath);
    // Tests presence, not content: empty bytes are written as "" and read back as present.
    if (item.bookmarkData)
        object.insert(QLatin1String("bookmarkData"), QString::fromLatin1(item.bookmarkData->toBase64()));
    object.insert(QLatin1String("bundleIdentifier"), item.bundleIdentifier);
    if (item.folderTint)
        object.insert(QLatin1String("folderTint"), *item.folderTint);
    object.insert(QLatin1String("id"), uuidText(item.id));
    // The three flags are written even when false, although reading treats them as optional.
    object.insert(QLatin1String("isFolder"), item.isFolder);
    object.insert(QLatin1String("isSubList"), item.isSubList);
    object.insert(QLatin1String("isURL"), item.isURL);
    object.insert(QLatin1String("name"), item.name);
    // An unset member list writes no key, an empty one writes [], and decodeItem() keeps the two
    // apart.
    if (item.subItems)
        object.insert(QLatin1String("subItems"), encodeItemArray(*item.subItems));
    return object;
}

static QJsonArray encodeItemArray(const QList<AppItem> &items)
{
    QJsonArray array;
    for (const AppItem &item : items)
        array.append(encodeItem(item));
    return array;
}

static QJsonObject encodeList(const AppList &list)
{
    QJsonObject object;
    object.insert(QLatin1String("id"), uuidText(list.id));
    object.insert(QLatin1String("items"), encodeItemArray(list.items));
    object.insert(QLatin1String("name"), list.name);
    // Written even when empty, unlike the optional members of an item.
    object.insert(QLatin1String("snapshot"), encodeItemArray(list.snapshot));
    object.insert(QLatin1String("theme"), list.theme.rawValue());
    return object;
}

// Escapes slashes on the finished text: a name "a/b" is written as "a\/b", which a JSON parser
// reads back as "a/b".
static QByteArray writeDocument(const QJsonArray &array)
{
    QByteArray json = QJsonDocument(array).toJson(QJsonDocument::Indented);
    // Outside strings the written JSON holds no "/", so every slash is inside a string.
    json.replace('/', QByteArrayLiteral("\\/"));
    return json;
}

QByteArray ListsCodec::encodeLists(const QList<AppList> &lists)
{
    QJsonArray array;
    for (const AppList &list : lists)
        array.append(encodeList(list));
    return writeDocument(array);
}

QByteArray ListsCodec::encodeItems(const QList<AppItem> &items)
{
    return writeDocument(encodeItemArray(items));
}

// Looks at lists in memory and stops at the first one with a refused member, without encoding
// anything.
std::optional<QString> ListsCodec::nestingProblem(const QList<AppList> &lists)
{
    const auto refused = [](const QList<AppItem> &items) {
        return std::any_of(items.cbegin(), items.cend(), [](const AppItem &item) {
            // Items without a member list pass, and so do empty groups, because all_of is true for
            // an empty range.
            return item.subItems
                && !std::all_of(item.subItems->cbegin(), item.subItems->cend(),
                                [](const AppItem &member) { return member.mayBeGroupMember(); });
        });
    };
    for (const AppList &list : lists) {
        // The snapshot is checked too, since decodeList() holds it to the same rule. The leading
        // :: picks the text constant, whose name this function hides.
        if (refused(list.items) || refused(list.snapshot))
            return ::nestingProblem;
    }
    return std::nullopt;
}
