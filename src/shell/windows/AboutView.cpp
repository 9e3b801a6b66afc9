/*
 * Lays out the About card and paints its background and logo by hand. The constructor puts labels
 * and an empty square, m_logoSlot, into the layout; paintEvent() reads where that square ended up
 * and draws the disc there, beneath the child widgets. The mouse handlers first offer a drag to
 * the window system and otherwise share m_dragOffset from press to release.
 */
#include "shell/windows/AboutView.h"

#include "l10n/L10n.h"
#include "launcher/look/SoftShadow.h"
#include "shell/windows/AppIcon.h"
#include "shell/windows/WindowTexts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWindow>

namespace {
constexpr int kWidth = 320;
constexpr int kMinHeight = 220;
constexpr int kDisc = 84;
// Leaves 10 pixels between the icon's square and the disc's on each side: (84 - 64) / 2.
constexpr int kIcon = 64;

QColor rgb(double r, double g, double b, double a = 1.0) { return QColor::fromRgbF(r, g, b, a); }

// Makes a centred label that its parent owns. QLabel draws its text in the palette's WindowText
// colour, so the opacity given here dims the text alone.
QLabel *textRow(const QString &text, int pixelSize, QFont::Weight weight, double whiteOpacity, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Without this QLabel guesses the format and would read a text that looks like markup as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, rgb(1, 1, 1, whiteOpacity));
    label->setPalette(palette);
    return label;
}

} // namespace

AboutView::AboutView(const AppVersion &version, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AboutView"));
    setFixedWidth(kWidth);
    setMinimumHeight(kMinHeight);

    // Draws nothing itself; it only reserves the disc's place, and mouse presses pass through it
    // to this view.
    m_logoSlot = new QWidget(this);
    m_logoSlot->setFixedSize(kDisc, kDisc);
    m_logoSlot->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *name = textRow(QStringLiteral("Wrenhollow"), 22, QFont::Bold, 1.0, this);
    name->setObjectName(QStringLiteral("productName"));
    m_maker = textRow(L::byTessaron(), 12, QFont::Medium, 0.55, this);
    m_maker->setObjectName(QStringLiteral("maker"));
    m_version = textRow(versionText(version), 13, QFont::Normal, 0.6, this);
    m_version->setObjectName(QStringLiteral("version"));
    auto *names = new QVBoxLayout;
    names->setSpacing(5);
    names->addWidget(name);
    names->addWidget(m_maker);
    names->addWidget(m_version);

    auto *divider = new QWidget(this);
    divider->setObjectName(QStringLiteral("divider"));
    divider->setFixedHeight(1);
    // A plain child widget does not paint its palette's background unless asked to, and that
    // background is the whole line.
    divider->setAutoFillBackground(true);
    QPalette dividerPalette = divider->palette();
    dividerPalette.setColor(QPalette::Window, rgb(1, 1, 1, 0.25 * 0.5));
    divider->setPalette(dividerPalette);
    auto *dividerRow = new QHBoxLayout;
    // With the outer margins of 24 the line is 320 - 48 - 80 = 192 pixels wide.
    dividerRow->setContentsMargins(40, 0, 40, 0);
    dividerRow->addWidget(divider);

    auto *footer = textRow(WindowTexts::aboutFooter(), 11, QFont::Normal, 0.45, this);
    footer->setObjectName(QStringLiteral("footer"));
    footer->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 28, 24, 28);
    layout->setSpacing(14);
    layout->addWidget(m_logoSlot, 0, Qt::AlignHCenter);
    layout->addLayout(names);
    layout->addLayout(dividerRow);
    layout->addWidget(footer);
}

QString AboutView::versionText(const AppVersion &version)
{
    // The two parts fall back separately: version 2.3 without a build reads as 2.3 with build 1.
    return L::version(version.shortVersion.value_or(QStringLiteral("1.0")), version.build.value_or(QStringLiteral("1")));
}

// Paints from back to front, since most layers are translucent and tint what lies under them:
// gradient, glow, disc, rim, then the icon with its shadow.
void AboutView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(rect().topLeft(), rect().bottomRight());
    background.setColorAt(0, rgb(0.16, 0.26, 0.54));
    background.setColorAt(1, rgb(0.1, 0.18, 0.4));
    painter.fillRect(rect(), background);

    // The logo: a glowing glassy disc with the icon on it.
    const QRectF disc = m_logoSlot->geometry();
    // A radius of half the side turns the rounded rectangle into a circle, and with no offset the
    // shadow spreads evenly, as a glow.
    SoftShadow::paintRoundedRect(painter, disc, kDisc / 2.0, rgb(0.18, 0.4, 0.85, 0.55), 20, QPointF(0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgb(1, 1, 1, 0.1));
    painter.drawEllipse(disc);
    QRadialGradient glow(disc.center(), kDisc / 2.0);
    glow.setColorAt(0, rgb(0.38, 0.62, 1.0, 0.35));
    glow.setColorAt(1, rgb(0.18, 0.4, 0.85, 0.55));
    painter.setBrush(glow);
    painter.drawEllipse(disc);
    QLinearGradient rim(disc.topLeft(), disc.bottomRight());
    rim.setColorAt(0, rgb(1, 1, 1, 0.5));
    rim.setColorAt(1, rgb(1, 1, 1, 0.08));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(rim), 1.2));
    // A pen is centred on its outline; moving in by 0.6, half its width of 1.2, keeps the rim
    // inside the disc.
    painter.drawEllipse(disc.adjusted(0.6, 0.6, -0.6, -0.6));

    QRectF icon(0, 0, kIcon, kIcon);
    icon.moveCenter(disc.center());
    // The inset leaves a square of 52 with a radius of 26, again a circle. It is smaller than the
    // icon and 4 pixels lower, so the shadow shows mainly below.
    SoftShadow::paintRoundedRect(painter, icon.adjusted(6, 6, -6, -6), kIcon / 2.0 - 6, rgb(0, 0, 0, 0.4), 8,
                                 QPointF(0, 4));
    AppIcon::icon().paint(&painter, icon.toAlignedRect());
}

void AboutView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Null until the window has a native handle, in which case the drag is done by hand.
    QWindow *handle = window()->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    // Where in the window it was grabbed: a press at (500, 300) on a frame at (400, 250) keeps
    // (100, 50). Moving the pointer to (520, 310) then puts the frame at (420, 260).
    m_dragOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void AboutView::mouseMoveEvent(QMouseEvent *event)
{
    // The offset is set only when the system did not take over the move, so the two never compete.
    // The button is tested as well, in case its release never arrived here.
    if (m_dragOffset && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - *m_dragOffset);
    else
        QWidget::mouseMoveEvent(event);
}

void AboutView::mouseReleaseEvent(QMouseEvent *event)
{
    // The release of any button ends the drag, and a later press has to set a new offset.
    m_dragOffset.reset();
    QWidget::mouseReleaseEvent(event);
}
