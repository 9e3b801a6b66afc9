#include "shell/input/FocusLossWatch.h"

#include "platform/x11/XcbRoundTrip.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QRasterWindow>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

namespace {
// Plays the window manager on the display: moves the keyboard focus, and has a window of its own
// to move it to.
class FocusMover
{
public:
    FocusMover() : m_c(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, 600, 0, 200, 200, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(m_c, m_window);
        xcbRoundTrip(m_c);
    }
    ~FocusMover() { xcb_disconnect(m_c); }

    // Done by the server once this returns.
    void focus(quint32 window)
    {
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_NONE, window, XCB_CURRENT_TIME);
        xcbRoundTrip(m_c);
    }
    quint32 ownWindow() const { return m_window; }

private:
    xcb_connection_t *m_c;
    xcb_window_t m_window;
};

// Counts the focus events Qt's connection has handed out so far.
class FocusEvents : public QAbstractNativeEventFilter
{
public:
    FocusEvents() { qGuiApp->installNativeEventFilter(this); }
    ~FocusEvents() override { qGuiApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type == "xcb_generic_event_t") {
            const int kind = static_cast<xcb_generic_event_t *>(message)->response_type & 0x7f;
            ins += kind == XCB_FOCUS_IN;
            outs += kind == XCB_FOCUS_OUT;
        }
        return false;
    }
    int ins = 0;
    int outs = 0;
};
} // namespace

// Where the launcher learns of a click elsewhere from the keyboard focus leaving it (a Wayland
// session, through XWayland), on a real X display with this test as the window manager: the
// focus going to another program or to none is a loss; the focus bouncing to none and straight
// back, seen late by a busy program, is not.
class TestFocusLossWatch : public QObject
{
    Q_OBJECT

    std::unique_ptr<QRasterWindow> m_window;
    std::unique_ptr<FocusMover> m_wm;
    std::unique_ptr<FocusLossWatch> m_watch;
    std::unique_ptr<FocusEvents> m_events;

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
    }

    // Shown, watched, and given the keyboard by the window manager after the watch began.
    void init()
    {
        m_window = std::make_unique<QRasterWindow>();
        m_window->setGeometry(0, 0, 300, 300);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_wm = std::make_unique<FocusMover>();
        m_events = std::make_unique<FocusEvents>();
        m_watch = std::make_unique<FocusLossWatch>();
        m_watch->start(false);
        m_wm->focus(quint32(m_window->winId()));
        QTRY_COMPARE(qGuiApp->focusWindow(), m_window.get());
    }
    void cleanup()
    {
        m_watch.reset();
        m_events.reset();
        m_wm.reset();
        m_window.reset();
    }

    void focusLeaving_data()
    {
        QTest::addColumn<bool>("toOtherProgram");
        QTest::newRow("to another program's window") << true;
        QTest::newRow("to none (a Wayland window)") << false;
    }
    void focusLeaving()
    {
        QFETCH(bool, toOtherProgram);
        QSignalSpy lost(m_watch.get(), &FocusLossWatch::focusMovedAway);
        m_wm->focus(toOtherProgram ? m_wm->ownWindow() : quint32(XCB_NONE));
        QTRY_COMPARE(lost.count(), 1);
        QVERIFY(!qGuiApp->focusWindow());
    }

    void bounceSeenLateIsNoLoss()
    {
        QSignalSpy lost(m_watch.get(), &FocusLossWatch::focusMovedAway);
        m_wm->focus(XCB_NONE);
        QTRY_COMPARE(m_events->outs, 1);
        // The focus is back before the program looks again, and it looks only after the time
        // Qt gives a FocusIn to follow a FocusOut: a program busy drawing.
        m_wm->focus(quint32(m_window->winId()));
        QThread::msleep(600);
        QTRY_COMPARE(m_events->ins, 1);
        QCoreApplication::processEvents();
        QCOMPARE(qGuiApp->focusWindow(), m_window.get());
        QCOMPARE(lost.count(), 0);
        // A real loss after it still counts.
        m_wm->focus(m_wm->ownWindow());
        QTRY_COMPARE(lost.count(), 1);
    }
};

QTEST_MAIN(TestFocusLossWatch)
#include "tst_e2e_focus_loss_watch.moc"
