/*
 * Wraps content from a factory in a LanguageRoot and keeps the window's fixed size matched to it.
 * Content rebuilds and layout requests both lead to refit(), which does nothing until
 * fitToContent() has given it a positive width. present() marks a hidden window for the taskbar
 * before showing it, and asks for activation by a second route when the window was already open.
 */
#include "shell/windows/AuxiliaryWindow.h"

#include "platform/x11/WindowActivation.h"
#include "shell/windows/TaskbarPolicy.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

// CustomizeWindowHint turns off the default title bar buttons, so the frame asks only for those
// passed in `buttons`.
AuxiliaryWindow::AuxiliaryWindow(LanguageRoot::ContentFactory content, Qt::WindowFlags buttons, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | buttons)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_root = new LanguageRoot(std::move(content), this);
    layout->addWidget(m_root);
    connect(m_root, &LanguageRoot::contentRebuilt, this, [this] { refit(); });
}

QColor AuxiliaryWindow::darkBackground()
{
    return QColor::fromRgbF(0.13f, 0.22f, 0.48f, 1.0f);
}

void AuxiliaryWindow::useDarkLook()
{
    const QColor background = darkBackground();
    const QColor white(Qt::white);
    QPalette palette;
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, white);
    // Shades derive from the background's HSV value, 0.48: darker(135) divides it by 1.35, giving
    // about 0.36, and lighter(125) multiplies it by 1.25, giving 0.60. A new background colour
    // therefore shifts them all.
    palette.setColor(QPalette::Base, background.darker(135));
    palette.setColor(QPalette::AlternateBase, background.darker(115));
    palette.setColor(QPalette::Text, white);
    palette.setColor(QPalette::Button, background.lighter(125));
    palette.setColor(QPalette::ButtonText, white);
    palette.setColor(QPalette::BrightText, white);
    palette.setColor(QPalette::Light, background.lighter(160));
    palette.setColor(QPalette::Midlight, background.lighter(135));
    palette.setColor(QPalette::Mid, background.darker(120));
    palette.setColor(QPalette::Dark, background.darker(160));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0, 160));
    palette.setColor(QPalette::Highlight, QColor::fromRgbF(0.3f, 0.55f, 1.0f));
    palette.setColor(QPalette::HighlightedText, white);
    palette.setColor(QPalette::Link, QColor::fromRgbF(0.55f, 0.75f, 1.0f));
    palette.setColor(QPalette::ToolTipBase, background.darker(140));
    palette.setColor(QPalette::ToolTipText, white);
    palette.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 128));
    // Must follow the calls above: setColor() without a group writes every group, and would
    // overwrite these disabled colours.
    const QColor disabled(255, 255, 255, 100);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    setPalette(palette);
    setAutoFillBackground(true);
}

void AuxiliaryWindow::fitToContent(int width, int minHeight)
{
    m_fitWidth = width;
    m_fitMinHeight = minHeight;
    refit();
}

void AuxiliaryWindow::refit()
{
    if (m_fitWidth <= 0)
        return;
    QLayout *box = layout();
    // Brings the layout up to date first, so the height measured below is not a stale one.
    box->activate();
    const int fitting = box->hasHeightForWidth() ? box->totalHeightForWidth(m_fitWidth)
                                                 : box->totalSizeHint().height();
    // With width 440 and minimum 200, content wanting 150 gives 440 by 200, and content wanting
    // 520 gives 440 by 520.
    const QSize size(m_fitWidth, std::max(fitting, m_fitMinHeight));
    // event() comes back here at each layout request, so a size that already holds is not set
    // again.
    if (size != this->size() || minimumSize() != size || maximumSize() != size)
        setFixedSize(size);
}

void AuxiliaryWindow::centreOnScreen(QWidget *window)
{
    // No screen is found when the pointer lies outside them all; the primary one then serves, and
    // with no screen the window stays put.
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    // On an area 1920 wide starting at 0, a frame 440 wide gets its left edge at 740.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void AuxiliaryWindow::present()
{
    // Read before show(), which would make it true in either case.
    const bool wasOpen = isVisible();
    if (!wasOpen)
        TaskbarPolicy::apply(this);
    show();
    raise();
    activateWindow();
    // Brought back from behind another program's window for a request the display did not see
    // (the tray menu, a later start): Qt's own request would be refused, the keyboard left
    // where it was.
    if (wasOpen)
        WindowActivation::activate(windowHandle());
}

bool AuxiliaryWindow::event(QEvent *event)
{
    // The base class handles the event first, so refit() measures a layout that has already taken
    // the request in.
    const bool handled = QWidget::event(event);
    // Something inside asked for a new layout: the content may want another height.
    if (event->type() == QEvent::LayoutRequest)
        refit();
    return handled;
}

void AuxiliaryWindow::closeEvent(QCloseEvent *event)
{
    // Emitted before the base class handles the event, so listeners run before the window is
    // hidden.
    Q_EMIT willClose();
    QWidget::closeEvent(event);
}
