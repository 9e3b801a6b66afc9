#include "shell/tray/TrayMenuKeeper.h"

#include "platform/x11/XcbRoundTrip.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

// The tray menu on a real X display, with this test moving the keyboard as a window manager
// would: Qt reports the loss of the keyboard late and closes every popup when it does; the
// menu opened in between opens again, and stays.
class TestTrayMenuKeeper : public QObject
{
    Q_OBJECT

    xcb_connection_t *m_wm = nullptr;

    void focus(quint32 window)
    {
        xcb_set_input_focus(m_wm, XCB_INPUT_FOCUS_NONE, window, XCB_CURRENT_TIME);
        xcbRoundTrip(m_wm);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
        m_wm = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(m_wm));
    }
    void cleanupTestCase()
    {
        if (m_wm)
            xcb_disconnect(m_wm);
    }

    void lateLossKeepsTheMenuOpen()
    {
        // A window of ours has the keyboard: the program is active.
        QWidget settings;
        settings.setGeometry(0, 0, 300, 300);
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        focus(quint32(settings.winId()));
        QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);

        QMenu menu;
        menu.addAction(QStringLiteral("Settings…"));
        new TrayMenuKeeper(&menu);
        QSignalSpy hidden(&menu, &QMenu::aboutToHide);

        // The keyboard goes elsewhere, and the menu opens before Qt has said so.
        focus(XCB_NONE);
        menu.popup(QPoint(600, 100));
        QVERIFY(menu.isVisible());
        QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationInactive);
        QTRY_VERIFY(hidden.count() == 1 && menu.isVisible());
        QCOMPARE(menu.pos(), QPoint(600, 100));

        // Closed for good by the user, it stays closed.
        menu.hide();
        QCOMPARE(hidden.count(), 2);
        QCoreApplication::processEvents();
        QVERIFY(!menu.isVisible());
    }
};

QTEST_MAIN(TestTrayMenuKeeper)
#include "tst_e2e_tray_menu_keeper.moc"
