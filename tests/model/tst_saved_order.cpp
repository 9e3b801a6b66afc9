/*
 * Checks how SavedOrder::restored() merges a saved order into the present items. The cases build a
 * saved list, change a copy of it the way a user might, and compare the result by names, by shape
 * or as whole items. Items are matched by id: saved ones come first, in saved order, and present
 * ones without a saved place follow.
 */
#include "model/SavedOrder.h"
#include "common/ListFixtures.h"

#include <QtTest>

// Restoring a saved order against the items as they are now.
class TestSavedOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reorderedAndAddedSince()
    {
        const QList<AppItem> saved = fixtureItems("ABC");
        QList<AppItem> present{saved[2], saved[0], saved[1], fixtureItem("D")};
        QCOMPARE(namesOf(SavedOrder::restored(present, saved)), (QStringList{"A", "B", "C", "D"}));
    }

    void removedAndRenamedSince()
    {
        QList<AppItem> saved = fixtureItems("ABC");
        saved[1].folderTint = QStringLiteral("#22C55E");
        AppItem renamed = saved[0];
        renamed.name = QStringLiteral("A2");
        const QList<AppItem> restored = SavedOrder::restored({renamed, saved[2]}, saved);
        QCOMPARE(namesOf(restored), (QStringList{"A2", "B", "C"}));
        QCOMPARE(restored[1], saved[1]);   // back in its saved form
    }

    // Only the top level counts as present: A and B inside G do not fill their saved places, so
    // they come back beside the group, which keeps its members too.
    void mergedSince()
    {
        const QList<AppItem> saved = fixtureItems("AB");
        const QList<AppItem> present{fixtureGroup("G", saved)};
        QCOMPARE(shapeOf(SavedOrder::restored(present, saved)), QStringLiteral("A B G[A B]"));
    }

    void presentFormWins()
    {
        const QList<AppItem> saved = itemsShaped("G[X] A");
        QList<AppItem> present = saved;
        present[0].subItems->append(fixtureItem("Y"));
        present[1].bookmarkData = QByteArray("new");
        const QList<AppItem> restored = SavedOrder::restored({present[1], present[0]}, saved);
        QCOMPARE(restored, present);
    }

    void itemsSharingAnIdAreNotLost()
    {
        const QList<AppItem> saved = fixtureItems("AB");
        AppItem twin = fixtureItem("A'");
        // Two present items now claim one saved place. The first in present order, A', takes it; A
        // has none left and goes to the end instead of being dropped.
        twin.id = saved[0].id;
        const QList<AppItem> restored = SavedOrder::restored({saved[1], twin, saved[0]}, saved);
        QCOMPARE(namesOf(restored), (QStringList{"A'", "B", "A"}));
    }

    void restoringTwiceGivesTheSameOrder()
    {
        const QList<AppItem> saved = fixtureItems("ABC");
        const QList<AppItem> present{saved[2], fixtureItem("D"), saved[0]};
        const QList<AppItem> once = SavedOrder::restored(present, saved);
        QCOMPARE(SavedOrder::restored(once, saved), once);
    }
};

QTEST_GUILESS_MAIN(TestSavedOrder)
#include "tst_saved_order.moc"
