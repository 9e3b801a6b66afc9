/*
 * Draws the middle of the launcher ring and handles its pointer input: a capsule of list rows to
 * switch between, and a status layer with a title, a group header or a hovered name. Store
 * signals, the ring's inputs and the hover model lead to syncRows() and syncStatus(), which set
 * targets for animated values; those values ask for repaints as they move. Painting, hit testing
 * and row drags share one cached layout, so a change to lists, hover or size has to invalidate it.
 * Row positions stay unset until the first paint. Painting goes through a stored picture whose key
 * must cover what the paint methods read.
 */
#include "launcher/centre/CenterContentView.h"

#include "l10n/L10n.h"
#include "launcher/look/EasedValue.h"
#include "launcher/look/ElidedName.h"
#include "launcher/look/Easing.h"
#include "launcher/ring/HoverModel.h"
#include "launcher/look/LauncherFont.h"
#include "launcher/LauncherHost.h"
#include "launcher/look/LauncherMaterial.h"
#include "launcher/centre/ListColorPopover.h"
#include "launcher/centre/ListRenameAlert.h"
#include "launcher/centre/ListRowReorder.h"
#include "launcher/editing/DestructiveMenu.h"
#include "launcher/look/ListThemeSwatchRow.h"
#include "launcher/look/MenuSymbolIcon.h"
#include "launcher/look/RingSymbols.h"
#include "launcher/look/SoftShadow.h"
#include "launcher/look/Spring.h"
#include "launcher/look/SystemRed.h"
#include "model/AppState.h"
#include "model/LauncherPalette.h"
#include "model/LauncherScale.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

// Shared by the switcher and the ordinary status change, so that one fades out while the other
// fades in over the same time.
constexpr double fadeSeconds = 0.2;

// Linear blend of the four channels: t = 0 gives a, t = 1 gives b. Nothing is clamped here, so
// callers keep t within 0 to 1.
QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor white(double alpha) { return QColor::fromRgbF(1, 1, 1, alpha); }

// Uses whatever pen and brush the painter holds, so callers set both before each call.
void capsule(QPainter &p, const QRectF &r)
{
    // Half the shorter side makes the ends full half circles, whichever way the rectangle lies.
    const double radius = std::min(r.width(), r.height()) / 2;
    p.drawRoundedRect(r, radius, radius);
}

// Measuring and painting both take the row font from here; a size that differed between them would
// cut names that were measured to fit.
QFont rowFont(double s, QFont::Weight weight) { return launcherFont(12 * s, weight); }

} // namespace

// One switcher row's animated values, kept per list id so a row keeps its motion across
// reorders.
struct CenterContentView::Row
{
    // The springs and the hover value repaint the owner as they move. Deleting the row destroys
    // these senders, which also ends the connections.
    explicit Row(CenterContentView *owner)
    {
        // Members, not children: the row owns them and goes with its list.
        y.setTolerance(0.05);
        for (SpringAnimation *a : {&active, &y, &drag})
            QObject::connect(a, &SpringAnimation::valueChanged, owner, qOverload<>(&QWidget::update));
        QObject::connect(&hover, &EasedValue::valueChanged, owner, qOverload<>(&QWidget::update));
    }
    // Runs from 0 to 1 and drives the tint, the brighter text and a small growth.
    EasedValue hover;
    SpringAnimation active;
    // Top edge of the row in widget coordinates, without the drag offset, which painting adds for
    // the dragged row.
    SpringAnimation y;
    // Goes to 1 while the row is held and back to 0 once the drag is over; it scales the row up.
    SpringAnimation drag;
    // False until syncRows() has given the row a first position. That first position is set
    // outright, so a new row does not slide in from 0.
    bool placed = false;
};

// Rectangles at rest, in widget coordinates and in the order of the store's lists. Motion, growth
// and drag offset come on top when painting.
struct CenterContentView::Layout
{
    double s = 1;
    double rowHeight = 0;
    QList<QRectF> rows;
    QRectF switcher;
};

// What the status layer shows, kept as text so a leaving case can fade out after the store
// has moved on.
struct CenterContentView::StatusText
{
    // Starts as Nothing, so the first real status counts as a change in syncStatus().
    Status status = Status::Nothing;
    QString title;    // group name, list name or hovered name
    QString backText; // the back capsule's text
    bool emptyHint = false;
};

// The state may be null, and the methods that read it check for that or rely on a caller's check.
// The hover model is used unchecked and must exist.
CenterContentView::CenterContentView(AppState *state, HoverModel *hoverModel, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_hoverModel(hoverModel)
    , m_shownStatus(std::make_unique<StatusText>())
    , m_leavingStatus(std::make_unique<StatusText>())
    , m_statusFade(new EasedValue(1, this))
    , m_switcherPresence(new EasedValue(0, this))
    , m_backGrow(new EasedValue(0, this))
{
    m_dotDragOffset = new SpringAnimation(this);
    setObjectName(QStringLiteral("CenterContentView"));
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    for (EasedValue *v : {m_statusFade, m_switcherPresence, m_backGrow})
        connect(v, &EasedValue::valueChanged, this, qOverload<>(&QWidget::update));
    m_dotDragOffset->setTolerance(0.05);
    connect(m_dotDragOffset, &SpringAnimation::valueChanged, this, qOverload<>(&QWidget::update));

    // Rows before status: the rows take their new places first, then the status decides whether
    // the switcher is shown at all.
    auto refresh = [this] {
        syncRows(true);
        syncStatus();
        update();
    };
    if (m_state) {
        connect(m_state, &AppState::listsChanged, this, refresh);
        connect(m_state, &AppState::activeListIndexChanged, this, refresh);
        connect(m_state, &AppState::openSubListIDChanged, this, refresh);
        // A popup left on the desktop after the panel went would float there on its own.
        connect(m_state, &AppState::wrenhollowLauncherWillHide, this, [this] {
            if (m_rowMenu)
                m_rowMenu->close();
            // Besides closing the popover, this lifts the hold on the launcher's auto-dismiss that
            // came with it.
            setColorListID(std::nullopt);
            cancelRowDrag();
        });
    }
    connect(m_hoverModel, &HoverModel::nameChanged, this, [this] { syncStatus(); });
    syncStatus();
    // syncStatus() has just started fades from zero. Setting the end values here makes the view
    // appear complete the first time it is drawn.
    m_statusFade->setValue(1);
    m_switcherPresence->setValue(showsSwitcher() ? 1 : 0);
}

CenterContentView::~CenterContentView()
{
    // The popups go first, so nothing they report on closing reaches a half-destroyed view.
    for (QWidget *popup : std::initializer_list<QWidget *>{m_rowMenu, m_renameAlert, m_colorPopover}) {
        if (popup) {
            popup->disconnect(this);
            delete popup;
        }
    }
    // A remembered list id means auto-dismiss is still suspended. The popover was disconnected
    // above, so its closing no longer lifts that, and it has to be done here.
    if (m_colorListID) {
        if (LauncherHost *host = LauncherHost::shared())
            host->setSuspendAutoDismiss(false);
    }
    // The map holds plain pointers, so the rows are freed by hand here and in syncRows().
    qDeleteAll(m_rows);
}

double CenterContentView::scale() const { return launcherScale(); }

// Takes the ring's current geometry and drag state. The old values are compared before they are
// overwritten, because a resize and the start of a drag each need their own treatment below.
void CenterContentView::setInputs(double holeDiameter, bool isDragging, bool hoverAtCenter)
{
    // The ring passes these at every step of a drag; the same values change nothing.
    if (holeDiameter == m_holeDiameter && isDragging == m_isDragging && hoverAtCenter == m_hoverAtCenter)
        return;
    const bool resized = holeDiameter != m_holeDiameter;
    const bool dragBegins = isDragging && !m_isDragging;
    m_holeDiameter = holeDiameter;
    m_isDragging = isDragging;
    m_hoverAtCenter = hoverAtCenter;
    // With a new hole size the rows jump to their places; otherwise they glide there.
    syncRows(!resized);
    syncStatus();
    if (dragBegins) {
        // Nothing of the centre lingers under the dragged icon: it goes at once, and fades
        // back in when the drag ends.
        m_statusFade->setValue(1);
        m_switcherPresence->setValue(0);
    }
    update();
}

// The order of the checks is the priority. A hovered name wins over a title or group header, but
// not during a ring drag, which blanks the layer. With two or more lists and no open group the
// answer is Nothing, because the switcher stands there instead.
CenterContentView::Status CenterContentView::status() const
{
    // What counts is whether a name is present, not its text.
    if (m_hoverAtCenter && !m_isDragging && m_hoverModel->name())
        return Status::HoverBubble;
    if (m_isDragging)
        return Status::Nothing;
    if (!m_state)
        return Status::SingleTitle;
    if (m_state->openSubListID())
        return Status::GroupHeader;
    if (m_state->lists().size() <= 1)
        return Status::SingleTitle;
    return Status::Nothing;
}

// m_isDragging is the ring's icon drag; dragging a row inside the switcher does not hide it.
bool CenterContentView::showsSwitcher() const
{
    return m_state && m_state->lists().size() >= 2 && !m_isDragging && !m_state->openSubListID();
}

// The GroupHeader case reads m_state unchecked. That holds because status() returns it only after
// testing the state, so pass a status that came from there.
CenterContentView::StatusText CenterContentView::currentStatusText(Status status) const
{
    StatusText t;
    t.status = status;
    switch (status) {
    case Status::HoverBubble:
        t.title = m_hoverModel->name().value_or(QString());
        break;
    case Status::GroupHeader:
        if (const auto group = m_state->openSubList())
            t.title = group->name;
        // The back capsule carries the name of the list the group sits in, and the general word
        // for going back when there are no lists.
        t.backText = m_state->lists().isEmpty() ? L::back() : m_state->lists().at(m_state->safeIndex()).name;
        t.emptyHint = m_state->currentItems().isEmpty();
        break;
    case Status::SingleTitle:
        if (m_state && !m_state->lists().isEmpty())
            t.title = m_state->lists().at(m_state->safeIndex()).name;
        break;
    case Status::Nothing:
        break;
    }
    return t;
}

// Compares the status now due with the one shown. A different status moves the old text to the
// leaving slot and fades the new one in; the same status with new text, such as one hovered name
// after another, is replaced in place without a fade.
void CenterContentView::syncStatus()
{
    const Status now = status();
    StatusText text = currentStatusText(now);
    if (now != m_shownStatus->status) {
        *m_leavingStatus = *m_shownStatus;
        *m_shownStatus = text;
        // The fade starts at 0, where the leaving text is still at full strength and the new one
        // invisible. It takes 0.15 s when a hover bubble comes or goes, and 0.2 s otherwise.
        m_statusFade->setValue(0);
        m_statusFade->animateTo(1, now == Status::HoverBubble || m_leavingStatus->status == Status::HoverBubble ? 0.15 : fadeSeconds,
                                Easing::easeInOut());
    } else {
        *m_shownStatus = text;
    }
    // Without a header there is no capsule under the pointer, so its growth must not carry over to
    // the next header.
    if (now != Status::GroupHeader)
        setBackHovered(false);
    m_switcherPresence->animateTo(showsSwitcher() ? 1 : 0, fadeSeconds, Easing::easeInOut());
    update();
}

// Computed on first use after an invalidation and then kept. The same object is refilled, so a
// reference held across an invalidation shows the new numbers after the next call.
const CenterContentView::Layout &CenterContentView::layout() const
{
    if (!m_layout)
        m_layout = std::make_unique<Layout>();
    if (!m_layoutValid) {
        *m_layout = computeLayout();
        m_layoutValid = true;
    }
    return *m_layout;
}

// Measures the names, then stacks the rows around the widget's centre. With scale 1, a hole of 200
// and three rows 23 high, the capsule is at most 124 wide, a row at most 100, the stack is 3 * 23
// + 2 * 7 = 83 high and the capsule 99. Without a state the result is empty with row height 0.
CenterContentView::Layout CenterContentView::computeLayout() const
{
    Layout l;
    l.s = scale();
    const double s = l.s;
    if (!m_state)
        return l;
    const QList<AppList> &lists = m_state->lists();
    const int active = m_state->activeListIndex();
    const double maxWidth = 0.62 * m_holeDiameter;
    // Can reach zero for a tiny hole, but not below, so no row gets a negative width.
    const double maxRowWidth = std::max(0.0, maxWidth - 2 * 12 * s);
    double stackWidth = 0;
    QList<QSizeF> sizes;
    for (int i = 0; i < lists.size(); ++i) {
        // Hover weight is ignored during a row drag, as it is in paintSwitcher().
        const bool hovered = m_hoveredListID == lists[i].id && !m_draggingListID;
        // The weight changes the width of the name. paintRow chooses it by the same rule; if the
        // two differ, the text no longer fits its row.
        const QFont f = rowFont(s, i == active ? QFont::DemiBold : hovered ? QFont::Medium : QFont::Normal);
        const QFontMetricsF fm(f);
        const QSizeF size(std::min(fm.horizontalAdvance(ElidedName::head(lists[i].name)) + 2 * 10 * s, maxRowWidth),
                          fm.height() + 2 * 4 * s);
        // The tallest row sets the height for all, which keeps the distance from row to row
        // constant, as dragging needs.
        l.rowHeight = std::max(l.rowHeight, size.height());
        stackWidth = std::max(stackWidth, size.width());
        sizes << size;
    }
    const int n = int(lists.size());
    const double gap = 7 * s;
    const double stackHeight = n * l.rowHeight + std::max(0, n - 1) * gap;
    const QPointF c(width() / 2.0, height() / 2.0);
    const double w = std::min(stackWidth + 2 * 12 * s, maxWidth);
    const double h = stackHeight + 2 * 8 * s;
    l.switcher = QRectF(c.x() - w / 2, c.y() - h / 2, w, h);
    double y = l.switcher.top() + 8 * s;
    for (const QSizeF &size : sizes) {
        // Centres the row in its slot, since a lighter or bolder font may be a little lower than
        // the tallest one.
        l.rows << QRectF(c.x() - size.width() / 2, y + (l.rowHeight - size.height()) / 2, size.width(), size.height());
        y += l.rowHeight + gap;
    }
    return l;
}

// Once rows are placed, this is the height stored by the last syncRows().
double CenterContentView::rowHeight() const
{
    // Rows not placed yet would take the height of the layout as it stands.
    return m_rowsPlaced ? m_rowHeight : layout().rowHeight;
}

// Distance between the tops of neighbouring rows, used to turn a drag distance into places. The
// gap has to match the one in computeLayout(): at scale 1 a row of 23 gives 30. The fixed value
// serves when there are no rows to measure.
double CenterContentView::rowPitch() const
{
    const double s = scale();
    const double height = rowHeight();
    return height > 0 ? height + 7 * s : 33 * s;
}

// An index outside the list gives an empty rectangle.
QRectF CenterContentView::rowRect(int index) const
{
    const Layout &l = layout();
    return index >= 0 && index < l.rows.size() ? l.rows[index] : QRectF();
}

QRectF CenterContentView::switcherRect() const { return layout().switcher; }

// Tests the places at rest, not the moving positions, and the gaps between rows belong to no row.
// A switcher that is fading out already answers -1, so it takes no more clicks.
int CenterContentView::rowAt(QPointF pos) const
{
    if (!showsSwitcher())
        return -1;
    const Layout &l = layout();
    for (int i = 0; i < l.rows.size(); ++i) {
        if (l.rows[i].contains(pos))
            return i;
    }
    return -1;
}

// Creates the row on first use. Rows live on the heap, so the reference stays good while the map
// grows, until syncRows() drops a list that has gone.
CenterContentView::Row &CenterContentView::rowState(const QUuid &id)
{
    Row *&row = m_rows[id];
    if (!row)
        row = new Row(this);
    return *row;
}

// Does its work once. The flag is set before the call because syncRows() returns early while it is
// false, and the rows are put in place without motion.
void CenterContentView::placeRows()
{
    if (std::exchange(m_rowsPlaced, true))
        return;
    syncRows(false);
}

// Brings the rows in line with the store: moves them to their laid out places, updates the active
// mark and drops rows whose list is gone. With animate false the positions are set at once.
void CenterContentView::syncRows(bool animate)
{
    // Comes before the early return, so that even an unplaced view measures afresh next time.
    invalidateLayout();
    if (!m_state || !m_rowsPlaced)
        return;
    const Layout &l = layout();
    m_rowHeight = l.rowHeight;
    const QList<AppList> &lists = m_state->lists();
    const int active = m_state->activeListIndex();
    QSet<QUuid> seen;
    for (int i = 0; i < lists.size(); ++i) {
        const QUuid id = lists[i].id;
        seen.insert(id);
        Row &row = rowState(id);
        const bool dragged = m_draggingListID == id;
        const double y = l.rows[i].top();
        // The dragged row follows the pointer through its offset. Letting its base position spring
        // as well would add a second motion and pull it off the pointer.
        if (!row.placed || !animate || dragged) {
            row.y.setValue(y);
        } else if (row.y.target() != y) {
            // Reached only when the target differs, so repeated syncs do not restart a spring
            // already on its way there.
            row.y.animateTo(y, {0.26, 0.85});
        }
        const double activeTarget = i == active ? 1 : 0;
        // During a row drag the active mark is set at once instead of springing.
        if (!row.placed || m_draggingListID)
            row.active.setValue(activeTarget);
        else if (row.active.target() != activeTarget)
            row.active.animateTo(activeTarget, {0.22, 0.825});
        row.placed = true;
    }
    // Frees the rows of removed lists. erase() hands back the next entry, so the iterator moves on
    // by itself only when nothing was erased.
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (!seen.contains(it.key())) {
            delete it.value();
            it = m_rows.erase(it);
        } else {
            ++it;
        }
    }
    if (m_hoveredListID && !seen.contains(*m_hoveredListID))
        m_hoveredListID.reset();
}

// Starts, moves and ends a row drag: an id lifts that row, the same id again just moves it, and
// nullopt lets go. When the id changes, the former row shrinks back while the new one grows.
void CenterContentView::setRowDrag(std::optional<QUuid> listID, double offset)
{
    if (listID != m_draggingListID) {
        if (m_draggingListID && m_rows.contains(*m_draggingListID))
            m_rows[*m_draggingListID]->drag.animateTo(0, {0.18, 0.825});
        if (listID) {
            rowState(*listID).drag.animateTo(1, {0.18, 0.825});
            // The held row has its own growth, and hover would add to it.
            setHoveredList(std::nullopt);
        }
        m_draggingListID = listID;
        // The layout depends on whether a drag is running, since hover weight is left out during
        // one.
        invalidateLayout();
    }
    m_dotDragOffset->setValue(offset);
    update();
}

// The row left behind fades out while the new one fades in. The former row is looked up first
// because its list may have been removed; the new one is created if needed.
void CenterContentView::setHoveredList(std::optional<QUuid> id)
{
    if (id == m_hoveredListID)
        return;
    invalidateLayout(); // the hovered row's text is heavier
    if (m_hoveredListID && m_rows.contains(*m_hoveredListID))
        m_rows[*m_hoveredListID]->hover.animateTo(0, 0.12, Easing::easeOut());
    m_hoveredListID = id;
    if (id)
        rowState(*id).hover.animateTo(1, 0.12, Easing::easeOut());
    update();
}

void CenterContentView::setBackHovered(bool hovered)
{
    if (hovered == m_backHovered)
        return;
    m_backHovered = hovered;
    m_backGrow->animateTo(hovered ? 1 : 0, 0.12, Easing::easeOut());
}

// ---- the group header's parts -------------------------------------------------------------

namespace {

struct HeaderParts
{
    QRectF title, back, chevron, backText, symbol, hint;
    QFont titleFont, backFont, hintFont;
};

// Places the header's parts from top to bottom around the centre. Both painting and
// backButtonRect() use it, so the capsule takes clicks where it is drawn. At scale 1 with a title
// 27 high, a capsule 23 high and no hint, the total is 58 and the title starts 29 above the
// centre.
HeaderParts headerParts(const QString &title, const QString &backText, bool emptyHint, double s,
                        double holeDiameter, QPointF centre)
{
    HeaderParts h;
    h.titleFont = launcherFont(22 * s, QFont::DemiBold);
    h.backFont = launcherFont(12 * s, QFont::Medium);
    h.hintFont = launcherFont(11 * s);
    // The margin of 36 is not scaled; paintStatus() uses the same one.
    const double maxWidth = std::max(0.0, holeDiameter - 36);
    const QFontMetricsF tf(h.titleFont), bf(h.backFont), hf(h.hintFont);

    const QSizeF titleSize(std::min(tf.horizontalAdvance(ElidedName::head(title)), maxWidth), tf.height());
    const double chevron = 10 * s;
    // Leaves room for the chevron, the gap and the padding, so the capsule never exceeds a width
    // that can hold them. At scale 1 with 164 available, the text gets at most 164 - 10 - 4 - 20 =
    // 130, which makes the capsule 164 again.
    const double backTextWidth = std::min(bf.horizontalAdvance(ElidedName::head(backText)), std::max(0.0, maxWidth - chevron - 4 * s - 20 * s));
    const QSizeF backSize(chevron + 4 * s + backTextWidth + 2 * 10 * s, std::max(bf.height(), chevron) + 2 * 4 * s);
    // The tall rectangle lets the text wrap freely within the width, which tells how high the
    // wrapped hint is.
    const QRectF hintBounds = hf.boundingRect(QRectF(0, 0, maxWidth, 1000), Qt::AlignHCenter | Qt::TextWordWrap,
                                              L::emptyGroup());
    const double symbol = 24 * s * 1.15;
    // Adds up the same gaps that are stepped through below. Change one without the other and the
    // block is no longer centred.
    const double hintHeight = emptyHint ? 12 * s + symbol + 5 * s + hintBounds.height() : 0;

    const double total = titleSize.height() + 8 * s + backSize.height() + (emptyHint ? 8 * s + hintHeight : 0);
    double y = centre.y() - total / 2;
    h.title = QRectF(centre.x() - titleSize.width() / 2, y, titleSize.width(), titleSize.height());
    y += titleSize.height() + 8 * s;
    h.back = QRectF(centre.x() - backSize.width() / 2, y, backSize.width(), backSize.height());
    h.chevron = QRectF(h.back.left() + 10 * s, h.back.center().y() - chevron / 2, chevron, chevron);
    h.backText = QRectF(h.chevron.right() + 4 * s, h.back.top(), backTextWidth, h.back.height());
    y += backSize.height() + 8 * s;
    if (emptyHint) {
        y += 12 * s;
        h.symbol = QRectF(centre.x() - symbol / 2, y, symbol, symbol);
        y += symbol + 5 * s;
        h.hint = QRectF(centre.x() - maxWidth / 2, y, maxWidth, hintBounds.height());
    }
    return h;
}

} // namespace

// The capsule at its resting size, without hover growth. Any other status gives an empty
// rectangle, which contains no point, so callers can test it without asking for the status.
QRectF CenterContentView::backButtonRect() const
{
    if (m_shownStatus->status != Status::GroupHeader)
        return {};
    return headerParts(m_shownStatus->title, m_shownStatus->backText, m_shownStatus->emptyHint, scale(),
                       m_holeDiameter, QPointF(width() / 2.0, height() / 2.0))
        .back;
}

// ---- pointer ------------------------------------------------------------------------------

void CenterContentView::updatePointer(QPointF pos)
{
    // While a row is dragged, the rows it passes do not light up.
    const int row = m_draggingListID ? -1 : rowAt(pos);
    // A row index from rowAt() implies that there is a state and a visible switcher, so the state
    // is read without a check.
    if (row >= 0)
        setHoveredList(m_state->lists().at(row).id);
    else
        setHoveredList(std::nullopt);
    setBackHovered(backButtonRect().contains(pos));
}

// Remembers what was pressed; the action waits for the release. For a row it keeps the index for a
// click and the id for a drag, as the id still names the list once the order changes.
void CenterContentView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = Pressed::None;
    m_rowGesture = false;
    if (event->button() == Qt::LeftButton) {
        const QPointF pos = event->position();
        if (backButtonRect().contains(pos)) {
            m_pressed = Pressed::Back;
        } else if (const int row = rowAt(pos); row >= 0) {
            m_pressed = Pressed::Row;
            m_pressedRow = row;
            m_pressedListID = m_state->lists().at(row).id;
            m_pressPos = pos;
        }
    }
    if (m_pressed == Pressed::None)
        event->ignore(); // the ring behind takes it as a background click
}

// A press on a row becomes a drag when isDrag() accepts the distance, and stays one even if the
// pointer comes back. Until then, and with no row pressed, the move counts as hovering.
void CenterContentView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed == Pressed::Row && (event->buttons() & Qt::LeftButton)) {
        const QPointF translation = event->position() - m_pressPos;
        if (!m_rowGesture && ListRowReorder::isDrag(translation)) {
            m_rowGesture = true;
            // A new drag takes over from one still settling, and counts from where its row
            // stands now, so a row grabbed again at once lands where it is let go.
            ++m_rowDragGeneration;
            // The place where the row started, which rowDragEnded() needs to work out the drop.
            m_dragStartListIndex = m_pressedRow;
            setRowDrag(m_pressedListID, translation.y());
        }
        if (m_rowGesture) {
            rowDragChanged(m_pressedListID, m_pressedRow, translation.y());
            return;
        }
    }
    updatePointer(event->position());
    // Hover is updated here, yet the event still goes on to the parent widget.
    event->ignore();
}

void CenterContentView::mouseReleaseEvent(QMouseEvent *event)
{
    // The press is cleared before the callbacks run, so whatever they set off finds no press
    // pending.
    const Pressed pressed = std::exchange(m_pressed, Pressed::None);
    const QPointF pos = event->position();
    if (pressed == Pressed::None) {
        event->ignore(); // belongs to the ring's background click
        return;
    }
    if (pressed == Pressed::Row && std::exchange(m_rowGesture, false)) {
        rowDragEnded(); // a drag is never a click
        return;
    }
    // A click counts only if the button goes up over the same target it went down on; sliding off
    // cancels it.
    if (pressed == Pressed::Back && backButtonRect().contains(pos)) {
        if (onCloseSubList)
            onCloseSubList();
    } else if (pressed == Pressed::Row && rowAt(pos) == m_pressedRow) {
        // Also for the row that is already active.
        if (onSwitchList)
            onSwitchList(m_pressedRow);
    }
}

// ---- dragging a row -----------------------------------------------------------------------

int CenterContentView::listIndex(const QUuid &id) const
{
    if (!m_state)
        return -1;
    const QList<AppList> &lists = m_state->lists();
    for (int i = 0; i < lists.size(); ++i) {
        if (lists[i].id == id)
            return i;
    }
    return -1;
}

double CenterContentView::dotDragOffset() const { return m_dotDragOffset->value(); }

// Begins the drag if none is running, otherwise moves the held row. A call for some other row than
// the held one is ignored.
void CenterContentView::rowDragChanged(const QUuid &listID, int index, double translation)
{
    if (!m_draggingListID) {
        m_dragStartListIndex = index;
        setRowDrag(listID, translation);
    } else if (*m_draggingListID == listID) {
        m_dotDragOffset->setValue(translation);
        update();
    }
}

void CenterContentView::cancelRowDrag()
{
    // A hidden panel never sees the button go up: such a drag moves nothing, and the row must
    // not stay enlarged for the next show.
    m_pressed = Pressed::None;
    m_rowGesture = false;
    // Makes a settle timer that is still pending do nothing.
    ++m_rowDragGeneration;
    if (m_draggingListID)
        setRowDrag(std::nullopt, 0);
}

// Asks ListRowReorder for the drop, reorders the store if the row moves, then lets the remaining
// offset run to zero. The row stays marked as dragged until the timer fires, so it is painted with
// its offset and above its neighbours while it settles.
void CenterContentView::rowDragEnded()
{
    if (!m_draggingListID || !m_state)
        return;
    const QUuid id = *m_draggingListID;
    const ListRowDrop drop = ListRowReorder::drop(listIndex(id), m_dragStartListIndex, m_dotDragOffset->value(),
                                                  rowPitch(), int(m_state->lists().size()));
    if (drop.moves()) {
        m_state->reorderList(drop.from, drop.target);
        // Laid out at its new place now; keep it where the pointer left it, then settle.
        if (listIndex(id) == drop.target)
            m_dotDragOffset->setValue(drop.offset);
    }
    m_dotDragOffset->animateTo(0, {0.3, 0.85});
    const int generation = ++m_rowDragGeneration;
    QTimer::singleShot(ListRowReorder::settleMs, this, [this, generation] {
        // A newer drag or a cancel has raised the counter, and then this timer must not let go of
        // a row that is held again.
        if (generation == m_rowDragGeneration)
            setRowDrag(std::nullopt, 0);
    });
}

// ---- the row menu and what it opens ---------------------------------------------------------

void CenterContentView::contextMenuEvent(QContextMenuEvent *event)
{
    // No menu opens in the middle of a row drag. A click that hits no row is passed on to the
    // parent.
    const int row = m_rowGesture ? -1 : rowAt(event->pos());
    if (row < 0) {
        event->ignore();
        return;
    }
    openRowMenu(row, event->globalPos());
}

// Builds the menu for one row and shows it without blocking. Colour and delete keep the list's id,
// so they still find it if the order changes while the menu is open; rename keeps the index.
void CenterContentView::openRowMenu(int index, const QPoint &globalPos)
{
    if (m_rowMenu)
        m_rowMenu->close();
    const QList<AppList> &lists = m_state->lists();
    const AppList list = lists.at(index);
    auto *menu = new DestructiveMenu(this);
    menu->setObjectName(QStringLiteral("listRowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);

    // Taken from the menu's own palette, so the symbols match its text.
    const QColor ink = menu->palette().color(QPalette::WindowText);

    QAction *rename = menu->addAction(menuSymbolIcon(QStringLiteral("pencil"), ink), L::renameEllipsis());
    rename->setObjectName(QStringLiteral("renameListAction"));
    connect(rename, &QAction::triggered, this, [this, index] { beginRenameList(index); });

    QAction *colour = menu->addAction(menuSymbolIcon(QStringLiteral("paintpalette"), ink), L::colorEllipsis());
    colour->setObjectName(QStringLiteral("colorListAction"));
    connect(colour, &QAction::triggered, this, [this, id = list.id] { setColorListID(id); });

    // The last remaining list offers no delete entry.
    if (lists.size() >= 2) {
        menu->addSeparator();
        // Only an empty list can go; a group counts as an item whatever it holds.
        const bool empty = list.items.isEmpty();
        QAction *remove = menu->addAction(menuSymbolIcon(QStringLiteral("trash"), empty ? systemRed() : ink),
                                          empty ? L::deleteList() : L::deleteListEmptyFirst());
        remove->setObjectName(QStringLiteral("deleteListAction"));
        // A list with items keeps the entry but greyed out, with a text that says to empty it
        // first.
        remove->setEnabled(empty);
        DestructiveMenu::markDestructive(remove);
        connect(remove, &QAction::triggered, this, [this, id = list.id] { deleteList(id); });
    }
    m_rowMenu = menu;
    menu->popup(globalPos);
}

// Opens the rename dialog for one list. An earlier one is disconnected before it is discarded, so
// its closing cannot end the new rename.
void CenterContentView::beginRenameList(int index)
{
    if (!m_state || index < 0 || index >= m_state->lists().size())
        return;
    if (m_renameAlert) {
        m_renameAlert->disconnect(this);
        m_renameAlert->deleteLater();
    }
    m_renameListText = m_state->lists().at(index).name;
    m_renamingListIndex = index;
    auto *alert = new ListRenameAlert(m_renameListText, this);
    // Keeps a running copy of the typed text, which is what finishRename() reads.
    connect(alert->field(), &QLineEdit::textChanged, this, [this](const QString &text) { m_renameListText = text; });
    connect(alert, &QDialog::finished, this, [this, alert](int result) {
        if (alert != m_renameAlert)
            return;
        finishRename(result == QDialog::Accepted);
        m_renameAlert = nullptr;
        alert->deleteLater();
    });
    m_renameAlert = alert;
    alert->open();
    alert->field()->setFocus();
}

void CenterContentView::finishRename(bool accepted)
{
    // The index remembered when the menu was used; the store ignores one that went stale.
    const std::optional<int> index = std::exchange(m_renamingListIndex, std::nullopt);
    if (!accepted || !index || !m_state)
        return;
    // No accepted name means the list keeps the one it has.
    if (const auto name = ListRenameAlert::acceptedName(m_renameListText))
        m_state->renameList(*index, *name);
}

// Looks the list up again and checks that it is still empty, as either may have changed since the
// menu was built. A missing state shows up as index -1.
void CenterContentView::deleteList(const QUuid &listID)
{
    const int index = listIndex(listID);
    if (index < 0 || !m_state->lists().at(index).items.isEmpty())
        return;
    m_state->removeList(index);
}

// The single way to open, move and close the colour popover; nullopt closes it. Going from one row
// to another leaves the suspension as it is, since it changes only between open and closed.
void CenterContentView::setColorListID(std::optional<QUuid> listID)
{
    if (listID == m_colorListID)
        return;
    // One suspension while a popover is open, however it moves from row to row.
    const bool wasOpen = m_colorListID.has_value();
    m_colorListID = listID;
    if (wasOpen != listID.has_value()) {
        if (LauncherHost *host = LauncherHost::shared())
            host->setSuspendAutoDismiss(listID.has_value());
    }
    if (ListColorPopover *old = m_colorPopover) {
        // The pointer is cleared and the signal cut before closing. Otherwise the closing popover
        // would reset the id that was just set.
        m_colorPopover = nullptr;
        old->disconnect(this);
        old->close();
    }
    if (listID)
        openColorPopover();
}

// Expects m_colorListID to be set already. If the list is gone or the switcher hidden, it clears
// the id again, which also lifts the suspension; with no id left, that call does not come back
// here.
void CenterContentView::openColorPopover()
{
    const int index = m_colorListID ? listIndex(*m_colorListID) : -1;
    if (index < 0 || !showsSwitcher()) {
        setColorListID(std::nullopt); // no row to point at
        return;
    }
    const AppList &list = m_state->lists().at(index);
    // Fixed sizes: the launcher scale does not apply inside the popover.
    auto *swatches = new ListThemeSwatchRow(list.theme, 22, 10,
                                            [this, id = list.id](ListTheme theme) { pickListTheme(id, theme); });
    auto *popover = new ListColorPopover(swatches, this);
    connect(popover, &ListColorPopover::closed, this, [this, popover] {
        if (popover != m_colorPopover)
            return;
        // Cleared first, so setColorListID() does not try to close a popover that has already
        // closed.
        m_colorPopover = nullptr;
        setColorListID(std::nullopt); // closed by a click elsewhere or Escape
    });
    m_colorPopover = popover;
    // Uses the row's place at rest, so the popover does not depend on hover growth or a spring
    // still moving.
    const QRectF row = rowRect(index);
    popover->popUp(QRect(mapToGlobal(row.topLeft().toPoint()), row.size().toSize()));
}

// The list may have gone while the popover was open; then nothing is set, but the popover closes
// all the same.
void CenterContentView::pickListTheme(const QUuid &listID, ListTheme theme)
{
    if (const int index = listIndex(listID); index >= 0)
        m_state->setTheme(theme, index); // also the theme it already has
    setColorListID(std::nullopt);
}

void CenterContentView::resizeEvent(QResizeEvent *)
{
    // The layout is centred on the widget, so a new size makes the cached rectangles stale.
    invalidateLayout();
}

void CenterContentView::leaveEvent(QEvent *)
{
    setHoveredList(std::nullopt);
    setBackHovered(false);
}

// ---- painting -----------------------------------------------------------------------------

void CenterContentView::paintEvent(QPaintEvent *)
{
    placeRows(); // drawn off screen before it was ever shown
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Kept as a picture: the ring repaints beneath the centre far more often (a drag, hover
    // growth, the list's tiles coming in) than the centre itself changes.
    m_picture.draw(p, size(), paintKey(), [this](QPainter &q) {
        const double presence = m_switcherPresence->value();
        // The same limit as in paintKey(): below it the rows are neither drawn nor part of the
        // key.
        if (presence > 0.001)
            paintSwitcher(q, layout(), presence);
        const double fade = std::clamp(m_statusFade->value(), 0.0, 1.0);
        // The two texts cross over with opacities that add up to 1: at a fade of 0.25 the leaving
        // one has 0.75 and the new one 0.25. The new one is painted on top.
        if (fade < 1)
            paintStatus(q, *m_leavingStatus, 1 - fade);
        paintStatus(q, *m_shownStatus, fade);
    });
}

// Whatever a paint method starts to read has to be added here too, or the stored picture stays on
// screen after the value changes.
quint64 CenterContentView::paintKey() const
{
    // Everything paintSwitcher() and paintStatus() read.
    LayerKey key;
    key << scale() << m_holeDiameter << m_switcherPresence->value() << m_statusFade->value()
        << m_backGrow->value() << m_dotDragOffset->value() << L::emptyGroup();
    for (const StatusText *t : {m_shownStatus.get(), m_leavingStatus.get()})
        key << int(t->status) << t->title << t->backText << t->emptyHint;
    // No hover and no drag are written as null ids, so these two fields are always present in the
    // key.
    key << m_hoveredListID.value_or(QUuid()).toRfc4122() << m_draggingListID.value_or(QUuid()).toRfc4122();
    if (m_state && m_switcherPresence->value() > 0.001) {
        const Layout &l = layout();
        key << l.s << l.switcher.x() << l.switcher.y() << l.switcher.width() << l.switcher.height();
        for (const QRectF &r : l.rows)
            key << r.x() << r.y() << r.width() << r.height();
        key << m_state->activeListIndex();
        for (const AppList &list : m_state->lists()) {
            key << list.id.toRfc4122() << list.name << list.theme.rawValue();
            // value() does not insert, so building the key creates no rows; a list without a row
            // yet simply adds no motion values.
            if (const Row *row = m_rows.value(list.id))
                key << row->y.value() << row->hover.value() << row->active.value() << row->drag.value();
        }
    }
    return key.value();
}

// Paints the capsule, then the rows with their motion applied to the layout's rectangles.
void CenterContentView::paintSwitcher(QPainter &p, const Layout &l, double opacity)
{
    if (!m_state || l.rows.isEmpty())
        return;
    const double s = l.s;
    p.save();
    p.setOpacity(opacity);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(0, 0, 0, 0.3));
    capsule(p, l.switcher);
    p.setBrush(ultraThinMaterial(0.5));
    capsule(p, l.switcher);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(white(0.14), 1.2));
    // Moved inwards by half the pen width of 1.2, so the line stays within the filled shape.
    capsule(p, l.switcher.adjusted(0.6, 0.6, -0.6, -0.6));

    const QList<AppList> &lists = m_state->lists();
    const int active = m_state->activeListIndex();
    auto paintRow = [&](int i) {
        const AppList &list = lists[i];
        Row &row = rowState(list.id);
        const bool dragged = m_draggingListID == list.id;
        const bool hovered = m_hoveredListID == list.id && !dragged && !m_draggingListID;
        const QRectF rest = l.rows[i];
        QRectF r = rest;
        // Width and x come from the layout, the height on screen from the spring. A row settled at
        // 50 and dragged by 12 is drawn at 62.
        r.moveTop(row.y.value() + (dragged ? m_dotDragOffset->value() : 0));
        const double hover = row.hover.value();
        const double activeAmount = std::clamp(row.active.value(), 0.0, 1.0);
        // Hover growth gives way as the row is lifted, so the two do not add up: hover alone gives
        // 1.08, a full lift 1.18, and both with the lift half way 1 + 0.04 + 0.09 = 1.13.
        const double grow = 1 + 0.08 * hover * (1 - std::clamp(row.drag.value(), 0.0, 1.0)) + 0.18 * row.drag.value();
        const QColor accent = LauncherPalette{true}.accent(list.theme);

        p.save();
        // Moving the centre to the origin and back makes the row grow evenly from its middle.
        p.translate(r.center());
        p.scale(grow, grow);
        p.translate(-r.center());
        if (hover > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(withAlpha(accent, 0.22 * hover));
            capsule(p, r);
        }
        const QFont font = rowFont(s, i == active ? QFont::DemiBold : hovered ? QFont::Medium : QFont::Normal);
        const QRectF textRect = r.adjusted(10 * s, 0, -10 * s, 0);
        // The text area is about as wide as the measured name, so the extra half pixel keeps
        // rounding from cutting a name that fits.
        const QString text = ElidedName::oneLine(list.name, QFontMetricsF(font), textRect.width() + 0.5);
        if (activeAmount > 0.01)
            SoftShadow::paintTextGlow(p, textRect, Qt::AlignCenter, text, font,
                                      withAlpha(list.theme.primary(), 0.7 * activeAmount), 6 * s);
        p.setFont(font);
        // Hover takes the white from 0.45 to full opacity, and the active amount then blends it
        // into the list's accent colour.
        p.setPen(mix(white(0.45 + 0.55 * hover), accent, activeAmount));
        p.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text);
        p.restore();
    };
    int draggedIndex = -1;
    // The second bound keeps the loop within the rectangles passed in.
    for (int i = 0; i < lists.size() && i < l.rows.size(); ++i) {
        if (m_draggingListID == lists[i].id)
            draggedIndex = i;
        else
            paintRow(i);
    }
    if (draggedIndex >= 0)
        paintRow(draggedIndex); // passes over its neighbours
    p.restore();
}

// Draws one status text at the given opacity; paintEvent() uses it for both the shown and the
// leaving text.
void CenterContentView::paintStatus(QPainter &p, const StatusText &t, double opacity)
{
    if (opacity <= 0.001 || t.status == Status::Nothing)
        return;
    const double s = scale();
    const QPointF c(width() / 2.0, height() / 2.0);
    const double maxWidth = std::max(0.0, m_holeDiameter - 36);
    p.save();
    p.setOpacity(opacity);
    switch (t.status) {
    case Status::HoverBubble: {
        const QFont font = launcherFont(24 * s, QFont::DemiBold);
        const QFontMetricsF fm(font);
        // Takes off the bubble's padding of 24 on both sides. At scale 1 a hole of 300 leaves 264,
        // and 216 of that for the text.
        const double innerMax = std::max(0.0, maxWidth - 48 * s);
        // At most two lines, the second cut with "…" when the name runs on.
        const QString title = ElidedName::lines(t.title, font, innerMax, 2);
        QRectF text = fm.boundingRect(QRectF(0, 0, innerMax, fm.lineSpacing() * 2 + 1),
                                      Qt::AlignCenter | Qt::TextWordWrap, title);
        // Two lines are the upper limit for the bubble's height, even if the measured bounds come
        // out larger.
        text.setHeight(std::min(text.height(), fm.lineSpacing() * 2));
        // Built from the measured text, so a short name gets a small bubble; drawText below takes
        // off the same padding again.
        const QRectF bubble(c.x() - text.width() / 2 - 24 * s, c.y() - text.height() / 2 - 12 * s,
                            text.width() + 48 * s, text.height() + 24 * s);
        SoftShadow::paintRoundedRect(p, bubble, std::min(bubble.height(), bubble.width()) / 2,
                                     QColor::fromRgbF(0, 0, 0, 0.35), 12, QPointF(0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(ultraThinMaterial());
        capsule(p, bubble);
        p.setBrush(white(0.08));
        capsule(p, bubble);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(white(0.18), 0.8));
        capsule(p, bubble.adjusted(0.4, 0.4, -0.4, -0.4));
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(bubble.adjusted(24 * s, 12 * s, -24 * s, -12 * s), Qt::AlignCenter | Qt::TextWordWrap, title);
        break;
    }
    case Status::GroupHeader: {
        const HeaderParts h = headerParts(t.title, t.backText, t.emptyHint, s, m_holeDiameter, c);
        p.setFont(h.titleFont);
        p.setPen(white(0.9));
        p.drawText(h.title, Qt::AlignCenter | Qt::TextSingleLine,
                   ElidedName::oneLine(t.title, QFontMetricsF(h.titleFont), h.title.width() + 0.5));

        // Compares addresses, so t must be the member itself and not a copy. A header that is
        // fading out stays at rest even when the capsule of the shown one grows.
        const bool live = &t == m_shownStatus.get();
        const double grow = live ? m_backGrow->value() : 0;
        p.save();
        p.translate(h.back.center());
        p.scale(1 + 0.06 * grow, 1 + 0.06 * grow);
        p.translate(-h.back.center());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(0, 0, 0, 0.25));
        capsule(p, h.back);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(white(0.14), 1));
        capsule(p, h.back.adjusted(0.5, 0.5, -0.5, -0.5));
        // Hover brings the chevron and label from 0.55 to full opacity, in step with the growth of
        // up to 6 percent.
        const QColor label = white(0.55 + 0.45 * grow);
        RingSymbols::paint(p, QStringLiteral("chevron.left"), h.chevron, label, 1.3);
        p.setFont(h.backFont);
        p.setPen(label);
        p.drawText(h.backText, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   ElidedName::oneLine(t.backText, QFontMetricsF(h.backFont), h.backText.width() + 0.5));
        p.restore();

        if (t.emptyHint) {
            RingSymbols::paint(p, QStringLiteral("plus.circle"), h.symbol, white(0.45));
            p.setFont(h.hintFont);
            p.setPen(white(0.5));
            p.drawText(h.hint, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, L::emptyGroup());
        }
        break;
    }
    case Status::SingleTitle: {
        const QFont font = launcherFont(22 * s, QFont::DemiBold);
        const QFontMetricsF fm(font);
        p.setFont(font);
        p.setPen(white(0.85));
        // Spans the full width allowed, not the measured name, so cutting a long title needs no
        // rounding allowance here.
        const QRectF r(c.x() - maxWidth / 2, c.y() - fm.height() / 2, maxWidth, fm.height());
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, ElidedName::oneLine(t.title, fm, maxWidth));
        break;
    }
    case Status::Nothing:
        break;
    }
    p.restore();
}
