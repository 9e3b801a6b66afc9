#include "platform/x11/BlurBehind.h"
#include "platform/x11/XcbAtom.h"
#include "platform/x11/XcbRoundTrip.h"
#include "platform/x11/XcbSelection.h"
#include "shell/panel/WrenhollowPanel.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>

// Blur behind the ring on a real X display: a stand-in for KWin's blur effect (a compositor
// owning _NET_WM_CM_S0 and the blur request announced on the root window) on a connection of
// its own, and the launcher panel asking for blur over exactly the ring's disc.
class TestBlurBehind : public QObject
{
    Q_OBJECT

    xcb_connection_t *m_wm = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_owner = 0;

    xcb_atom_t atom(const char *name)
    {
        return internAtom(m_wm, name);
    }
    void claimCompositor(bool claim)
    {
        const xcb_window_t owner = claim ? m_owner : xcb_window_t(XCB_WINDOW_NONE);
        QVERIFY(claimSelection(m_wm, owner, atom("_NET_WM_CM_S0")));
    }
    void announceBlur(bool announce)
    {
        const xcb_atom_t blur = atom("_KDE_NET_WM_BLUR_BEHIND_REGION");
        if (announce) {
            const uint32_t none = 0;
            xcb_change_property(m_wm, XCB_PROP_MODE_REPLACE, m_root, blur, XCB_ATOM_CARDINAL, 32, 1, &none);
        } else {
            xcb_delete_property(m_wm, m_root, blur);
        }
        xcbRoundTrip(m_wm);
    }

    static std::unique_ptr<WrenhollowPanel> shownPanel(double outerRadius)
    {
        auto panel = std::make_unique<WrenhollowPanel>([outerRadius] { return outerRadius; });
        panel->resize(500, 500);
        panel->show();
        if (!QTest::qWaitForWindowExposed(panel.get()))
            return nullptr;
        return panel;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display");
        m_wm = xcb_connect(nullptr, nullptr);
        QVERIFY(!xcb_connection_has_error(m_wm));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_wm)).data->root;
        m_owner = xcb_generate_id(m_wm);
        xcb_create_window(m_wm, XCB_COPY_FROM_PARENT, m_owner, m_root, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    void cleanupTestCase()
    {
        if (!m_wm)
            return;
        announceBlur(false);
        claimCompositor(false);
        xcb_disconnect(m_wm);
    }

    // KWin's blur offered: the panel asks for it over the ring's disc, in device pixels.
    void ringAsksForBlurWhereOffered()
    {
        claimCompositor(true);
        announceBlur(true);
        QVERIFY(BlurBehind::available());
        auto panel = shownPanel(200);
        QVERIFY(panel);
        QVERIFY(panel->isTranslucent());
        QVERIFY(panel->hasBlurBehind());
        const QRegion asked = BlurBehind::requested(panel->windowHandle());
        const double dpr = panel->windowHandle()->devicePixelRatio();
        const QRect box = asked.boundingRect();
        QVERIFY2(std::abs(box.center().x() - 250 * dpr) <= 2 * dpr && std::abs(box.width() - 398 * dpr) <= 2 * dpr,
                 qPrintable(QStringLiteral("%1,%2 %3×%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
        qint64 area = 0;
        for (const QRect &r : asked)
            area += qint64(r.width()) * r.height();
        const double disc = M_PI * std::pow(199 * dpr, 2);
        QVERIFY2(std::abs(area - disc) < 0.03 * disc, qPrintable(QString::number(area / disc)));

        // The ring grows: the blur follows it.
        panel.reset();
        panel = shownPanel(240);
        QVERIFY(panel);
        QVERIFY(std::abs(BlurBehind::requested(panel->windowHandle()).boundingRect().width() - 478 * dpr) <= 2 * dpr);
    }

    // A compositor without the blur effect (or none at all): nothing is asked, the tint stays.
    void noBlurWhereNotOffered()
    {
        claimCompositor(true);
        announceBlur(false);
        QVERIFY(!BlurBehind::available());
        auto panel = shownPanel(200);
        QVERIFY(panel);
        QVERIFY(panel->isTranslucent());
        QVERIFY(!panel->hasBlurBehind());
        QVERIFY(BlurBehind::requested(panel->windowHandle()).isEmpty());

        announceBlur(true);
        claimCompositor(false);
        QVERIFY(!BlurBehind::available());
    }
};

QTEST_MAIN(TestBlurBehind)
#include "tst_e2e_blur_behind.moc"
