/*
 * Runs the lists codec against fixture files and JSON put together here, covering what it reads,
 * what it refuses and the exact text it writes. itemWith and listWith build documents that differ
 * from a valid one in a chosen member, so a failing row points at that member. The accepted and
 * unreadable tables mark the border between good and bad files, and writingAgreesWithReading
 * checks that nestingProblem draws the same border for lists in memory. The hostile cases use
 * input that is very large, very deep or wrong only at its end.
 */
#include "model/listsfile/ListsCodec.h"

#include <QtTest>

// The JSON form of lists and items: reading files of the macOS program, strict rejection,
// what is written and how, and hostile input.
class TestListsCodec : public QObject
{
    Q_OBJECT

    static QByteArray fixture(const QString &name)
    {
        // WH_FIXTURES must be a string literal set by the build, as it is joined to the slash at
        // compile time. A fixture that cannot be opened aborts the program, so it is never taken
        // for an empty document.
        QFile file(QStringLiteral(WH_FIXTURES "/") + name);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("missing fixture %s", qPrintable(name));
        return file.readAll();
    }

    // A minimal valid item object with one member replaced (or removed, when value is "-").
    static QByteArray itemWith(const QByteArray &key, const QByteArray &value)
    {
        // These are the four members an item cannot do without. Values are raw JSON text, so
        // strings carry their own quotes and a row can put in null, a number or broken bytes.
        QList<QPair<QByteArray, QByteArray>> members{
            {"id", "\"8F2E2C1A-3B4D-4E5F-8A9B-0C1D2E3F4A5B\""},
            {"name", "\"Notes\""},
            {"bundleIdentifier", "\"org.gnome.TextEditor.desktop\""},
            {"appPath", "\"/usr/share/applications/org.gnome.TextEditor.desktop\""},
        };
        bool replaced = false;
        for (auto &m : members) {
            if (m.first == key) {
                m.second = value;
                replaced = true;
            }
        }
        // A key outside the four is added as a fifth member, as folderTint is in the tint rows.
        if (!replaced)
            members.append({key, value});
        QByteArrayList parts;
        // A value of "-" leaves the member out: with it for appPath, the object has three members.
        for (const auto &m : members) {
            if (m.second != "-")
                parts << "\"" + m.first + "\": " + m.second;
        }
        return "{" + parts.join(", ") + "}";
    }

    // Wraps item objects, already joined by commas, in a single list with a fixed id and name. The
    // extra text follows the items array inside the list object and must bring its own leading
    // comma.
    static QByteArray listWith(const QByteArray &items, const QByteArray &extra = {})
    {
        return "[{\"id\": \"1C2D3E4F-5A6B-4C7D-8E9F-0A1B2C3D4E5F\", \"name\": \"L\", \"items\": [" + items
            + "]" + extra + "}]";
    }

    // The name also ends the path, so special characters in it are tried in two members at once.
    static AppItem sampleItem(const QString &name)
    {
        AppItem item;
        item.name = name;
        item.appPath = QStringLiteral("/home/anna/") + name;
        return item;
    }

private Q_SLOTS:
    void readsFileOfTheMacOSProgram()
    {
        QString error;
        const auto lists = ListsCodec::decodeLists(fixture(QStringLiteral("macos_lists.json")), &error);
        QVERIFY2(lists, qPrintable(error));
        QCOMPARE(lists->size(), 2);

        const AppList &first = lists->at(0);
        QCOMPARE(first.id, QUuid::fromString(QStringLiteral("6F1D2A5E-8B0C-4C1E-9A7B-2D3E4F5A6B7C")));
        QCOMPARE(first.name, QStringLiteral("Apps / Web"));
        QCOMPARE(first.theme, ListTheme::purple);
        QCOMPARE(first.items.size(), 4);

        const AppItem &safari = first.items[0];
        QCOMPARE(safari.appPath, QStringLiteral("/Applications/Safari.app"));
        QVERIFY(safari.isApplication());
        // The tint, the bookmark and the members are optionals: these checks ask whether a value
        // is set at all, which is not the same as being empty.
        QVERIFY(!safari.folderTint);
        QVERIFY(safari.bookmarkData);
        // The length of 6 is given because the prefix has a NUL after "book", where a plain C
        // string would end.
        QVERIFY(safari.bookmarkData->startsWith(QByteArray("book\0\x02", 6)));
        QVERIFY(!safari.subItems);

        const AppItem &link = first.items[1];
        QVERIFY(link.isURL);
        QVERIFY(!link.isFolder); // null reads as false
        QCOMPARE(link.appPath, QStringLiteral("https://example.org/path?q=1"));
        QCOMPARE(link.name, QStringLiteral("Example \u201cdocs\u201d"));

        const AppItem &group = first.items[2];
        QVERIFY(group.isSubList);
        QCOMPARE(group.folderTint, QStringLiteral("#EC4899"));
        QCOMPARE(group.subItems->size(), 1);
        QVERIFY(group.subItems->at(0).isFolder);
        QVERIFY(!group.subItems->at(0).subItems); // null reads as absent

        // An empty array in the file is kept as an empty list of members, unlike the null above.
        QVERIFY(first.items[3].subItems);
        QVERIFY(first.items[3].subItems->isEmpty());

        // The saved order holds items of its own; they are matched with the list's items by id.
        QCOMPARE(first.snapshot.size(), 1);
        QCOMPARE(first.snapshot[0].id, safari.id);

        const AppList &second = lists->at(1);
        QCOMPARE(second.theme, ListTheme::blue); // null theme
        QVERIFY(second.items.isEmpty());
        QVERIFY(second.snapshot.isEmpty()); // null snapshot
    }

    // Written back, a file of the macOS program keeps every field it had, drops unknown keys
    // and nulls, and takes the canonical form (kept as a fixture, compared byte for byte).
    void writesFileOfTheMacOSProgramBack()
    {
        const auto lists = ListsCodec::decodeLists(fixture(QStringLiteral("macos_lists.json")));
        QVERIFY(lists);
        const QByteArray written = ListsCodec::encodeLists(*lists);
        QCOMPARE(QString::fromUtf8(written), QString::fromUtf8(fixture(QStringLiteral("macos_lists.written.json"))));
        // Reading the written text must give equal lists, so the canonical form loses nothing the
        // model holds.
        QCOMPARE(ListsCodec::decodeLists(written), lists);
    }

    void writtenMembers_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QStringList>("keys");
        // The seven keys written for each item, even when the three Booleans were missing from the
        // input and read as false.
        const QStringList always{"appPath", "bundleIdentifier", "id", "isFolder", "isSubList", "isURL", "name"};
        QTest::newRow("only the required keys") << itemWith("name", "\"A\"") << always;
        QTest::newRow("null tint") << itemWith("folderTint", "null") << always;
        QTest::newRow("tint") << itemWith("folderTint", "\"#22C55E\"")
                              << QStringList{"appPath", "bundleIdentifier", "folderTint", "id", "isFolder",
                                             "isSubList", "isURL", "name"};
        QTest::newRow("null bookmark") << itemWith("bookmarkData", "null") << always;
        // Empty text is a bookmark of no bytes and is written back, while null counts as absent
        // and is dropped.
        QTest::newRow("empty bookmark") << itemWith("bookmarkData", "\"\"")
                                        << QStringList{"appPath", "bookmarkData", "bundleIdentifier", "id",
                                                       "isFolder", "isSubList", "isURL", "name"};
        // Being a group does not bring out the subItems key; only having a list of members does,
        // even an empty one, as the next row shows.
        QTest::newRow("group without members") << itemWith("isSubList", "true") << always;
        QTest::newRow("group with empty members") << itemWith("subItems", "[]") << always + QStringList{"subItems"};
        QTest::newRow("unknown key dropped") << itemWith("colour", "\"red\"") << always;
    }
    void writtenMembers()
    {
        QFETCH(QByteArray, item);
        QFETCH(QStringList, keys);
        const auto items = ListsCodec::decodeItems("[" + item + "]");
        QVERIFY(items);
        const QByteArray written = ListsCodec::encodeItems(*items);
        // QJsonObject gives its keys sorted whatever their order in the text, so this shows which
        // keys were written and nothing about their order, which the search below checks.
        const QJsonObject object = QJsonDocument::fromJson(written).array().at(0).toObject();
        QStringList sortedKeys = keys;
        sortedKeys.sort();
        QCOMPARE(object.keys(), sortedKeys);
        // Keys appear in the text in ascending order.
        qsizetype last = -1;
        // Each quoted key must first occur after the one before it. Starting from -1 lets the
        // first key stand at any position.
        for (const QString &key : sortedKeys) {
            const qsizetype at = written.indexOf("\"" + key.toUtf8() + "\"");
            QVERIFY2(at > last, qPrintable(key));
            last = at;
        }
        if (keys.contains(QLatin1String("subItems")))
            QCOMPARE(object.value(QLatin1String("subItems")).toArray().size(), 0);
    }

    void writtenForm()
    {
        // One name with slashes, quotes, a backslash, control characters and letters outside
        // ASCII. sampleItem copies it into the path, so the escapes are tried there as well.
        AppItem item = sampleItem(QStringLiteral("a/b \"q\" \\ \n\t\u00e9\u4e2d"));
        // Given in lower case to show that ids are written in upper case.
        item.id = QUuid::fromString(QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"));
        // The bytes 00 01 FE FF 3F become AAH+/z8= in Base64, which contains a slash to escape.
        // The length of 5 is needed because the first byte is NUL.
        item.bookmarkData = QByteArray("\x00\x01\xfe\xff?", 5);
        AppList list;
        list.items = {item};
        list.snapshot = {};
        const QByteArray written = ListsCodec::encodeLists({list});

        QVERIFY(written.contains("\"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D\""));
        QVERIFY(written.contains("\"AAH+/z8=\"") == false); // slash of Base64 is escaped too
        QVERIFY(written.contains("\"AAH+\\/z8=\""));
        QVERIFY(written.contains("\\/home\\/anna\\/a\\/b"));
        QVERIFY(!written.contains("a/b"));
        // An empty saved order is still written, as an array, and not left out.
        QVERIFY(written.contains("\"snapshot\": [\n"));
        // The list was given no theme, so this is the default, written out like a chosen one.
        QVERIFY(written.contains("\"theme\": \"blue\""));
        QVERIFY(written.contains("\u00e9\u4e2d")); // UTF-8, not \u escapes
        QVERIFY(written.contains('\n'));           // pretty-printed
        const auto read = ListsCodec::decodeLists(written);
        QVERIFY(read);
        QCOMPARE(read->at(0), list);
    }

    void accepted_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("unescaped slashes, compact") << listWith(itemWith("appPath", "\"/a/b\""));
        QTest::newRow("escaped slashes") << listWith(itemWith("appPath", "\"\\/a\\/b\""));
        QTest::newRow("lower-case ids") << listWith(itemWith("id", "\"8f2e2c1a-3b4d-4e5f-8a9b-0c1d2e3f4a5b\""));
        // Uses all four JSON whitespace characters, before, between and after the tokens, and puts
        // the id last: neither spacing nor member order matters to the reader.
        QTest::newRow("odd spacing") << QByteArray(" \n\t[ {\"items\"\n:[ ]\t,\"name\" :\"L\" , \"id\":\"1C2D3E4F-5A6B-4C7D-8E9F-0A1B2C3D4E5F\"}\r\n]  ");
        // Null is taken as absent for optional members of items and of lists; for a required one
        // it is refused, as the null rows of unreadable_data show.
        QTest::newRow("null optionals") << listWith(itemWith("isURL", "null"), ", \"theme\": null, \"snapshot\": null");
        QTest::newRow("unknown keys of any type") << listWith(itemWith("x", "{\"y\": [1, null]}"), ", \"z\": 5");
        QTest::newRow("nil id") << listWith(itemWith("id", "\"00000000-0000-0000-0000-000000000000\""));
        QTest::newRow("empty document") << QByteArray("[]");
        // The inner array is empty, so it does not count as a second level. With an item in it the
        // document would be refused, as in unreadable_data.
        QTest::newRow("member with an empty member array") << listWith(itemWith("subItems", "[" + itemWith("subItems", "[]") + "]"));
    }
    void accepted()
    {
        QFETCH(QByteArray, json);
        QString error;
        QVERIFY2(ListsCodec::decodeLists(json, &error), qPrintable(error));
    }

    void unreadable_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not JSON") << QByteArray("lists");
        // No bytes at all is an error, while an empty array is a valid document without lists.
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("object, not array") << QByteArray("{\"id\": 1}");
        QTest::newRow("trailing junk") << listWith(itemWith("name", "\"a\"")) + "x";
        QTest::newRow("list is a number") << QByteArray("[1]");
        QTest::newRow("list without items") << QByteArray("[{\"id\": \"1C2D3E4F-5A6B-4C7D-8E9F-0A1B2C3D4E5F\", \"name\": \"L\"}]");
        QTest::newRow("list items null") << QByteArray("[{\"id\": \"1C2D3E4F-5A6B-4C7D-8E9F-0A1B2C3D4E5F\", \"name\": \"L\", \"items\": null}]");
        QTest::newRow("list without name") << QByteArray("[{\"id\": \"1C2D3E4F-5A6B-4C7D-8E9F-0A1B2C3D4E5F\", \"items\": []}]");
        QTest::newRow("list without id") << QByteArray("[{\"name\": \"L\", \"items\": []}]");
        // Theme names must match exactly, case included. An unknown one refuses the whole file and
        // does not fall back to blue, as null does.
        QTest::newRow("theme pink") << listWith({}, ", \"theme\": \"pink\"");
        QTest::newRow("theme Blue") << listWith({}, ", \"theme\": \"Blue\"");
        QTest::newRow("theme a number") << listWith({}, ", \"theme\": 1");
        QTest::newRow("snapshot an object") << listWith({}, ", \"snapshot\": {}");
        // Items in the saved order are held to the same rules as those in the list.
        QTest::newRow("bad item in snapshot") << listWith({}, ", \"snapshot\": [" + itemWith("id", "\"x\"") + "]");
        QTest::newRow("item without appPath") << listWith(itemWith("appPath", "-"));
        QTest::newRow("item without bundleIdentifier") << listWith(itemWith("bundleIdentifier", "-"));
        QTest::newRow("item name null") << listWith(itemWith("name", "null"));
        QTest::newRow("item id null") << listWith(itemWith("id", "null"));
        // Nothing is converted between types: 1 and "true" are no Booleans, 5 is no text.
        QTest::newRow("number for a Boolean") << listWith(itemWith("isFolder", "1"));
        QTest::newRow("text for a Boolean") << listWith(itemWith("isURL", "\"true\""));
        QTest::newRow("number for a text") << listWith(itemWith("name", "5"));
        QTest::newRow("Boolean for a tint") << listWith(itemWith("folderTint", "false"));
        QTest::newRow("members an object") << listWith(itemWith("subItems", "{}"));
        // Groups are one level deep; deeper nesting only ever comes from a made-up file.
        QTest::newRow("group inside a group holding items") << listWith(itemWith("subItems", "[" + itemWith("subItems", "[" + itemWith("name", "\"x\"") + "]") + "]"));
        QTest::newRow("group inside a group, in a saved order") << listWith({}, ", \"snapshot\": [" + itemWith("subItems", "[" + itemWith("subItems", "[" + itemWith("name", "\"x\"") + "]") + "]") + "]");
        QTest::newRow("bad member deep inside") << listWith(itemWith("subItems", "[" + itemWith("subItems", "[" + itemWith("isSubList", "0") + "]") + "]"));
        // QUuid::fromString takes an id in braces, so the codec has to insist on the bare form
        // with hyphens by itself.
        QTest::newRow("id with braces") << listWith(itemWith("id", "\"{8F2E2C1A-3B4D-4E5F-8A9B-0C1D2E3F4A5B}\""));
        QTest::newRow("id with spaces") << listWith(itemWith("id", "\" 8F2E2C1A-3B4D-4E5F-8A9B-0C1D2E3F4A5B\""));
        QTest::newRow("id without hyphens") << listWith(itemWith("id", "\"8F2E2C1A3B4D4E5F8A9B0C1D2E3F4A5B\""));
        QTest::newRow("id with a non-hex digit") << listWith(itemWith("id", "\"8F2E2C1A-3B4D-4E5F-8A9B-0C1D2E3F4A5G\""));
        QTest::newRow("id a number") << listWith(itemWith("id", "12"));
        // Padding, the standard alphabet and unbroken text are all required. By default
        // QByteArray::fromBase64 skips characters it does not know, which would turn damaged text
        // into other bytes unnoticed.
        QTest::newRow("Base64 without padding") << listWith(itemWith("bookmarkData", "\"AAH\""));
        QTest::newRow("Base64 with a line break") << listWith(itemWith("bookmarkData", "\"AAAA\\nAAAA\""));
        QTest::newRow("Base64 URL alphabet") << listWith(itemWith("bookmarkData", "\"AA-_\""));
        QTest::newRow("Base64 junk") << listWith(itemWith("bookmarkData", "\"bm9*\""));
        QTest::newRow("Base64 non-ASCII") << listWith(itemWith("bookmarkData", "\"AA\u00e9=\""));
        // The bytes go in raw: FF never occurs in UTF-8, C0 AF is a slash in two bytes where one
        // is due, and ED A0 80 stands for a lone surrogate.
        QTest::newRow("invalid UTF-8 in a text") << listWith(itemWith("name", "\"a\xff\xfe\""));
        QTest::newRow("overlong UTF-8 slash") << listWith(itemWith("name", "\"\xc0\xaf\""));
        QTest::newRow("UTF-8 surrogate") << listWith(itemWith("name", "\"\xed\xa0\x80\""));
        // Unknown keys are dropped on reading, but their text must be valid all the same.
        QTest::newRow("invalid UTF-8 in an unknown key") << listWith(itemWith("\xff", "1"));
        // Cuts off the three brackets that close the items, the list and the document.
        QTest::newRow("truncated") << listWith(itemWith("name", "\"a\"")).chopped(3);
        QTest::newRow("comment") << "// lists\n" + listWith({});
        QTest::newRow("NaN literal") << listWith(itemWith("x", "NaN"));
    }
    void unreadable()
    {
        QFETCH(QByteArray, json);
        QString error;
        QVERIFY(!ListsCodec::decodeLists(json, &error));
        QVERIFY(!error.isEmpty());
        // Read as bare items the same text must fail too: even where its JSON is sound, a list
        // object lacks members an item requires.
        QVERIFY(!ListsCodec::decodeItems(json));
    }

    // What a save refuses is exactly what the next start would refuse to read.
    void writingAgreesWithReading_data()
    {
        QTest::addColumn<QString>("shape"); // P: a plain item with members, G: a group
        QTest::addColumn<bool>("inSnapshot");
        QTest::addColumn<bool>("readable");
        QTest::newRow("a group with plain members") << "G[A B]" << false << true;
        QTest::newRow("a plain item with members, on top") << "P[A B]" << false << true;
        QTest::newRow("a member with an empty member list") << "G[A P[]]" << false << true;
        // H only differs from G by its name: a letter with brackets becomes a group unless it is
        // P.
        QTest::newRow("an empty group as a member") << "G[A H[]]" << false << true;
        QTest::newRow("a member holding members") << "G[A P[X]]" << false << false;
        QTest::newRow("a group holding a group with items") << "G[H[X]]" << false << false;
        QTest::newRow("the same in a saved order") << "G[P[X]]" << true << false;
    }
    void writingAgreesWithReading()
    {
        QFETCH(QString, shape);
        QFETCH(bool, inSnapshot);
        QFETCH(bool, readable);
        // "G[A P[X]]": letters are items, brackets their members.
        qsizetype at = 0;
        // Reads items up to a closing bracket or the end of the shape. All calls share the
        // position: in "G[A P[X]]" the first makes G, a second reads A and P, a third reads X.
        // Each stops at its closing bracket without passing it, and the caller steps over it.
        const std::function<QList<AppItem>()> parse = [&]() {
            QList<AppItem> items;
            while (at < shape.size() && shape[at] != QLatin1Char(']')) {
                const QChar c = shape[at++];
                if (c == QLatin1Char(' '))
                    continue;
                AppItem item = sampleItem(QString(c));
                if (at < shape.size() && shape[at] == QLatin1Char('[')) {
                    ++at;
                    item.subItems = parse();
                    ++at;
                    // Set only for a letter with brackets, so a bare letter such as A stays a
                    // plain item without a list of members.
                    item.isSubList = c != QLatin1Char('P');
                }
                items.append(item);
            }
            return items;
        };
        AppList list;
        list.name = QStringLiteral("L");
        (inSnapshot ? list.snapshot : list.items) = parse();
        const QList<AppList> lists{list};
        // The problem is a value only when the nesting is too deep, hence the negation. The codec
        // still writes such lists, so the lines below can show that reading them back fails.
        QCOMPARE(!ListsCodec::nestingProblem(lists), readable);
        const auto read = ListsCodec::decodeLists(ListsCodec::encodeLists(lists));
        QCOMPARE(read.has_value(), readable);
        if (read)
            QCOMPARE(*read, lists);
    }

    void legacyItemArray()
    {
        // A bare array of items, without a list around it, is a document of its own for
        // decodeItems.
        const auto items = ListsCodec::decodeItems("[" + itemWith("name", "\"A\"") + ", " + itemWith("isFolder", "true") + "]");
        QVERIFY(items);
        QCOMPARE(items->size(), 2);
        QVERIFY(items->at(1).isFolder);
        QCOMPARE(ListsCodec::decodeItems("[]"), QList<AppItem>{});
        QVERIFY(!ListsCodec::decodeItems(listWith({}))); // a list object is no item
        QCOMPARE(ListsCodec::decodeItems(ListsCodec::encodeItems(*items)), items);
    }

    void roundTrip()
    {
        AppItem member = sampleItem(QStringLiteral("Docs"));
        member.isFolder = true;
        member.folderTint = QStringLiteral("#3B82F6");
        // 300 bytes make 400 Base64 characters, which must be written without line breaks, since
        // reading refuses them.
        member.bookmarkData = QByteArray(300, '\xab');
        AppItem group;
        group.name = QStringLiteral("Group \u2603");
        group.isSubList = true;
        group.subItems = QList<AppItem>{member, sampleItem(QStringLiteral("x"))};
        // Has no name of its own, so a default name has to survive the trip too.
        AppItem link;
        link.isURL = true;
        link.appPath = QStringLiteral("https://example.com/?a=1&b=%20");
        AppItem emptyBookmark = sampleItem(QStringLiteral("e"));
        // The optional is set but holds no bytes; reading must not turn it into an unset one.
        emptyBookmark.bookmarkData = QByteArray();
        // The NUL stands before "end", so a text cut at the NUL would no longer compare equal. The
        // line separator and the two control characters must come back as well.
        AppItem control = sampleItem(QStringLiteral("ctl\x01\x1f\u2028\u0000end"));

        QList<AppList> lists;
        // One list for each theme, so the written name of each goes through the reader.
        for (ListTheme theme : ListTheme::allCases()) {
            AppList list;
            list.name = theme.rawValue() + QStringLiteral(" list");
            list.theme = theme;
            list.items = {group, link, emptyBookmark, control};
            // Leaves out the group, so the saved order differs from the items and a mix-up of the
            // two would show.
            list.snapshot = list.items.mid(1);
            lists.append(list);
        }
        // A list with nothing filled in must be as readable as the others.
        lists.append(AppList{});
        const auto read = ListsCodec::decodeLists(ListsCodec::encodeLists(lists));
        QVERIFY(read);
        QCOMPARE(*read, lists);
        // Writing what was read gives the same bytes, so a save without changes leaves the text as
        // it was.
        QCOMPARE(ListsCodec::encodeLists(*read), ListsCodec::encodeLists(lists));
    }

    void hostile_data()
    {
        QTest::addColumn<QByteArray>("json");
        // A reader that calls itself for each bracket without a limit would run out of stack here.
        QTest::newRow("deeply nested arrays") << QByteArray(200000, '[') + QByteArray(200000, ']');
        QTest::newRow("deeply nested open arrays") << QByteArray(5000000, '[');
        // Valid groups all the way down, nested deeper than the reader takes.
        QByteArray deepGroups = itemWith("name", "\"x\"");
        // Wraps the text from the inside out, one more member array on each of 3000 turns.
        for (int i = 0; i < 3000; ++i)
            deepGroups = itemWith("subItems", "[" + deepGroups + "]");
        QTest::newRow("deeply nested groups") << listWith(deepGroups);
        QTest::newRow("tens of MB of junk") << QByteArray(30 * 1024 * 1024, 'x');
        QTest::newRow("tens of MB of spaces") << QByteArray(30 * 1024 * 1024, ' ');
        QByteArray numbers = "[";
        // Room for the whole text at once: it ends just past 30 MiB, so it never has to move while
        // growing.
        numbers.reserve(32 * 1024 * 1024);
        while (numbers.size() < 30 * 1024 * 1024)
            numbers += "12345678901234567890.5e300,";
        // A number after the last comma keeps the array from being refused for that comma alone.
        numbers += "1]";
        QTest::newRow("tens of MB of numbers") << numbers;
        // The invalid byte is the name's last, after 30 MiB of good text, so checking only the
        // beginning would miss it.
        QByteArray hugeName = listWith(itemWith("name", "\"" + QByteArray(30 * 1024 * 1024, 'a') + "\xff\""));
        QTest::newRow("tens of MB name ending in invalid UTF-8") << hugeName;
        // A large document whose very last item is wrong: nothing before it is kept.
        QByteArrayList many;
        for (int i = 0; i < 100000; ++i)
            many << itemWith("name", "\"item\"");
        // The one wrong item: a number where a Boolean belongs, after 100 000 valid ones.
        many << itemWith("isURL", "0");
        QTest::newRow("large document, last item wrong") << listWith(many.join(','));
        // The length of 3 keeps the bracket after the NUL in the text.
        QTest::newRow("NUL bytes") << QByteArray("[\0]", 3);
    }
    void hostile()
    {
        QFETCH(QByteArray, json);
        QVERIFY(!ListsCodec::decodeLists(json));
    }
};

QTEST_GUILESS_MAIN(TestListsCodec)
#include "tst_lists_codec.moc"
