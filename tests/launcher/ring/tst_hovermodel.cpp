/*
 * Checks how HoverModel turns enter and leave reports into one hovered id and name. A report with
 * a name is an enter, and one with std::nullopt is a leave that counts only if it comes from the
 * tile now hovered. The tests cover both orders of moving between tiles, a leave with nothing
 * hovered, and the order of the change signals.
 */
#include <QtTest>

#include "launcher/ring/HoverModel.h"

// Hover reports from the tiles: moving straight from one tile to the next keeps the second,
// whichever report comes first.
class TestHoverModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reports_data()
    {
        QTest::addColumn<bool>("enterBFirst");
        QTest::newRow("B enters before A leaves") << true;
        QTest::newRow("A leaves before B enters") << false;
    }
    void reports()
    {
        QFETCH(bool, enterBFirst);
        HoverModel model;
        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
        model.report(a, QStringLiteral("Alpha"));
        QCOMPARE(model.hoveredID(), a);
        if (enterBFirst) {
            model.report(b, QStringLiteral("Beta"));
            model.report(a, std::nullopt); // A's late leave changes nothing
        } else {
            model.report(a, std::nullopt);
            QCOMPARE(model.hoveredID(), std::nullopt);
            QCOMPARE(model.name(), std::nullopt);
            model.report(b, QStringLiteral("Beta"));
        }
        // Both orders must end in the same state, with B hovered under its own name.
        QCOMPARE(model.hoveredID(), b);
        QCOMPARE(model.name(), QStringLiteral("Beta"));
        model.report(b, std::nullopt);
        QCOMPARE(model.hoveredID(), std::nullopt);
        QCOMPARE(model.name(), std::nullopt);
    }

    void leaveWithNothingHoveredChangesNothing()
    {
        HoverModel model;
        QSignalSpy names(&model, &HoverModel::nameChanged);
        model.report(QUuid::createUuid(), std::nullopt);
        // A stray leave must not announce a change either, or listeners would refresh for nothing.
        QCOMPARE(names.count(), 0);
    }

    void nameIsSetBeforeTheID()
    {
        HoverModel model;
        QStringList order;
        connect(&model, &HoverModel::nameChanged, [&] { order << QStringLiteral("name"); });
        connect(&model, &HoverModel::hoveredIDChanged, [&] { order << QStringLiteral("id"); });
        const QUuid a = QUuid::createUuid();
        model.report(a, QStringLiteral("Alpha"));
        model.report(a, std::nullopt);
        // Name comes first on entering and on leaving, so a listener acting on the id has already
        // been told the matching name.
        QCOMPARE(order, (QStringList{QStringLiteral("name"), QStringLiteral("id"), QStringLiteral("name"),
                                     QStringLiteral("id")}));
    }
};

// The model needs no widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestHoverModel)
#include "tst_hovermodel.moc"
