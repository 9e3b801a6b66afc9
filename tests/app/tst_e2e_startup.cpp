#include "support/ProgramUnderTest.h"
#include "support/ShownWindows.h"

#include "l10n/ui/FirstLaunchLanguageView.h"
#include "l10n/ui/LanguageTile.h"
#include "model/listsfile/ListsCodec.h"

#include <QFile>
#include <QTest>
#include <QVBoxLayout>

// The whole program on a real X display: start-up, one instance per user, showing the panel
// by starting the program again, and dismissing it.
class TestEndToEndStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
    }

    void startAgainTogglesThePanel()
    {
        ProgramUnderTest program;
        QVERIFY(program.isValid());
        QVERIFY2(program.start(), qPrintable(program.standardError()));
        QVERIFY(ProgramUnderTest::visiblePanel().isEmpty());

        // Pointer in the middle of the (only) screen, then a second start shows the panel.
        const QRect screen = ProgramUnderTest::screenGeometry();
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("mousemove"), QString::number(screen.center().x()),
                                           QString::number(screen.center().y())}));
        QVERIFY(program.showLauncher());
        const QRect panel = ProgramUnderTest::visiblePanel();
        QCOMPARE(panel.size(), QSize(1067, 1067));
        QVERIFY2(qAbs(panel.center().x() - screen.center().x()) <= 1 && qAbs(panel.center().y() - screen.center().y()) <= 1,
                 qPrintable(QStringLiteral("panel at %1,%2").arg(panel.x()).arg(panel.y())));
        QVERIFY(program.isRunning());

        // Drawn, and cut to the ring: the centre shows the panel, its corners what lies below.
        const QImage shot = ProgramUnderTest::screenshot(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/panel-shown.png"));
        QVERIFY(!shot.isNull());
        const QColor below = shot.pixelColor(panel.left() + 3, panel.top() + 3);
        QVERIFY2(shot.pixelColor(panel.center()) != below, "nothing drawn at the panel's centre");

        // Escape hides it.
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(ProgramUnderTest::visiblePanel().isEmpty(), ProgramUnderTest::eventTimeoutMs);

        // A third start shows it again, a fourth hides it.
        QCOMPARE(program.runAgain(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!ProgramUnderTest::visiblePanel().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QCOMPARE(program.runAgain(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(ProgramUnderTest::visiblePanel().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(program.isRunning());
    }

    void firstStartAsksForTheLanguageOnce()
    {
        ProgramUnderTest program(true);
        QVERIFY(program.start());
        QRect window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = ProgramUnderTest::visibleOrdinaryWindow()).isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(ProgramUnderTest::visiblePanel().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard(QStringLiteral("Wrenhollow")), ProgramUnderTest::eventTimeoutMs);
        ProgramUnderTest::screenshot(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/language-window.png"));
        // Continue is the default button.
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        QTRY_VERIFY_WITH_TIMEOUT(ProgramUnderTest::visibleOrdinaryWindow().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(program.isRunning());

        // The next start of the same home does not ask again.
        program.stop();
        QVERIFY(program.start());
        QVERIFY(ProgramUnderTest::visibleOrdinaryWindow().isEmpty());
    }

    // A first start on an English desktop where the user picks Deutsch: the built-in lists
    // are named in German, as the launcher then shows them.
    void firstStartNamesTheBuiltInListsInTheChosenLanguage()
    {
        ProgramUnderTest program(true);
        program.setEnvironmentVariable(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        program.setEnvironmentVariable(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        for (const char *folder : {"Documents", "Music"})
            QVERIFY(QDir().mkpath(program.home(QString::fromLatin1(folder))));
        QVERIFY(program.start());
        QRect window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = ProgramUnderTest::visibleOrdinaryWindow()).isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard(QStringLiteral("Wrenhollow")), ProgramUnderTest::eventTimeoutMs);

        // Where the Deutsch tile is: the same chooser laid out here, in the window's layout.
        QWidget layoutTwin;
        auto *layout = new QVBoxLayout(&layoutTwin);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *chooser = new FirstLaunchLanguageView(nullptr, nullptr);
        layout->addWidget(chooser);
        layoutTwin.setAttribute(Qt::WA_DontShowOnScreen); // laid out, never mapped
        layoutTwin.resize(460, 260);
        layoutTwin.adjustSize();
        layoutTwin.show();
        QCOMPARE(layoutTwin.size(), window.size());
        LanguageTile *deutsch = nullptr;
        for (LanguageTile *tile : chooser->tiles())
            if (tile->language() == AppLanguage::de)
                deutsch = tile;
        QVERIFY(deutsch);
        QVERIFY(ProgramUnderTest::click(window.topLeft() + deutsch->mapTo(&layoutTwin, deutsch->rect().center())));
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        QTRY_VERIFY_WITH_TIMEOUT(ProgramUnderTest::visibleOrdinaryWindow().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QFile settings(program.home(QStringLiteral("config/Wrenhollow/Wrenhollow.conf")));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(settings.readAll().contains("appLanguage=de"));

        const QRect screen = ProgramUnderTest::screenGeometry();
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("mousemove"), QString::number(screen.center().x()),
                                           QString::number(screen.center().y())}));
        QVERIFY(program.showLauncher());
        ProgramUnderTest::screenshot(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/first-start-german.png"));
        const auto stored = [&] {
            QFile f(program.home(QStringLiteral("data/Wrenhollow/lists.json")));
            return f.open(QIODevice::ReadOnly) ? ListsCodec::decodeLists(f.readAll()) : std::nullopt;
        };
        QTRY_VERIFY_WITH_TIMEOUT(stored().has_value(), ProgramUnderTest::eventTimeoutMs);
        QList<AppList> lists = *stored();
        QCOMPARE(lists.size(), 3);
        QCOMPARE(lists[1].name, QStringLiteral("Ordner"));
        QStringList folders;
        for (const AppItem &item : std::as_const(lists[1].items))
            folders.append(item.name);
        QCOMPARE(folders, (QStringList{QStringLiteral("Dokumente"), QStringLiteral("Musik")}));
    }
};

QTEST_MAIN(TestEndToEndStartup)
#include "tst_e2e_startup.moc"
