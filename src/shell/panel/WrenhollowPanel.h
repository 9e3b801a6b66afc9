#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <thread>

class QVariantAnimation;

// The launcher's floating window: a frameless square that stays above other windows. On X11
// it bypasses the window manager, so it lands exactly where it is put, on every workspace,
// and takes the keyboard focus itself; in a Wayland session the window manager handles it
// (PanelWindowKind.h). With a compositor its window has an alpha channel: it
// is translucent and fades through its opacity, and where the window manager offers it the
// ring's disc asks for blur behind it. Without one it paints an opaque background and is cut
// to the ring's disc by a window mask, and its window has no alpha channel: the X server would
// otherwise keep an offscreen copy of it and blend every frame over what lies beneath, for
// nothing. It follows the compositor as it comes and goes: a shown panel is cut or whole at
// once, and its window gains or drops the alpha channel once it is hidden.
//
// A left press farther than the ring's outer radius + 16 from the centre grabs the panel, and
// dragging then moves it.
class WrenhollowPanel : public QWidget
{
    Q_OBJECT
public:
    using OuterRadius = std::function<double()>;

    explicit WrenhollowPanel(OuterRadius outerRadius, QWidget *content = nullptr);
    ~WrenhollowPanel() override;

    QWidget *content() const { return m_content; }
    void setContent(QWidget *content);

    // Animates the window opacity to `target`; `done` runs after the last frame (one event-loop
    // turn later when seconds ≤ 0). A newer fade or slide cancels this one and its `done`.
    void fadeTo(double target, double seconds, const QEasingCurve &curve, std::function<void()> done = {});
    // Slides the window to a new top-left point.
    void slideTo(const QPoint &origin, double seconds, const QEasingCurve &curve);
    void stopAnimations();
    // The opacity the running fade is heading for, else the current one.
    double targetOpacity() const;

    // See-through: a compositor runs and the window has an alpha channel.
    bool isTranslucent() const { return m_translucent; }
    // The window manager was asked to blur what lies behind the ring (KWin on X11).
    bool hasBlurBehind() const { return m_blurBehind; }
    bool isDraggingPanel() const { return m_dragStart.has_value(); }
    // Recuts the window to the ring when there is no compositor, leaving the layers that reach
    // beyond it (launcher/PanelLayerShape.h) uncut, and asks for blur behind the ring where it
    // is offered. The ring's disc is the one its view publishes as it draws (springing to a new
    // size, scaling in and out), else the store's. A hidden panel is recut as it shows.
    Q_INVOKABLE void updateRingMask();
    // Readies the native window for its first show while nothing waits on it: the pointer's
    // shape is loaded from the cursor theme and set, and the window's buffer is made at the
    // current size with the contents drawn into it, so the first frame finds its memory and
    // the contents' pictures in place.
    void prepareNativeWindow();
    // Has the window's buffer made at the panel's size, if it is not yet, and its memory mapped
    // in on another thread while the show goes on: the first frame writes to every page of it,
    // and stopping at each page there takes longer than the rest of that frame.
    void readyWindowBuffer();
    // Hands what was asked of the window so far (a show, a move) to the display server now,
    // rather than when the event loop next waits: a show during start-up has more start-up
    // work after it.
    void sendToDisplay();

Q_SIGNALS:
    // After every paint of the panel's contents (used to time how fast a frame appears).
    void framePainted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Switches between see-through and the opaque disc (the compositor started or stopped).
    void setTranslucent(bool translucent);
    void followCompositor();
    // Gives a hidden panel a window with an alpha channel exactly when a compositor runs.
    void matchWindowToCompositor();
    void attachWindowFilter();
    // The shapes of the visible layers beyond the ring, in window coordinates.
    QRegion outerLayers() const;

    OuterRadius m_outerRadius;
    QPointer<QWidget> m_content;
    QPointer<QVariantAnimation> m_fade;
    QPointer<QVariantAnimation> m_slide;
    double m_fadeTarget = 1.0;
    bool m_translucent = false;
    bool m_blurBehind = false;
    std::optional<QPointF> m_dragStart;   // global pointer position of the grabbing press
    QPoint m_dragWindowOrigin;
    std::jthread m_bufferMapping; // maps in a new window buffer's memory; see readyWindowBuffer()
};
