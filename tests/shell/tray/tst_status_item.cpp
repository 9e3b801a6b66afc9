/*
 * Checks the tray item by emitting its signals and triggering its actions by hand, draws the icon
 * into images to read single pixels, and feeds the click guard made-up times. initTestCase has to
 * run first: it moves the home to a temporary directory and sets up there the mail program that
 * feedbackOpensTheMailProgram reads its results from. Language, preferences and the appearance
 * override are shared by the whole process, so tests clear a preference before relying on its
 * default and set things back on their last lines. The later tests go through AppDelegate, which
 * joins preference, tray item and launcher panel.
 */
#include "support/ScratchHome.h"
#include "l10n/L10n.h"
#include "platform/session/SystemAppearance.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "shell/AppDelegate.h"
#include "shell/panel/PanelController.h"
#include "shell/tray/FeedbackMail.h"
#include "shell/tray/MenuBarIconEngine.h"
#include "shell/tray/StatusItem.h"
#include "shell/tray/TrayClickGuard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The tray item: its menu, its icon, showing and removing it, the mail it opens, and the
// click that must not bring back a launcher it just dismissed.
class TestStatusItem : public QObject
{
    Q_OBJECT
private:
    // Lives as long as the test object, so what initTestCase writes is there for the later tests;
    // the directory is deleted with it.
    QTemporaryDir m_home;

    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        // QFile::open does not create missing directories. A failure here is not looked at, as
        // open then fails and the function returns false.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // An existing file is truncated. The file is closed by its destructor on return, so the
        // caller can use it at once.
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

private Q_SLOTS:
    void initTestCase()
    {
        useAsHome(m_home);
        // The desktop's applications are those of the scratch home alone: a mail program that
        // notes each address it is given, one a line.
        qputenv("XDG_DATA_DIRS", m_home.filePath(QStringLiteral("share")).toUtf8());
        const QString mailer = m_home.filePath(QStringLiteral("mailer.sh"));
        // The address is an argument to printf and not its format, so the %20 in a subject is
        // written as it stands. Appending keeps earlier calls, which lets a test count the mails.
        QVERIFY(writeFile(mailer, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " + m_home.filePath(QStringLiteral("mailed.txt")).toUtf8() + "\n"));
        // A newly written file is not executable, and the desktop entry below runs the script by
        // its path.
        QVERIFY(QFile::setPermissions(mailer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // %u hands the program a single URL, and the MimeType line declares it able to open mailto
        // links.
        QVERIFY(writeFile(m_home.filePath(QStringLiteral("data/applications/wh-test-mailer.desktop")),
                          "[Desktop Entry]\nType=Application\nName=Mailer\nExec=" + mailer.toUtf8()
                              + " %u\nMimeType=x-scheme-handler/mailto;\n"));
        // The default is named by the desktop file's name under applications/, so the two names
        // must stay the same.
        QVERIFY(writeFile(m_home.filePath(QStringLiteral("config/mimeapps.list")),
                          "[Default Applications]\nx-scheme-handler/mailto=wh-test-mailer.desktop\n"));
    }

    void menuSpeaksTheCurrentLanguage()
    {
        // Fixed to English because one comparison below is with a literal English title.
        L::setLanguage(AppLanguage::en);
        StatusItem item;
        QMenu *menu = item.contextMenu();
        QCOMPARE(item.trayIcon()->contextMenu(), menu);
        // Reads the actions anew on each call, so the same lambda sees later changes to the menu.
        // A separator shows as a bar, which makes its position part of the comparison.
        auto titles = [menu] {
            QStringList result;
            for (QAction *action : menu->actions())
                result << (action->isSeparator() ? QStringLiteral("|") : action->text());
            return result;
        };
        // This order also carries the indices in menuEntriesAskForTheirAction_data: an entry added
        // or moved here shifts them.
        QCOMPARE(titles(), (QStringList{L::aboutWrenhollow(), L::checkForUpdates(), L::sendFeedback(),
                                        QStringLiteral("|"), L::settings(), QStringLiteral("|"), L::quit()}));
        QCOMPARE(titles().first(), QStringLiteral("About Wrenhollow"));
        QCOMPARE(menu->actions().last()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

        // A new language reaches the menu at once, and every opening reads the texts again.
        L::setLanguage(AppLanguage::de);
        QCOMPARE(titles().first(), L::aboutWrenhollow());
        // The comparison before this would also hold if the language had not changed at all; this
        // one shows that the text is a different one.
        QVERIFY(titles().first() != QStringLiteral("About Wrenhollow"));
        // Plants a wrong text and emits aboutToShow by hand, so the refresh on opening is tested
        // without a popup on the screen.
        menu->actions().first()->setText(QStringLiteral("stale"));
        Q_EMIT menu->aboutToShow();
        QCOMPARE(titles().first(), L::aboutWrenhollow());
        L::setLanguage(AppLanguage::system);
    }

    void menuEntriesAskForTheirAction_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("signal");
        // SIGNAL() turns a signature into the string form QSignalSpy accepts, which lets a table
        // row name the signal.
        QTest::newRow("about") << 0 << QByteArray(SIGNAL(aboutRequested()));
        QTest::newRow("updates") << 1 << QByteArray(SIGNAL(checkForUpdatesRequested()));
        QTest::newRow("feedback") << 2 << QByteArray(SIGNAL(feedbackRequested()));
        // Separators count as actions: they take 3 and 5, so settings is at 4 and quit at 6.
        QTest::newRow("settings") << 4 << QByteArray(SIGNAL(settingsRequested()));
        QTest::newRow("quit") << 6 << QByteArray(SIGNAL(quitRequested()));
    }

    void menuEntriesAskForTheirAction()
    {
        QFETCH(int, index);
        QFETCH(QByteArray, signal);
        StatusItem item;
        QSignalSpy spy(&item, signal.constData());
        QSignalSpy toggles(&item, &StatusItem::toggleRequested);
        // trigger() activates the action as a choice from the menu does. The second spy makes sure
        // that a menu choice does not also toggle the launcher.
        item.contextMenu()->actions().at(index)->trigger();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(toggles.count(), 0);
    }

    void clicksOnTheIcon()
    {
        StatusItem item;
        QSignalSpy toggles(&item, &StatusItem::toggleRequested);
        Q_EMIT item.trayIcon()->activated(QSystemTrayIcon::Trigger);
        QCOMPARE(toggles.count(), 1);
        // The right click's menu is not a toggle, nor is the middle button.
        Q_EMIT item.trayIcon()->activated(QSystemTrayIcon::Context);
        Q_EMIT item.trayIcon()->activated(QSystemTrayIcon::MiddleClick);
        QCOMPARE(toggles.count(), 1);
        Q_EMIT item.trayIcon()->activated(QSystemTrayIcon::Trigger);
        QCOMPARE(toggles.count(), 2);
        // Two quick clicks on an XEmbed icon come as a click and then a double click.
        Q_EMIT item.trayIcon()->activated(QSystemTrayIcon::Trigger);
        // From 2, the click makes 3 and the double click 4. Were DoubleClick ignored, the second
        // of two quick clicks would be lost.
        Q_EMIT item.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
        QCOMPARE(toggles.count(), 4);
    }

    void shownAndRemovedWithThePreference()
    {
        // With a value left in the store, the check for the default below would test that value
        // instead.
        Preferences::remove(PreferenceKeys::showInMenuBar);
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        QVERIFY(delegate.statusItem()); // never stored counts as on
        QVERIFY(delegate.statusItem()->trayIcon()->isVisible());
        StatusItem *first = delegate.statusItem();
        // Asking for an item that is already shown must keep it; comparing the pointers would
        // reveal one removed and made again.
        delegate.setMenuBarVisible(true);
        QCOMPARE(delegate.statusItem(), first);

        // The checks follow with no event loop in between, so a changed preference has to take
        // effect within the set call.
        Preferences::set(PreferenceKeys::showInMenuBar, false);
        QVERIFY(!delegate.statusItem());
        Preferences::set(PreferenceKeys::showInMenuBar, true);
        QVERIFY(delegate.statusItem());
        Preferences::setString(QStringLiteral("showInMenuBar"), QStringLiteral("no"));
        QVERIFY(delegate.statusItem()); // not a Boolean: counts as on
        Preferences::remove(PreferenceKeys::showInMenuBar);
    }

    void startsWithoutTheItemWhenSwitchedOff()
    {
        // Stored before the delegate exists, so this covers the value read at start and not the
        // reaction to a change.
        Preferences::set(PreferenceKeys::showInMenuBar, false);
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        QVERIFY(!delegate.statusItem());
        Preferences::remove(PreferenceKeys::showInMenuBar);
    }

    void iconIsDrawnAtTheSizeAsked_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("16") << 16;
        QTest::newRow("22") << 22;
        QTest::newRow("64") << 64;
        // An icon made of fixed pixmaps is not scaled up beyond its largest, so getting 96 px
        // shows that the engine paints at the size asked.
        QTest::newRow("96, not offered but drawn") << 96;
    }

    void iconIsDrawnAtTheSizeAsked()
    {
        QFETCH(int, side);
        const QIcon icon = MenuBarIconEngine::icon();
        QVERIFY(icon.availableSizes().contains(QSize(22, 22)));
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        QCOMPARE(image.size(), QSize(side, side));
        // Positions are given on a 22-unit grid around the centre. At 64 px a unit is about 2.91
        // px, so the bottom dot at 9.24 units lies 26.9 px below 32 and pixel row 58 is read.
        const double unit = side / 22.0;
        const QPointF c(side / 2.0, side / 2.0);
        // Dot 0 (red) at the bottom, dot 3 (light blue) at the top, dot 1 (orange) lower right.
        auto at = [&](double dx, double dy) {
            return image.pixelColor(int(c.x() + dx * unit), int(c.y() + dy * unit));
        };
        const QColor bottom = at(0, 9.24);
        QVERIFY2(bottom.red() > 200 && bottom.green() < 120 && bottom.blue() < 100, qPrintable(bottom.name()));
        const QColor top = at(0, -9.24);
        QVERIFY2(top.blue() > 200 && top.red() < 100, qPrintable(top.name()));
        // The same radius of 9.24 at 30 degrees below the horizontal: 0.866 of it across and half
        // of it, 4.62, down, as y grows downwards.
        const QColor lowerRight = at(9.24 * 0.866, 4.62);
        QVERIFY2(lowerRight.red() > 200 && lowerRight.green() > 120 && lowerRight.blue() < 80,
                 qPrintable(lowerRight.name()));
        QCOMPARE(image.pixelColor(int(c.x()), int(c.y())).alpha(), 0); // the middle stays clear
    }

    void ringFollowsTheDesktopAppearance()
    {
        // The ring's left edge, on the circle of radius 9.24 at 64 px.
        const double unit = 64 / 22.0;
        // 9.24 units are 26.88 px here, and 32 - 26.88 = 5.12 gives column 5 in the middle row.
        const QPoint ring(int(32 - 9.24 * unit), 32);
        // false stands for a light desktop, where the ring must be dark, and true for a dark one,
        // where it must be light. The icon is asked for again after each change.
        SystemAppearance::shared()->setOverride(false);
        const QColor light = MenuBarIconEngine::icon().pixmap(QSize(64, 64)).toImage().pixelColor(ring);
        SystemAppearance::shared()->setOverride(true);
        const QColor dark = MenuBarIconEngine::icon().pixmap(QSize(64, 64)).toImage().pixelColor(ring);
        // Without this the forced appearance would stay for the tests that follow.
        SystemAppearance::shared()->setOverride(std::nullopt);
        // The alpha check is needed because a clear pixel reads as black: its lightness of 0 would
        // pass the light case without any ring there.
        QVERIFY2(light.alpha() > 150 && light.lightness() < 60, qPrintable(light.name(QColor::HexArgb)));
        QVERIFY2(dark.alpha() > 150 && dark.lightness() > 200, qPrintable(dark.name(QColor::HexArgb)));
    }

    void feedbackAddress_data()
    {
        QTest::addColumn<QString>("address");
        // An empty url marks an address that must be refused, which mailUrl reports with an
        // invalid QUrl.
        QTest::addColumn<QString>("url");
        QTest::newRow("plain") << "team@example.org" << "mailto:team@example.org?subject=Wrenhollow%20Feedback";
        QTest::newRow("plus and dots") << "first.last+wh@mail.example.co.uk"
                                       << "mailto:first.last+wh@mail.example.co.uk?subject=Wrenhollow%20Feedback";
        // In a mailto URL, ? begins the header fields, & separates them, a comma adds a recipient
        // and % starts an encoded character. An address with one of these could say more than whom
        // to write to, so it is refused whole and not escaped.
        QTest::newRow("attachment smuggled in") << "a@example.org?attach=/home/u/.ssh/id_rsa" << "";
        QTest::newRow("second header") << "a@example.org&cc=x@evil.example" << "";
        QTest::newRow("second recipient") << "a@example.org,x@evil.example" << "";
        QTest::newRow("line break") << "a@example.org\nBcc: x@evil.example" << "";
        QTest::newRow("encoded") << "a%40b@example.org" << "";
        QTest::newRow("no domain") << "nobody" << "";
        QTest::newRow("empty") << "" << "";
    }

    void feedbackAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, url);
        const QUrl mail = FeedbackMail::mailUrl(address);
        QCOMPARE(mail.isValid(), !url.isEmpty());
        if (!url.isEmpty())
            QCOMPARE(mail.toString(QUrl::FullyEncoded), url);
    }

    // The mail opens in the desktop's mail program (one that notes what it was given), and only
    // for a plain address.
    void feedbackOpensTheMailProgram()
    {
        AppDelegate delegate;
        // Until the mail program has run there is no file, and the empty list lets QTRY_COMPARE go
        // on polling. SkipEmptyParts drops the empty piece after the last line break.
        auto mailed = [this] {
            QFile file(m_home.filePath(QStringLiteral("mailed.txt")));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                                  : QStringList();
        };
        // With no address stored, the built-in one is used.
        Preferences::remove(PreferenceKeys::feedbackAddress);
        delegate.sendFeedback();
        QTRY_COMPARE(mailed(), QStringList{QStringLiteral("mailto:%1?subject=Wrenhollow%20Feedback").arg(FeedbackMail::builtInAddress())});

        Preferences::set(PreferenceKeys::feedbackAddress, QStringLiteral("x@example.net?attach=/etc/passwd"));
        delegate.sendFeedback(); // an unusable address opens nothing
        Preferences::set(PreferenceKeys::feedbackAddress, QStringLiteral("help@example.net"));
        delegate.sendFeedback();
        // The mail program is a process of its own, so its line may come late. Two lines are the
        // first mail and this one, with none from the refused address.
        QTRY_COMPARE(mailed().size(), 2);
        QCOMPARE(mailed().last(), QStringLiteral("mailto:help@example.net?subject=Wrenhollow%20Feedback"));
        Preferences::remove(PreferenceKeys::feedbackAddress);
    }

    void trayClickAfterAnOutsideDismissal()
    {
        // The guard is given its times in milliseconds, so the test needs no waiting. The first
        // argument tells whether the launcher is visible.
        TrayClickGuard guard;
        QVERIFY(guard.shouldToggle(false, 100));
        // The press on the tray dismissed the launcher; the tray's click report follows.
        guard.dismissedFromOutside(1000);
        // 400 ms after the dismissal still counts as the same click, so it is swallowed.
        QVERIFY(!guard.shouldToggle(false, 1400));
        // The next click is the user's own again.
        QVERIFY(guard.shouldToggle(false, 1500));
        // While the launcher is still fading out, the click hides it (again), as any toggle.
        guard.dismissedFromOutside(2000);
        QVERIFY(guard.shouldToggle(true, 2100));
        // Long after a dismissal a click opens the launcher.
        guard.dismissedFromOutside(3000);
        // One millisecond past the window, taken from the constant so that the check follows a
        // change to it.
        QVERIFY(guard.shouldToggle(false, 3000 + TrayClickGuard::sameClickWindowMs + 1));
        // A click elsewhere dismissed it, and a quick click on the tray began with a press
        // of its own: that one opens the launcher.
        guard.dismissedFromOutside(5000);
        // Without this call the click 200 ms after the dismissal would be swallowed, like the one
        // after 400 ms above.
        guard.pressSeen();
        QVERIFY(guard.shouldToggle(false, 5200));
    }

    void trayClickDoesNotReopenWhatAnOutsideClickHid()
    {
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        // The comma expression switches the item on if the delegate started without one and then
        // checks again, as the lines below use its tray icon.
        QVERIFY(delegate.statusItem() || (delegate.setMenuBarVisible(true), delegate.statusItem()));
        QSystemTrayIcon *tray = delegate.statusItem()->trayIcon();
        Q_EMIT tray->activated(QSystemTrayIcon::Trigger);
        QVERIFY(delegate.panel()->isLauncherVisible());

        delegate.panel()->outsideClickSeen();
        // Hiding may take a while, so this polls; the 2000 ms are only the limit.
        QTRY_VERIFY_WITH_TIMEOUT(!delegate.panel()->isLauncherVisible(), 2000);
        // The first report after the dismissal is swallowed and the second opens the launcher, so
        // one dismissal costs no more than one click.
        Q_EMIT tray->activated(QSystemTrayIcon::Trigger);
        QVERIFY(!delegate.panel()->isLauncherVisible());
        Q_EMIT tray->activated(QSystemTrayIcon::Trigger);
        QVERIFY(delegate.panel()->isLauncherVisible());
    }
};

// Creates a QApplication, which the menus and other widgets here need.
QTEST_MAIN(TestStatusItem)
#include "tst_status_item.moc"
