/*
 * Sends one set of names, from 7 letters to 100 000 characters, to the hover label, the move menu
 * and the centre's text, and checks that each is cut only when it has to be. These tests share
 * names(), whose "whole" column says whether a name must come through unchanged. Separate cases
 * bound the bytes of the shadow cache and pass long names through both rename dialogs. The user's
 * folders are isolated and the language fixed before the first test makes a widget.
 */
#include <QtTest>

#include "support/RingFixture.h"

#include "l10n/L10n.h"
#include "launcher/look/ElidedName.h"
#include "launcher/ring/HoverLabelView.h"
#include "launcher/ring/HoverModel.h"
#include "launcher/centre/ListRenameAlert.h"
#include "launcher/editing/MoveDestination.h"
#include "launcher/editing/RenameItemAlert.h"
#include "launcher/look/SoftShadow.h"
#include "launcher/editing/TileContextMenu.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

// Names of any length, as a hostile or careless import brings them: whatever shows a name on
// one line cuts it to its room, the pictures kept for drawing stay within their byte budget,
// and a rename field holds the whole name, so accepting it unchanged changes nothing.
class TestLongNames : public QObject
{
    Q_OBJECT

    static QString words(int length)
    {
        QString text;
        text.reserve(length);
        // Whole phrases of 12 characters are added until the length is reached and the surplus is
        // cut: 100 000 takes 8334 phrases, 100 008 characters, and loses 8.
        while (text.size() < length)
            text += QStringLiteral("lorem ipsum ");
        text.truncate(length);
        return text;
    }

    static void names()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole"); // shown as it is
        QTest::newRow("short") << QStringLiteral("Reading") << true;
        QTest::newRow("100 000 letters in one word") << QString(100000, QLatin1Char('w')) << false;
        QTest::newRow("100 000 characters in words") << words(100000) << false;
        // Each emoji is a surrogate pair, so this is 100 000 UTF-16 units, and a cut between two
        // halves would leave a broken character.
        QTest::newRow("50 000 emoji") << QStringLiteral("\U0001F600").repeated(50000) << false;
    }

    // Goes by the action's object name, which does not change with the language; null when no
    // action has it.
    static QMenu *moveMenuOf(QMenu *menu)
    {
        for (QAction *a : menu->actions())
            if (a->objectName() == QStringLiteral("moveTo"))
                return a->menu();
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        RingFixture::isolateUserFolders();
        L::setLanguage(AppLanguage::en);
    }

    void hoverLabelStaysInsideTheRing_data() { names(); }
    void hoverLabelStaysInsideTheRing()
    {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        HoverModel model;
        HoverLabelView view(&model);
        view.resize(900, 900);
        // One id ties the position given to the view to the hover reported to the model.
        const QUuid id = QUuid::createUuid();
        view.setInputs({{id, QPointF(0, 178)}}, 87, 1, true);
        model.report(id, name);
        QVERIFY(view.isShowing());
        QVERIFY2(view.capsuleRect().width() < view.width(), qPrintable(QString::number(view.capsuleRect().width())));
        if (whole) {
            QCOMPARE(view.text(), name);
        } else {
            // A cut text is the start of the name plus one ellipsis, so without its last character
            // it must be a prefix.
            QVERIFY(view.text().endsWith(QChar(0x2026)));
            QVERIFY(name.startsWith(view.text().chopped(1)));
        }
    }

    void moveToMenuStaysNarrow_data() { names(); }
    void moveToMenuStaysNarrow()
    {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        AppItem item = RingFixture::link(QStringLiteral("Docs"));
        const QUuid list = QUuid::createUuid(), group = QUuid::createUuid();
        TileMenuCallbacks callbacks;
        // The first destination is the list itself, with both ids equal; the second is a group in
        // that list, whose label ends in the group's own name.
        callbacks.moveDestinations = {{list, list, name, false},
                                      {group, list, name + QStringLiteral(" \u203A Inbox"), true}};
        std::unique_ptr<QMenu> menu(TileContextMenu::build(item, callbacks, nullptr));
        QMenu *moveMenu = moveMenuOf(menu.get());
        QVERIFY(moveMenu);
        QVERIFY2(moveMenu->sizeHint().width() < 800, qPrintable(QString::number(moveMenu->sizeHint().width())));
        const QAction *toList = moveMenu->findChild<QAction *>(list.toString(QUuid::WithoutBraces));
        const QAction *toGroup = moveMenu->findChild<QAction *>(group.toString(QUuid::WithoutBraces));
        QVERIFY(toList && toGroup);
        // Checks both directions: a short name must be unchanged and a long one must differ.
        QCOMPARE(toList->text() == name, whole);
        // Cut in the middle: the group's own name still shows.
        QVERIFY(toGroup->text().endsWith(QStringLiteral(" \u203A Inbox")));
    }

    // The ring's centre shows a hovered name on at most two lines and list names on one.
    void centreLines_data() { names(); }
    void centreLines()
    {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        const QFont font(QStringLiteral("Sans"), 24);
        const QFontMetricsF metrics(font);
        const QString two = ElidedName::lines(name, font, 300, 2);
        // The lines come back as one string joined by Unicode line separators, so the split gives
        // the lines as shown.
        const QStringList shown = two.split(QChar(QChar::LineSeparator));
        QVERIFY(shown.size() <= 2);
        for (const QString &line : shown)
            QVERIFY2(metrics.horizontalAdvance(line) <= 301, qPrintable(line));
        const QString one = ElidedName::oneLine(name, metrics, 300);
        QVERIFY(metrics.horizontalAdvance(one) <= 301);
        QCOMPARE(one == name, whole);
        // An ellipsis at the end must mean that something was cut, and a cut must show one.
        QCOMPARE(two.endsWith(QChar(0x2026)), !whole);
    }

    // Wide capsules, one after the other: the shadows kept for them stay within a budget of
    // a few megabytes, where a count of pictures let them pass a gigabyte.
    void shadowPicturesStayWithinTheirBudget()
    {
        QImage target(200, 200, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&target);
        // The widths run from 20000 to 20039, so finding a picture of the exact same size cannot
        // keep the cache small.
        for (int i = 0; i < 40; ++i)
            SoftShadow::paintRoundedRect(p, QRectF(0, 0, 20000 + i, 28), 14, QColor(0, 0, 0, 90), 8, QPointF(0, 3));
        for (int i = 0; i < 40; ++i)
            SoftShadow::paintTextGlow(p, QRectF(0, 0, 8000 + i, 20), Qt::AlignCenter, QStringLiteral("Work"),
                                      QFont(QStringLiteral("Sans"), 12), QColor(255, 0, 0, 180), 6);
        // The bound is 16 777 216 bytes after both loops. The check below it matters too: a cache
        // that kept nothing would pass this one.
        QVERIFY2(SoftShadow::cachedBytes() <= 2 * 8 * 1024 * 1024, qPrintable(QString::number(SoftShadow::cachedBytes())));
        QVERIFY(SoftShadow::cachedBytes() > 0);
    }

    // Crosses the two dialogs with three lengths, six rows in all. Both long names exceed 32 767
    // characters, the default maximum of a QLineEdit, so a field left at that default would cut
    // them.
    void renameFieldsKeepTheWholeName_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<QString>("name");
        for (const bool list : {false, true}) {
            const char *what = list ? "list" : "group";
            QTest::addRow("%s, short", what) << list << QStringLiteral("Reading");
            QTest::addRow("%s, 40 000 characters", what) << list << words(40000);
            QTest::addRow("%s, 100 000 characters", what) << list << QString(100000, QLatin1Char('n'));
        }
    }
    void renameFieldsKeepTheWholeName()
    {
        QFETCH(bool, list);
        QFETCH(QString, name);
        QWidget parent;
        QString accepted;
        // The dialogs give their result in different ways: the item one calls back with the text,
        // the list one is asked for it after the click, so it must still exist then.
        NameAlert *alert = list ? static_cast<NameAlert *>(new ListRenameAlert(name, &parent))
                                : new RenameItemAlert(name, [&accepted](const QString &text) { accepted = text; }, &parent);
        QCOMPARE(alert->field()->text().size(), name.size());
        QCOMPARE(alert->field()->text(), name);
        alert->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        if (list)
            QCOMPARE(static_cast<ListRenameAlert *>(alert)->text(), name);
        else
            QCOMPARE(accepted, name);
    }
};

QTEST_MAIN(TestLongNames)
#include "tst_long_names.moc"
