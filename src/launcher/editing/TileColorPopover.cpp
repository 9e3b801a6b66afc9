/*
 * Shows a tile's colour choices in a popup card: a default row, a divider and a grid of preset
 * swatches. A click on the row or a swatch goes through choose, which hands the tint to the
 * callback and closes the card. popUp settles side, position and arrow height before showing, and
 * outline uses these for both painting and mask. While shown, the card holds a suspension of the
 * launcher's auto-dismiss, taken in showEvent and returned in hideEvent or, at the latest, the
 * destructor.
 */
#include "launcher/editing/TileColorPopover.h"

#include "l10n/L10n.h"
#include "launcher/look/LauncherFont.h"
#include "launcher/LauncherHost.h"
#include "launcher/editing/PopoverCard.h"
#include "launcher/look/SwatchDot.h"
#include "model/ColorFromHex.h"
#include "platform/x11/CompositorStatus.h"
#include "model/FolderTintPreset.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The default row: a 20 px disc, the caption, and a check mark at the far end while chosen.
class DefaultTintRow : public QAbstractButton
{
public:
    DefaultTintRow(const QColor &colour, const QString &caption, bool checked, QWidget *parent)
        : QAbstractButton(parent), m_colour(colour), m_checked(checked)
    {
        setText(caption);
        setObjectName(QStringLiteral("defaultTintRow"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics fm(launcherFont(12));
        // Disc, gap, caption, gap and check mark, in that order; the height never drops below the
        // disc's 20.
        return QSize(20 + 8 + fm.horizontalAdvance(text()) + 8 + 12, std::max(20, fm.height()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double cy = height() / 2.0;
        const QRectF disc(0, cy - 10, 20, 20);
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        p.drawEllipse(disc);
        const QColor ink = palette().color(QPalette::WindowText);
        QColor outline = ink;
        outline.setAlphaF(0.25);
        p.setPen(QPen(outline, 1));
        p.setBrush(Qt::NoBrush);
        // Inset by half a pixel so the 1 px outline falls inside the disc's edge.
        p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));

        const QFont font = launcherFont(12);
        p.setFont(font);
        p.setPen(ink);
        const int checkRoom = 20;
        // The caption starts after the disc and its gap (20 + 8). The space for the check mark is
        // kept free even when unchecked, so a long caption is elided at the same place in both
        // states.
        const QRectF textBox(28, 0, width() - 28 - checkRoom, height());
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(font).elidedText(text(), Qt::ElideRight, int(textBox.width())));

        if (m_checked) {
            // A bold check mark, 11 px type.
            const double h = 11 * 0.72;
            const QPointF c(width() - 7, cy);
            QPainterPath mark;
            // The points are offsets from the mark's centre in units of h, about 7.9 px: down the
            // short arm, then up the long one.
            mark.moveTo(c + QPointF(-0.45 * h, 0.02 * h));
            mark.lineTo(c + QPointF(-0.12 * h, 0.36 * h));
            mark.lineTo(c + QPointF(0.48 * h, -0.38 * h));
            p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(mark);
        }
    }

private:
    QColor m_colour;
    bool m_checked;
};

} // namespace

QColor TileColorPopover::defaultTint()
{
    return QColor::fromRgbF(0.38f, 0.62f, 1.0f);
}

TileColorPopover::TileColorPopover(const AppItem &item, const QColor &subListTint,
                                   std::function<void(const std::optional<QString> &)> onSetTint, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_onSetTint(std::move(onSetTint))
{
    setObjectName(QStringLiteral("tileColorPopover"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    PopoverCard::follow(this); // light or dark with the desktop

    auto *stack = new QVBoxLayout(this);
    stack->setSpacing(10);

    // A tile without a tint of its own uses the default, which is what choosing this row restores
    // by passing std::nullopt.
    m_defaultChecked = !item.folderTint.has_value();
    const bool group = item.isSubList;
    // A group's default is the colour passed in by the caller; any other tile gets the fixed
    // default tint.
    m_defaultRow = new DefaultTintRow(group ? subListTint : defaultTint(), group ? L::themeColor() : L::defaultColor(),
                                      m_defaultChecked, this);
    // Leaves out the 14 px margins on both sides.
    m_defaultRow->setFixedWidth(contentWidth - 28);
    connect(m_defaultRow, &QAbstractButton::clicked, this, [this] { choose(std::nullopt); });
    stack->addWidget(m_defaultRow);

    auto *divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    divider->setBackgroundRole(QPalette::Mid); // the card's divider colour
    stack->addWidget(divider);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    const QList<FolderTintPreset> &presets = folderTintPresets();
    for (int i = 0; i < presets.size(); ++i) {
        const FolderTintPreset &preset = presets[i];
        // An absent tint equals no preset, so no swatch is marked then. A tint that is not among
        // the presets leaves the default row and all swatches unmarked. The hex is copied into the
        // lambda because it runs long after this loop.
        auto *dot = new SwatchDot(colorFromHex(preset.hex), item.folderTint == preset.hex, 24, true,
                                  [this, hex = preset.hex] { choose(hex); }, this);
        dot->setToolTip(L::colorName(preset.name));
        dot->setAccessibleName(preset.name);
        dot->setFixedSize(26, 24);
        // Five to a row: the seventh preset (i = 6) lands in row 1, column 1.
        grid->addWidget(dot, i / 5, i % 5, Qt::AlignCenter);
        m_swatches.append(dot);
    }
    for (int column = 0; column < 5; ++column)
        grid->setColumnMinimumWidth(column, 26);
    auto *centred = new QHBoxLayout;
    centred->addStretch();
    centred->addLayout(grid);
    centred->addStretch();
    stack->addLayout(centred);
    m_arrowOnLeft = true;
    // The extra space on the left is the arrow's; popUp moves it when the arrow changes sides.
    stack->setContentsMargins(14 + arrowLength, 14, 14, 14);
    setFixedWidth(contentWidth + arrowLength);
}

TileColorPopover::~TileColorPopover()
{
    // Covers a popover destroyed while still visible, when no hideEvent of this class runs; after
    // a normal hide it does nothing.
    setSuspended(false);
}

void TileColorPopover::choose(const std::optional<QString> &tint)
{
    // The callback runs before close(), so the tint is handed over before closed() is emitted.
    if (m_onSetTint)
        m_onSetTint(tint);
    close();
}

void TileColorPopover::popUp(const QRect &tileFrame)
{
    const QSize size(contentWidth + arrowLength, sizeHint().height());
    resize(size);
    const QScreen *screen = QGuiApplication::screenAt(tileFrame.center());
    // With no screen under the tile's centre, a 4000 px square around it stands in, so the
    // placement below works unchanged.
    const QRect area = screen ? screen->availableGeometry() : QRect(tileFrame.center() - QPoint(2000, 2000), QSize(4000, 4000));

    // Trailing edge first; the leading edge when the popover would leave the screen.
    m_arrowOnLeft = tileFrame.right() + 1 + size.width() <= area.right() + 1
                    || tileFrame.left() - size.width() < area.left();
    // When neither side has room, the trailing side is kept.
    const int x = m_arrowOnLeft ? tileFrame.right() + 1 : tileFrame.left() - size.width();
    const int y = std::clamp(tileFrame.center().y() - size.height() / 2, area.top(),
                             std::max(area.top(), area.bottom() + 1 - size.height()));
    // The arrow follows the tile even when the card was pushed back onto the screen. With a tile
    // centre at 1060, a card 200 high and a screen ending at 1080, y becomes 880 and the arrow
    // sits at 180. The 18 px limit keeps it away from the rounded corners.
    m_arrowY = std::clamp(tileFrame.center().y() - y, 18, size.height() - 18);
    if (QLayout *l = layout())
        l->setContentsMargins(m_arrowOnLeft ? 14 + arrowLength : 14, 14, m_arrowOnLeft ? 14 : 14 + arrowLength, 14);
    move(x, y);
    // Without a compositor the see-through corners would show black: cut the window to its shape.
    if (!compositorRunning())
        setMask(QRegion(outline().toFillPolygon().toPolygon()));
    show();
}

QPainterPath TileColorPopover::outline() const
{
    const QRectF body = m_arrowOnLeft ? QRectF(arrowLength, 0, width() - arrowLength, height())
                                      : QRectF(0, 0, width() - arrowLength, height());
    QPainterPath shape;
    shape.addRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    QPainterPath arrow;
    // The base lies on the body's inset edge, so the union forms one outline.
    const double edge = m_arrowOnLeft ? arrowLength + 0.5 : width() - arrowLength - 0.5;
    const double tip = m_arrowOnLeft ? 0.5 : width() - 0.5;
    arrow.moveTo(edge, m_arrowY - arrowLength);
    arrow.lineTo(tip, m_arrowY);
    arrow.lineTo(edge, m_arrowY + arrowLength);
    arrow.closeSubpath();
    return shape.united(arrow);
}

void TileColorPopover::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = outline();
    p.fillPath(shape, palette().color(QPalette::Window));
    p.strokePath(shape, QPen(PopoverCard::current().edge, 1));
}

void TileColorPopover::showEvent(QShowEvent *event)
{
    setSuspended(true);
    QWidget::showEvent(event);
}

void TileColorPopover::hideEvent(QHideEvent *event)
{
    // The suspension is returned before closed() goes out, so whoever listens finds it already
    // released.
    setSuspended(false);
    QWidget::hideEvent(event);
    Q_EMIT closed();
}

void TileColorPopover::setSuspended(bool suspended)
{
    // Only a suspension this popover added is removed again; without a host nothing happens.
    LauncherHost *host = LauncherHost::shared();
    if (suspended == m_suspended || !host)
        return;
    // Recorded only once a host is known to exist, so a show without a host leaves nothing to
    // return later, and repeated calls with the same value reach the host once.
    m_suspended = suspended;
    host->setSuspendAutoDismiss(suspended);
}
