/*
 * Checks that the active index follows its list when lists are removed or moved. Each letter of a
 * string becomes one list, so the order afterwards can be compared as a string. A successful
 * operation changes the array and returns the new active index; a refused one, marked by an empty
 * expected string, returns nothing and leaves the order alone.
 */
#include "model/ListArrangement.h"
#include "common/ListFixtures.h"

#include <QtTest>

// Which list stays active when lists are removed or reordered.
class TestListArrangement : public QObject
{
    Q_OBJECT

    static QList<AppList> listsNamed(const QString &names)
    {
        QList<AppList> lists;
        for (QChar c : names)
            lists.append(fixtureList(QString(c)));
        return lists;
    }

private Q_SLOTS:
    void removeList_data()
    {
        QTest::addColumn<QString>("lists");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("after");   // empty: refused
        QTest::addColumn<int>("newActive");

        // B is active at index 1; with A gone it sits at 0, so the index drops by one.
        QTest::newRow("before the active one") << "ABC" << 1 << 0 << "BC" << 0;
        // C slides into index 1, so the number stays the same while the active list changes from B
        // to C.
        QTest::newRow("the active one, next moves in") << "ABC" << 1 << 1 << "AC" << 1;
        // Nothing follows C, so the choice falls back to the new last list, B at index 1.
        QTest::newRow("the active last one") << "ABC" << 2 << 2 << "AB" << 1;
        QTest::newRow("after the active one") << "ABC" << 0 << 2 << "AB" << 0;
        // 9 counts as 2, the last valid index, so this row ends like the one where the active last
        // list is removed.
        QTest::newRow("out-of-range active index clamps") << "ABC" << 9 << 2 << "AB" << 1;
        // The last remaining list cannot be removed, so there is still a list to be active.
        QTest::newRow("only one list") << "A" << 0 << 0 << "" << 0;
        QTest::newRow("negative index") << "ABC" << 0 << -1 << "" << 0;
        QTest::newRow("index past the end") << "ABC" << 0 << 3 << "" << 0;
    }

    void removeList()
    {
        QFETCH(QString, lists);
        QFETCH(int, active);
        QFETCH(int, at);
        QFETCH(QString, after);
        QFETCH(int, newActive);

        QList<AppList> state = listsNamed(lists);
        const auto result = ListArrangement::removeList(state, at, active);
        if (after.isEmpty()) {
            QVERIFY(!result);
            QCOMPARE(namesOf(state).join(QString()), lists);
            return;
        }
        QVERIFY(result);
        QCOMPARE(namesOf(state).join(QString()), after);
        QCOMPARE(*result, newActive);
    }

    void reorderList_data()
    {
        QTest::addColumn<QString>("lists");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("after");   // empty: refused
        QTest::addColumn<int>("newActive");

        // The target index is the final position: A ends at 3, and B moves from 1 to 0 but stays
        // active.
        QTest::newRow("first to last keeps B active") << "ABCD" << 1 << 0 << 3 << "BCDA" << 0;
        QTest::newRow("active one moves") << "ABCD" << 0 << 0 << 2 << "BCAD" << 2;
        // D passes in front of the active C, which moves from 2 to 3.
        QTest::newRow("last to first") << "ABCD" << 2 << 3 << 0 << "DABC" << 3;
        // C takes index 3 and pushes the active D down to 2.
        QTest::newRow("neighbours swap") << "ABCD" << 3 << 2 << 3 << "ABDC" << 2;
        // A move onto itself is reported as refused, so a caller can tell that nothing changed.
        // The 0 in the last column is not read in refused rows.
        QTest::newRow("equal indices") << "ABCD" << 1 << 2 << 2 << "" << 0;
        QTest::newRow("negative from") << "ABCD" << 1 << -1 << 2 << "" << 0;
        QTest::newRow("to past the end") << "ABCD" << 1 << 0 << 4 << "" << 0;
    }

    void reorderList()
    {
        QFETCH(QString, lists);
        QFETCH(int, active);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, after);
        QFETCH(int, newActive);

        QList<AppList> state = listsNamed(lists);
        const auto result = ListArrangement::reorderList(state, from, to, active);
        if (after.isEmpty()) {
            QVERIFY(!result);
            QCOMPARE(namesOf(state).join(QString()), lists);
            return;
        }
        QVERIFY(result);
        QCOMPARE(namesOf(state).join(QString()), after);
        QCOMPARE(*result, newActive);
    }

    void safeIndex_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("safe");
        QTest::newRow("too large") << 9 << 4 << 3;
        QTest::newRow("negative") << -1 << 4 << 0;
        // With no lists the result is still 0, which is not a valid position, so a caller must
        // know the array is not empty before indexing with it.
        QTest::newRow("no lists") << 2 << 0 << 0;
        QTest::newRow("valid") << 2 << 3 << 2;
    }

    void safeIndex()
    {
        QFETCH(int, active);
        QFETCH(int, count);
        QFETCH(int, safe);
        QCOMPARE(ListArrangement::safeIndex(active, count), safe);
    }
};

QTEST_GUILESS_MAIN(TestListArrangement)
#include "tst_list_arrangement.moc"
