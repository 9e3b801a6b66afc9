/*
 * Checks which destinations MoveDestination::ringMoveDestinations offers for an item, given the
 * lists, the index of the active one and the id of the open group, if there is one. The tests
 * build small lists by value and compare the labels in order: lists come first, then groups
 * written as "list › group". No widget or store takes part, so the program runs without a GUI.
 */
#include <QtTest>

#include "launcher/editing/MoveDestination.h"

class TestMoveDestination : public QObject
{
    Q_OBJECT

    static AppItem group(const QString &name)
    {
        AppItem g;
        g.name = name;
        g.isSubList = true;
        g.subItems = QList<AppItem>{};
        return g;
    }
    static AppItem plain(const QString &name)
    {
        AppItem it;
        it.name = name;
        it.appPath = "/tmp/" + name;
        return it;
    }
    static QStringList labels(const QList<MoveDestination> &ds)
    {
        QStringList out;
        for (const auto &d : ds)
            out << d.label;
        return out;
    }

private Q_SLOTS:
    // Lists A (active, with group G1) and B (with group G2).
    void twoLists()
    {
        AppList a;
        a.name = "A";
        const AppItem g1 = group("G1");
        const AppItem x = plain("x");
        a.items = {x, g1};
        AppList b;
        b.name = "B";
        const AppItem g2 = group("G2");
        b.items = {plain("y"), g2};
        const QList<AppList> lists{a, b};

        const auto forPlain = MoveDestination::ringMoveDestinations(x, lists, 0, std::nullopt);
        // x already sits in A, the active list at index 0, so A itself is missing while its group
        // G1 is offered.
        QCOMPARE(labels(forPlain), (QStringList{"B", "A \u203A G1", "B \u203A G2"}));
        QCOMPARE(forPlain[0].id, b.id);
        QCOMPARE(forPlain[0].listID, b.id);
        QVERIFY(!forPlain[0].isGroup);
        QCOMPARE(forPlain[1].id, g1.id);
        QCOMPARE(forPlain[1].listID, a.id);
        QVERIFY(forPlain[1].isGroup);

        // A group is offered lists only: neither itself nor G2 appears.
        QCOMPARE(labels(MoveDestination::ringMoveDestinations(g1, lists, 0, std::nullopt)), QStringList{"B"});

        // Inside G1: the active list itself is offered, G1 is not.
        const auto inside = MoveDestination::ringMoveDestinations(plain("m"), lists, 0, g1.id);
        QCOMPARE(labels(inside), (QStringList{"A", "B", "B \u203A G2"}));
    }

    void singleList()
    {
        AppList a;
        a.name = "A";
        const AppItem x = plain("x");
        a.items = {x};
        QVERIFY(MoveDestination::ringMoveDestinations(x, {a}, 0, std::nullopt).isEmpty());
        const AppItem g = group("G");
        a.items.append(g);
        QVERIFY(MoveDestination::ringMoveDestinations(g, {a}, 0, std::nullopt).isEmpty());
        QCOMPARE(labels(MoveDestination::ringMoveDestinations(x, {a}, 0, std::nullopt)), QStringList{"A \u203A G"});
        // With no lists at all, index 0 points at nothing, and the result must still be empty.
        QVERIFY(MoveDestination::ringMoveDestinations(x, {}, 0, std::nullopt).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMoveDestination)
#include "tst_move_destination.moc"
