#include "common/StoreTestKit.h"
#include "model/listsfile/BackupFile.h"
#include "model/listsfile/ListsCodec.h"
#include "model/listsfile/ListsLimits.h"

#include <QtTest>

// The sizes the program writes, imports and reads agree: whatever an import or a save puts
// on disk is read back by the next starts, unchanged and not moved aside; what could not
// be is refused before anything changes.
class TestListsLimits : public QObject
{
    Q_OBJECT

    static QString uuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

    static QString itemJson(int n, const QString &name = {}, const QString &extra = {})
    {
        return QStringLiteral(R"({"id":"%1","name":"%2","bundleIdentifier":"","appPath":"/home/ann/f-%3.txt"%4})")
            .arg(uuid(), name.isEmpty() ? QStringLiteral("Item %1").arg(n) : name)
            .arg(n)
            .arg(extra);
    }

    static QString groupJson(const QString &members)
    {
        return QStringLiteral(R"({"id":"%1","name":"G","bundleIdentifier":"","appPath":"","isSubList":true,"subItems":[%2]})")
            .arg(uuid(), members);
    }

    // One list per entry, holding the given item objects, without a saved order (as a
    // hand-made file or another program would write it).
    static QByteArray listsJson(const QStringList &itemsPerList)
    {
        QStringList lists;
        for (const QString &items : itemsPerList)
            lists.append(QStringLiteral(R"({"id":"%1","name":"L","items":[%2]})").arg(uuid(), items));
        return ('[' + lists.join(QLatin1Char(',')) + ']').toUtf8();
    }

    static QString plainItems(int count, int nameLength = 0)
    {
        QStringList items;
        const QString longName(nameLength, QLatin1Char('n'));
        for (int i = 0; i < count; ++i)
            items.append(itemJson(i, longName));
        return items.join(QLatin1Char(','));
    }

    // A chain of groups `depth` deep, each level holding one plain item beside the next.
    static QString nestedGroups(int depth)
    {
        QString inner = itemJson(0);
        for (int level = 1; level < depth; ++level)
            inner = groupJson(itemJson(level) + QLatin1Char(',') + inner);
        return inner;
    }

private Q_SLOTS:
    // An import file, taken in by replacing every list, then two starts of the program.
    void importThenTwoStarts_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("outcome");

        const int imported = int(AppState::ImportOutcome::imported);
        const int unreadable = int(AppState::ImportOutcome::unreadable);
        const int tooLarge = int(AppState::ImportOutcome::tooLarge);

        QStringList eight;
        for (int l = 0; l < 8; ++l)
            eight.append(plainItems(500));
        QTest::newRow("8 lists of 500 items") << listsJson(eight) << imported;
        QTest::newRow("a list at the item limit")
            << listsJson({plainItems(int(ListsLimits::maxItemsPerList))}) << imported;
        QTest::newRow("a group of members at the limit")
            << listsJson({groupJson(plainItems(int(ListsLimits::maxItemsPerList) - 1))}) << imported;
        QTest::newRow("one item past the limit")
            << listsJson({plainItems(int(ListsLimits::maxItemsPerList) + 1)}) << tooLarge;
        QTest::newRow("members past the limit")
            << listsJson({plainItems(10) + ',' + groupJson(plainItems(int(ListsLimits::maxItemsPerList)))})
            << tooLarge;
        QTest::newRow("a member group without members")
            << listsJson({groupJson(groupJson(QString()))}) << imported;
        QTest::newRow("groups nested two deep") << listsJson({nestedGroups(3)}) << unreadable;
        QTest::newRow("groups nested 510 deep") << listsJson({nestedGroups(510)}) << unreadable;
        // 130 names of 130 KB: 17 MB, which the start's repair of the saved order would
        // double past what a start reads.
        QTest::newRow("doubled by the repair past the file limit")
            << listsJson({plainItems(130, 130 * 1024)}) << tooLarge;
    }

    void importThenTwoStarts()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, outcome);
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        QList<AppList> before;
        {
            AppState state(home.supportDir(), &services, &prompts);
            QVERIFY(state.save());
            before = state.lists();
            const QByteArray onDisk = readAll(home.listsFile());
            QVERIFY(file.size() <= BackupFile::maxSize);
            QCOMPARE(int(state.importLists(file, false)), outcome);
            if (outcome != int(AppState::ImportOutcome::imported)) {
                // Refused whole: neither the store nor the file changed.
                QCOMPARE(state.lists(), before);
                QCOMPARE(readAll(home.listsFile()), onDisk);
            }
            before = state.lists();
        }
        for (int start = 1; start <= 2; ++start) {
            AppState state(home.supportDir(), &services, &prompts);
            QCOMPARE(home.backups(), QStringList());
            QVERIFY(QFileInfo(home.listsFile()).size() <= ListsLimits::maxFileBytes);
            QCOMPARE(state.lists().size(), before.size());
            for (qsizetype i = 0; i < before.size(); ++i)
                QCOMPARE(state.lists()[i].items, before[i].items);
        }
        QVERIFY(prompts.saveFailures.isEmpty());
        QVERIFY(prompts.setAside.isEmpty());
    }

    // Adding lists is refused when the whole store would break the limits.
    void addingChecksTheWholeStore()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        // 100 names of 90 KB: 9 MB written now, 18 MB once the start repairs its saved order.
        home.writeFile(home.listsFile(), listsJson({plainItems(100, 90 * 1024)}));
        AppState state(home.supportDir(), &services, &prompts);
        QCOMPARE(state.lists().size(), 1);
        const QByteArray onDisk = readAll(home.listsFile());
        QCOMPARE(int(state.importLists(listsJson({plainItems(100, 90 * 1024)}), true)),
                 int(AppState::ImportOutcome::tooLarge));
        QCOMPARE(state.lists().size(), 1);
        QCOMPARE(readAll(home.listsFile()), onDisk);
        QCOMPARE(int(state.importLists(listsJson({plainItems(3)}), true)),
                 int(AppState::ImportOutcome::imported));
        QCOMPARE(state.lists().size(), 2);
    }

    // A change that would make the lists larger than a start reads is not written: the
    // file keeps the last lists that fit, and the user is told why.
    void saveRefusesWhatAStartWouldRefuse()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        home.writeFile(home.listsFile(), listsJson({plainItems(int(ListsLimits::maxItemsPerList))}));
        AppState state(home.supportDir(), &services, &prompts);
        QCOMPARE(state.lists()[0].items.size(), ListsLimits::maxItemsPerList);
        const QByteArray onDisk = readAll(home.listsFile());

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[Wrenhollow\\] save failed: .*more than 2000 items"));
        state.addURL(QStringLiteral("https://one.more.example"), QStringLiteral("One more"));
        QCOMPARE(readAll(home.listsFile()), onDisk);
        QTRY_COMPARE(prompts.saveFailures.size(), 1);
        QVERIFY(prompts.saveFailures[0].contains(QStringLiteral("more than 2000 items")));
    }

    // A file with more items than a start reads is set aside whole, and the user is told
    // where it was kept.
    void startSetsAsideAFileWithTooManyItems()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        const QByteArray file = listsJson({plainItems(int(ListsLimits::maxItemsPerList) + 1)});
        home.writeFile(home.listsFile(), file);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[Wrenhollow\\] lists\\.json unreadable \\(too many items\\) — backed up to .+"));
        AppState state(home.supportDir(), &services, &prompts);
        QCOMPARE(home.backups().size(), 1);
        QCOMPARE(readAll(home.supportDir() + '/' + home.backups()[0]), file);
        QTRY_COMPARE(prompts.setAside, QStringList{home.supportDir() + '/' + home.backups()[0]});
    }
};

QTEST_GUILESS_MAIN(TestListsLimits)
#include "tst_lists_limits.moc"
