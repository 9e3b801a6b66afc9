#include "l10n/L10n.h"
#include "l10n/ui/FirstLaunchLanguageView.h"
#include "l10n/ui/LanguageRoot.h"
#include "l10n/ui/LanguageTile.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "support/ScratchSettings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <malloc.h>

// The language root rebuilds a window's content on a language change, and the first-start
// chooser picks a language through it.
class TestLanguageRoot : public QObject
{
    Q_OBJECT
    ScratchSettings m_settings;

    static LanguageTile *tileFor(FirstLaunchLanguageView *view, AppLanguage language)
    {
        for (LanguageTile *tile : view->tiles()) {
            if (tile->language() == language)
                return tile;
        }
        return nullptr;
    }

    static QStringList selectedTiles(FirstLaunchLanguageView *view)
    {
        QStringList selected;
        for (LanguageTile *tile : view->tiles()) {
            if (tile->isSelected())
                selected << tile->language().rawValue();
        }
        return selected;
    }

    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private Q_SLOTS:
    void init()
    {
        // Start every case as at a first start: nothing chosen, nothing stored.
        L::setLanguage(AppLanguage::system);
        Preferences::remove(PreferenceKeys::appLanguage);
        Preferences::remove(PreferenceKeys::appleLanguages);
    }

    void rebuildsContentOnLanguageChange()
    {
        LanguageEnvironment env("en_GB");
        int builds = 0;
        QPointer<QLineEdit> field;
        LanguageRoot root([&] {
            ++builds;
            auto *content = new QWidget;
            auto *layout = new QVBoxLayout(content);
            layout->addWidget(new QLabel(L::cancel()));
            field = new QLineEdit;
            layout->addWidget(field);
            return content;
        });
        root.show();
        QCOMPARE(builds, 1);
        QPointer<QWidget> first = root.content();
        field->setText(u"half-typed name"_qs);

        QSignalSpy rebuilt(&root, &LanguageRoot::contentRebuilt);
        L::setLanguage(AppLanguage::de);
        QCOMPARE(builds, 2);
        QCOMPARE(rebuilt.count(), 1);
        QVERIFY(root.content() != first);
        QCOMPARE(root.content()->findChild<QLabel *>()->text(), u"Abbrechen"_qs);
        // View-local state starts over.
        QVERIFY(field->text().isEmpty());
        QVERIFY(root.content()->isVisible());
        flushDeletes();
        QVERIFY(first.isNull());

        // The same choice again changes nothing; a different choice with the same effective
        // language still rebuilds (the choice is the identity).
        L::setLanguage(AppLanguage::de);
        QCOMPARE(builds, 2);
        L::setLanguage(AppLanguage::system);
        QCOMPARE(builds, 3);
        QCOMPARE(root.content()->findChild<QLabel *>()->text(), u"Cancel"_qs);
        flushDeletes();
        QCOMPARE(root.findChildren<QLineEdit *>().size(), 1);
    }

    // A window that changes language many times keeps no more memory than after the first
    // few changes: nothing of the old content (nor of the layout that held it) is left behind.
    void languageChangesLeaveNothingBehind_data()
    {
        QTest::addColumn<bool>("chooser");
        QTest::newRow("a plain label") << false;
        QTest::newRow("the first-start chooser") << true;
    }
    void languageChangesLeaveNothingBehind()
    {
        QFETCH(bool, chooser);
        LanguageRoot root([chooser]() -> QWidget * {
            if (chooser)
                return new FirstLaunchLanguageView({}, {});
            return new QLabel(L::cancel());
        });
        root.show();
        const auto change = [](int times) {
            for (int i = 0; i < times; ++i) {
                L::setLanguage(i % 2 ? AppLanguage::en : AppLanguage::de);
                flushDeletes();
            }
        };
        change(400); // fonts, translations and caches settle first
        const size_t before = mallinfo2().uordblks;
        const int changes = 1000;
        change(changes);
        const double keptPerChange = (double(mallinfo2().uordblks) - double(before)) / changes;
        // Each lost layout item kept 32 bytes; allow for noise well below that.
        QVERIFY2(keptPerChange < 16, qPrintable(QStringLiteral("%1 bytes kept per change").arg(keptPerChange)));
    }

    void chooserLayout()
    {
        LanguageEnvironment env("en_US");
        FirstLaunchLanguageView view({}, {});
        view.show();
        QCOMPARE(view.width(), 460);
        QCOMPARE(view.title()->text(), u"Choose your language"_qs);
        QCOMPARE(view.continueButton()->text(), u"Continue"_qs);
        QVERIFY(view.continueButton()->isDefault());

        QStringList order;
        for (LanguageTile *tile : view.tiles()) {
            order << tile->language().rawValue();
            QCOMPARE(tile->size(), QSize(96, 58));
        }
        QCOMPARE(order, (QStringList{u"en"_qs, u"it"_qs, u"es"_qs, u"fr"_qs, u"de"_qs, u"zh"_qs, u"ja"_qs}));
        // Four to a row, 8 apart, the second row under the first; the grid is centred.
        const QList<LanguageTile *> tiles = view.tiles();
        for (int i = 1; i < 4; ++i)
            QCOMPARE(tiles[i]->x() - tiles[i - 1]->x(), 104);
        QCOMPARE(tiles[4]->x(), tiles[0]->x());
        QCOMPARE(tiles[4]->y() - tiles[0]->y(), 66);
        QCOMPARE(tiles[0]->x(), view.width() - (tiles[3]->x() + 96));
        QVERIFY(tiles[0]->y() > view.title()->geometry().bottom());
        QVERIFY(view.continueButton()->y() > tiles[6]->geometry().bottom());
    }

    // First start on a German session: Deutsch is drawn selected though nothing is chosen, and
    // Continue keeps the automatic choice.
    void sessionLanguageIsSelectedAndContinueKeepsIt()
    {
        LanguageEnvironment env("de_DE");
        int done = 0;
        QList<AppLanguage> picks;
        FirstLaunchLanguageView view([&](AppLanguage l) { picks << l; }, [&] { ++done; });
        view.show();
        QCOMPARE(selectedTiles(&view), QStringList{u"de"_qs});
        QCOMPARE(view.title()->text(), u"Wähle deine Sprache"_qs);

        QTest::mouseClick(view.continueButton(), Qt::LeftButton);
        QCOMPARE(done, 1);
        QVERIFY(picks.isEmpty());
        QVERIFY(!Preferences::contains(PreferenceKeys::appLanguage));
        QCOMPARE(L::language(), AppLanguage::system);
    }

    void returnAnswersContinue()
    {
        int done = 0;
        FirstLaunchLanguageView view({}, [&] { ++done; });
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(done, 1);
        tileFor(&view, AppLanguage::fr)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(done, 2);
    }

    // Picking the selected session language still makes it the explicit choice.
    void pickingTheSessionLanguageStoresIt()
    {
        LanguageEnvironment env("de_DE");
        LanguageRoot root([] { return new FirstLaunchLanguageView(&L::applyChoice, {}); });
        root.show();
        auto *view = qobject_cast<FirstLaunchLanguageView *>(root.content());
        QTest::mouseClick(tileFor(view, AppLanguage::de), Qt::LeftButton);
        QCOMPARE(L::language(), AppLanguage::de);
        QCOMPARE(Preferences::get(PreferenceKeys::appLanguage), u"de"_qs);
        QCOMPARE(Preferences::get(PreferenceKeys::appleLanguages), QStringList{u"de"_qs});
    }

    // A click on 日本語 while the chooser shows English rebuilds it in Japanese, with that tile
    // selected; the click that caused it returns safely into a view that is being replaced.
    void pickingAnotherLanguageRebuildsTheChooser()
    {
        LanguageEnvironment env("en_US");
        int done = 0;
        LanguageRoot root([&] { return new FirstLaunchLanguageView(&L::applyChoice, [&] { ++done; }); });
        root.show();
        QPointer<FirstLaunchLanguageView> before = qobject_cast<FirstLaunchLanguageView *>(root.content());
        QCOMPARE(selectedTiles(before), QStringList{u"en"_qs});

        QTest::mouseClick(tileFor(before, AppLanguage::ja), Qt::LeftButton);
        auto *after = qobject_cast<FirstLaunchLanguageView *>(root.content());
        QVERIFY(after && after != before);
        QCOMPARE(after->title()->text(), u"言語を選択してください"_qs);
        QCOMPARE(after->continueButton()->text(), u"続ける"_qs);
        QCOMPARE(selectedTiles(after), QStringList{u"ja"_qs});
        QCOMPARE(Preferences::get(PreferenceKeys::appleLanguages), QStringList{u"ja"_qs});
        flushDeletes();
        QVERIFY(before.isNull());

        QTest::mouseClick(after->continueButton(), Qt::LeftButton);
        QCOMPARE(done, 1);
        QCOMPARE(L::language(), AppLanguage::ja);
    }

    // Only the rounded card takes clicks, not its transparent corners.
    void cornersOfATileTakeNoClicks()
    {
        QList<AppLanguage> picks;
        FirstLaunchLanguageView view([&](AppLanguage l) { picks << l; }, {});
        view.show();
        LanguageTile *tile = tileFor(&view, AppLanguage::it);
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(1, 1));
        QVERIFY(picks.isEmpty());
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(48, 29));
        QCOMPARE(picks, QList<AppLanguage>{AppLanguage::it});
    }
};

QTEST_MAIN(TestLanguageRoot)
#include "tst_languageRoot.moc"
