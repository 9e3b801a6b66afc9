/*
 * Builds the manage panel's widgets once and then keeps them in step with the store. Store signals
 * lead to refresh, which asks ManagePanelRules for each caption, tooltip and state, updates the
 * form and fits the height last. Clicks go the other way, through the panel's ManagePanelState or
 * the launcher host. The inline form is the exception to building once: its widgets are made anew
 * for each opening and deleted after it has faded out. Fades run beside the state, so their end
 * callbacks check the state again before hiding anything.
 */
#include "launcher/manage/ManagePanelView.h"

#include "l10n/L10n.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/look/Easing.h"
#include "launcher/look/ElidedName.h"
#include "launcher/look/LauncherFont.h"
#include "launcher/LauncherHost.h"
#include "launcher/look/LauncherMaterial.h"
#include "launcher/look/ListThemeSwatchRow.h"
#include "launcher/manage/ManageAddButton.h"
#include "launcher/manage/ManageCloseButton.h"
#include "launcher/manage/ManageFormBox.h"
#include "launcher/manage/ManageFormField.h"
#include "launcher/manage/ManagePanelRules.h"
#include "launcher/look/ManageSymbols.h"
#include "launcher/manage/NewListButton.h"
#include "launcher/look/PanelLayerShape.h"
#include "launcher/manage/RingFullNotice.h"
#include "launcher/ring/RingRoundButton.h"
#include "launcher/look/SwatchDot.h"
#include "launcher/look/SystemRed.h"
#include "launcher/look/ThemeColourButton.h"
#include "launcher/look/WrenhollowButtonStyle.h"
#include "launcher/look/WrenhollowDestructiveButtonStyle.h"
#include "model/AppState.h"
#include "model/ColorFromHex.h"
#include "model/FolderTintPreset.h"

#include <QGraphicsOpacityEffect>
#include <QLoggingCategory>
#include <QHBoxLayout>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// When the panel and its form have finished appearing or going, for tests and bug reports;
// off unless QT_LOGGING_RULES asks for "wrenhollow.manage.debug=true".
Q_LOGGING_CATEGORY(lcManage, "wrenhollow.manage", QtInfoMsg)

constexpr double formSeconds = 0.15;

// Fades a row in or out with the panel's 0.15 s ease-out; `after` runs once the fade ends.
void fade(QWidget *widget, bool in, std::function<void()> after = {})
{
    // The effect belongs to the widget and the animation to the effect, so replacing the effect
    // takes the old animation with it and its end callback does not fire.
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(in ? 0.0 : 1.0);
    widget->setGraphicsEffect(effect); // replaces, and so stops, a fade still running
    auto *animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(Easing::msecs(formSeconds));
    animation->setEasingCurve(Easing::easeOut());
    animation->setStartValue(in ? 0.0 : 1.0);
    animation->setEndValue(in ? 1.0 : 0.0);
    QObject::connect(animation, &QAbstractAnimation::finished, widget, [widget, effect, after = std::move(after)] {
        // The effect owns the animation that is finishing: let it go once the signal is done.
        QMetaObject::invokeMethod(
            widget,
            [widget, effect, after] {
                // The call was queued, so another fade or a reset may have come in between. Then
                // the effect is no longer this one, and `after` must not hide a row that has just
                // been opened again.
                if (widget->graphicsEffect() != effect)
                    return;
                widget->setGraphicsEffect(nullptr);
                if (after)
                    after();
            },
            Qt::QueuedConnection);
    });
    // Shown only after the effect stands at opacity 0, so the row does not flash up at full
    // strength first.
    if (in)
        widget->show();
    animation->start();
}

void clearLayout(QLayout *layout)
{
    // takeAt hands over ownership of the item, so each one is deleted here. For a nested row such
    // as the form's buttons, the inner call deletes the widgets and the last line deletes the
    // emptied layout itself. Widgets go at once, not later, so this must not run from a signal of
    // a widget inside the layout.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            delete w;
        if (QLayout *inner = item->layout())
            clearLayout(inner);
        delete item;
    }
}

QIcon trashIcon()
{
    QIcon icon;
    // The disabled state gets its own paler picture; with only a normal one, Qt would derive the
    // disabled look itself.
    const std::pair<QIcon::Mode, double> modes[] = {{QIcon::Normal, 0.85}, {QIcon::Disabled, 0.35}};
    for (const auto &[mode, alpha] : modes) {
        // 28 device pixels at a ratio of 2 give a 14 px icon, which matches the box painted into
        // and the button's icon size.
        QPixmap pixmap(QSize(28, 28));
        pixmap.setDevicePixelRatio(2);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        ManageSymbols::paint(p, QStringLiteral("trash"), QRectF(0, 0, 14, 14), systemRed(alpha), 1.1);
        // Painting has to end before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pixmap, mode);
    }
    return icon;
}

// Object names by position, in the order of ManagePanelRules::addButtons; a button added there
// needs a name here too, or the constructor reads past the end.
const char *addButtonNames[] = {"addApp", "addFolder", "addFile", "addLink", "addGroup"};

} // namespace

ManagePanelView::ManagePanelView(AppState *state, double width, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_width(width)
    , m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("managePanel"));
    // The ring beneath must not see the pointer over the panel: no hover, press or drag of
    // a tile hidden under it.
    setAttribute(Qt::WA_NoMousePropagation);
    // Only a starting size: the refresh at the end of the constructor sets the real height.
    resize(int(m_width), 300);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(14, 10, 14, 14);
    root->setSpacing(8);
    // The layout must not force a minimum size on the panel, because fitToContent may make it
    // lower than its content wants when the ring is low.
    root->setSizeConstraint(QLayout::SetNoConstraint);

    // Header: the close button at the trailing edge.
    auto *header = new QHBoxLayout;
    header->addStretch(1);
    m_closeButton = new ManageCloseButton(this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    connect(m_closeButton, &QAbstractButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    header->addWidget(m_closeButton);
    root->addLayout(header);

    // What to add, and where it goes.
    auto *addBlock = new QVBoxLayout;
    addBlock->setSpacing(5);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("contextLabel"));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setFont(launcherFont(11, QFont::Medium));
    QPalette captionPalette = m_caption->palette();
    captionPalette.setColor(QPalette::WindowText, withAlpha(Qt::white, 0.55));
    m_caption->setPalette(captionPalette);
    // The text's own width is ignored, so a long list name cannot widen the panel; refresh elides
    // it to fit.
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    addBlock->addWidget(m_caption);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(5);
    const QList<ManagePanelRules::AddButton> buttons = ManagePanelRules::addButtons(*m_state);
    for (int i = 0; i < buttons.size(); ++i) {
        auto *button = new ManageAddButton(buttons[i].symbol, buttons[i].caption, this);
        button->setObjectName(QLatin1String(addButtonNames[i]));
        // Only the position is captured. addClicked looks the button up in the rules again, so it
        // acts on the store as it is at the click.
        connect(button, &QAbstractButton::clicked, this, [this, i] { addClicked(i); });
        buttonRow->addWidget(button, 1);
        m_addButtons.append(button);
    }
    addBlock->addLayout(buttonRow);

    m_ringFull = new RingFullNotice(this);
    m_ringFull->setObjectName(QStringLiteral("ringFullNotice"));
    connect(m_ringFull, &QAbstractButton::clicked, this, [this] {
        // Goes through the view's openForm instead of the state's, because the form's widgets have
        // to be built and faded in as well.
        if (ManagePanelRules::canAddSub(*m_state))
            openForm(ManagePanelState::FormKind::sub);
    });
    addBlock->addWidget(m_ringFull);
    root->addLayout(addBlock);

    auto *divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette dividerPalette = divider->palette();
    dividerPalette.setColor(QPalette::Window, withAlpha(Qt::white, 0.15));
    divider->setPalette(dividerPalette);
    root->addWidget(divider);

    // The current list: its colour, a new list, deleting it.
    auto *listRow = new QHBoxLayout;
    listRow->setSpacing(8);
    m_themeButton = new ThemeColourButton(this);
    m_themeButton->setObjectName(QStringLiteral("themeButton"));
    connect(m_themeButton, &QAbstractButton::clicked, this, [this] { setColorPicker(!m_ui.showColorPicker); });
    listRow->addWidget(m_themeButton, 0, Qt::AlignVCenter);
    m_newListButton = new NewListButton(this);
    m_newListButton->setObjectName(QStringLiteral("newListButton"));
    connect(m_newListButton, &QAbstractButton::clicked, this, [this] { openForm(ManagePanelState::FormKind::list); });
    listRow->addWidget(m_newListButton, 0, Qt::AlignVCenter);
    listRow->addStretch(1);
    m_deleteButton = new QPushButton(this);
    m_deleteButton->setObjectName(QStringLiteral("deleteListButton"));
    m_deleteButton->setFocusPolicy(Qt::NoFocus);
    m_deleteButton->setIcon(trashIcon());
    m_deleteButton->setIconSize(QSize(14, 14));
    connect(m_deleteButton, &QAbstractButton::clicked, this, [this] { m_ui.deleteCurrentList(*m_state); });
    listRow->addWidget(m_deleteButton, 0, Qt::AlignVCenter);
    root->addLayout(listRow);

    // The current list's theme swatches, shown from the colour button.
    m_pickerBox = new QWidget(this);
    auto *pickerLayout = new QHBoxLayout(m_pickerBox);
    pickerLayout->setContentsMargins(0, 2, 0, 0);
    // The callback changes the store first and then closes the row through setColorPicker, which
    // runs the fade that the state alone knows nothing about.
    m_picker = new ListThemeSwatchRow(m_state->currentTheme(), 22, 10, [this](ListTheme theme) {
        m_ui.pickTheme(*m_state, theme);
        setColorPicker(false);
    });
    m_picker->setObjectName(QStringLiteral("themeSwatchRow"));
    pickerLayout->addWidget(m_picker);
    pickerLayout->addStretch(1);
    m_pickerBox->hide();
    root->addWidget(m_pickerBox);

    // The open inline form.
    m_formBox = new ManageFormBox(this);
    m_formBox->setObjectName(QStringLiteral("formBox"));
    m_formLayout = new QVBoxLayout(m_formBox);
    m_formLayout->setContentsMargins(10, 10, 10, 10);
    m_formLayout->setSpacing(8);
    m_formBox->hide();
    root->addWidget(m_formBox);

    // Three signals, one handler: refresh reads everything afresh, so it does not matter which of
    // them comes first or whether several come for one change.
    connect(m_state, &AppState::listsChanged, this, &ManagePanelView::refresh);
    connect(m_state, &AppState::activeListIndexChanged, this, &ManagePanelView::refresh);
    connect(m_state, &AppState::openSubListIDChanged, this, &ManagePanelView::refresh);
    refresh();
}

void ManagePanelView::install(CircularLauncherView *view, AppState *state)
{
    // The view calls this when it wants a panel. The lambda keeps plain pointers to the view and
    // the store, so both must still exist whenever it runs.
    view->setManagePanelFactory([view, state]() -> QWidget * {
        auto *panel = new ManagePanelView(state, CircularLauncherView::managePanelWidth,
                                          [view] { view->managePanelClosed(); });
        // The panel is the receiver of both connections, so they end with it and cannot reach a
        // deleted panel.
        connect(view, &CircularLauncherView::manageSettled, panel,
                [](bool shown) { qCDebug(lcManage) << (shown ? "shown" : "hidden"); });
        // The ring's own handler runs first, so showManage already tells whether the mode
        // opened. A panel made by that very click is fresh already.
        connect(view->manageButton(), &QAbstractButton::clicked, panel, [view, panel] {
            if (view->showManage())
                panel->reset();
        });
        return panel;
    });
}

void ManagePanelView::reset()
{
    // The state is replaced first, so that refresh at the end sees no open form and no open
    // picker.
    m_ui = ManagePanelState{};
    // Dropping the effect ends a running fade together with its end callback, so the box can be
    // hidden at once without a late callback following.
    m_pickerBox->setGraphicsEffect(nullptr);
    m_pickerBox->hide();
    m_formBox->setGraphicsEffect(nullptr);
    m_formBox->hide();
    clearLayout(m_formLayout);
    m_builtForm = ManagePanelState::FormKind::none;
    refresh();
}

QSize ManagePanelView::sizeHint() const
{
    const int w = int(m_width);
    QLayout *l = layout();
    if (!l)
        return {w, 300};
    // Height depends on width when a child wraps its text, so the layout is asked for the height
    // at the panel's fixed width; otherwise its plain size hint will do.
    return {w, l->hasHeightForWidth() ? l->totalHeightForWidth(w) : l->totalSizeHint().height()};
}

void ManagePanelView::fitToContent()
{
    updateGeometry();
    const int wanted = sizeHint().height();
    QWidget *ring = parentWidget();
    // The ring centres the panel vertically; keep doing that as the content grows and shrinks.
    const int h = ring ? std::min(ring->height(), wanted) : wanted;
    // For a ring 400 px high and content of 260 px, the top is 200 - 130 = 70. Content of 500 px
    // is cut to 400 and starts at 0. Without a parent the panel stays where it is.
    const int top = ring ? int(std::lround(ring->height() / 2.0 - h / 2.0)) : y();
    const QRect target(x(), top, int(m_width), h);
    if (geometry() != target)
        setGeometry(target);
}

void ManagePanelView::refresh()
{
    const AppState &state = *m_state;
    const QList<ManagePanelRules::AddButton> buttons = ManagePanelRules::addButtons(state);
    // Widgets and rules are paired by index; the double bound keeps the loop inside both lists.
    for (int i = 0; i < buttons.size() && i < m_addButtons.size(); ++i) {
        m_addButtons[i]->setCaption(buttons[i].caption);
        m_addButtons[i]->setToolTip(buttons[i].tooltip);
        m_addButtons[i]->setAccessibleName(buttons[i].caption);
        m_addButtons[i]->setEnabled(buttons[i].enabled);
    }
    const QString caption = ManagePanelRules::contextLabel(state);
    // 28 is the layout's left and right margin, 14 px each, so the caption is elided to the width
    // it really has.
    m_caption->setText(ElidedName::oneLine(caption, QFontMetricsF(m_caption->font()), m_width - 28));

    // Rows are shown or hidden before fitToContent at the end, because hidden rows take no height.
    m_ringFull->setVisible(ManagePanelRules::showsRingFull(state));
    m_ringFull->setNotice(ManagePanelRules::ringFullText(state));

    m_themeButton->setVisible(ManagePanelRules::showsThemeButton(state));
    m_themeButton->setColour(state.currentTheme().primary());
    m_themeButton->setToolTip(ManagePanelRules::themeButtonTooltip(state));
    m_themeButton->setAccessibleName(ManagePanelRules::themeButtonTooltip(state));
    m_themeButton->setAccessibleDescription(ManagePanelRules::themeButtonHint(m_ui.showColorPicker));

    m_newListButton->setText(L::newList());
    m_newListButton->setEnabled(ManagePanelRules::canAddList(state));
    m_newListButton->setToolTip(ManagePanelRules::newListTooltip(state));
    m_newListButton->updateGeometry();

    const bool canDelete = ManagePanelRules::canDeleteList(state);
    // The style comes before the size policy because applying it makes the button stretch; the
    // other way round, the fixed size would be lost on each refresh.
    WrenhollowDestructiveButtonStyle{!canDelete}.applyTo(m_deleteButton);
    m_deleteButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // natural size, not stretched
    m_deleteButton->setEnabled(canDelete);
    m_deleteButton->setToolTip(ManagePanelRules::deleteTooltip(state));
    m_deleteButton->setAccessibleName(L::deleteCurrentList());
    m_deleteButton->setVisible(ManagePanelRules::showsDeleteButton(state));

    // The swatches only follow the store while there is a list. When the last one goes, an open
    // row is hidden at once, without a fade.
    if (!state.lists().isEmpty())
        m_picker->setCurrent(state.currentTheme());
    else if (!m_pickerBox->isHidden())
        m_pickerBox->hide();

    // The form is updated before the height is measured, so the panel is fitted to its final
    // content.
    refreshForm();
    fitToContent();
}

void ManagePanelView::setColorPicker(bool open)
{
    // Only opening needs a list; closing always goes through.
    if (open && m_state->lists().isEmpty())
        return;
    m_ui.showColorPicker = open;
    if (open) {
        m_pickerBox->show();
        fade(m_pickerBox, true);
    } else if (!m_pickerBox->isHidden()) {
        // The box keeps its place while it fades. Only when the fade is over is it hidden and the
        // panel made lower, and only if the picker has not been opened again meanwhile.
        fade(m_pickerBox, false, [this] {
            if (!m_ui.showColorPicker) {
                m_pickerBox->hide();
                fitToContent();
            }
        });
    }
    // Updates the colour button's hint, which depends on whether the picker is open, and on
    // opening gives the panel room for the row.
    refresh();
}

void ManagePanelView::addClicked(int index)
{
    const QList<ManagePanelRules::AddButton> buttons = ManagePanelRules::addButtons(*m_state);
    // Checked again although a disabled button sends no clicks: the method relies on the current
    // rules, not on what the widget last showed.
    if (index < 0 || index >= buttons.size() || !buttons[index].enabled)
        return;
    // There may be no host; the three pick actions then do nothing, while the two forms work
    // without one.
    LauncherHost *host = LauncherHost::shared();
    switch (buttons[index].action) {
    case ManagePanelRules::AddAction::pickApp:
        if (host)
            host->launcherPick(LauncherAddKind::app);
        break;
    case ManagePanelRules::AddAction::pickFolder:
        if (host)
            host->launcherPick(LauncherAddKind::folder);
        break;
    case ManagePanelRules::AddAction::pickFile:
        if (host)
            host->launcherPick(LauncherAddKind::file);
        break;
    case ManagePanelRules::AddAction::linkForm:
        openForm(ManagePanelState::FormKind::link);
        break;
    case ManagePanelRules::AddAction::groupForm:
        openForm(ManagePanelState::FormKind::sub);
        break;
    }
}

void ManagePanelView::openForm(ManagePanelState::FormKind kind)
{
    // Must be read before the state changes. A box still fading out is visible but its form is
    // already none, so it counts as not shown and is faded in again. Going from the link form
    // straight to the list form swaps the fields without a fade.
    const bool wasShown = !m_formBox->isHidden() && m_ui.form != ManagePanelState::FormKind::none;
    m_ui.openForm(kind);
    buildForm();
    if (!wasShown) {
        m_formBox->show();
        fade(m_formBox, true, [] { qCDebug(lcManage) << "form shown"; });
    }
    refresh();
    // Finds the name field, since each form creates it first, so typing can start at once.
    if (QWidget *first = m_formBox->findChild<ManageFormField *>())
        first->setFocus(Qt::OtherFocusReason);
}

void ManagePanelView::closeForm()
{
    // The state closes first: from here on Add is disabled, although its widgets stay on screen
    // until the fade ends.
    m_ui.closeForm();
    fade(m_formBox, false, [this] {
        // A form opened during the fade owns the box now and must not be cleared away.
        if (m_ui.form != ManagePanelState::FormKind::none)
            return;
        m_formBox->hide();
        // Deleting waits until here because closeForm is called from the clicks of the form's own
        // Add and Cancel buttons, which must outlive their signal.
        clearLayout(m_formLayout);
        m_builtForm = ManagePanelState::FormKind::none;
        fitToContent();
        qCDebug(lcManage) << "form closed";
    });
    refresh();
}

// `field` names the member of the state that this line edit writes to, so one function serves both
// the name and the address. Each keystroke goes into the state and re-evaluates Add.
QWidget *ManagePanelView::formField(const QString &placeholder, QString ManagePanelState::*field)
{
    auto *edit = new ManageFormField(placeholder, m_formBox);
    // Set before the signal is connected, so filling in the stored text does not count as typing.
    edit->setText(m_ui.*field);
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString &text) {
        m_ui.*field = text;
        refreshForm();
    });
    return edit;
}

QHBoxLayout *ManagePanelView::formActions()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *add = new QPushButton(L::add(), m_formBox);
    add->setObjectName(QStringLiteral("formAddButton"));
    // Reached with Tab but not by clicking, so a click leaves the keyboard focus where it was.
    add->setFocusPolicy(Qt::TabFocus);
    add->setAutoDefault(false);
    WrenhollowButtonStyle{withAlpha(Qt::white, 0.13), Qt::white}.applyTo(add);
    add->setFixedWidth(90);
    connect(add, &QAbstractButton::clicked, this, [this] {
        if (!m_ui.addEnabled())
            return;
        // This already closes the form in the state; the view's closeForm then fades the box and
        // removes the widgets.
        m_ui.add(*m_state);
        closeForm();
    });
    m_formAdd = add;
    row->addWidget(add, 0, Qt::AlignVCenter);

    auto *cancel = new QPushButton(L::cancel(), m_formBox);
    cancel->setObjectName(QStringLiteral("formCancelButton"));
    cancel->setFocusPolicy(Qt::TabFocus);
    cancel->setAutoDefault(false);
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setFont(launcherFont(12));
    cancel->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent;"
                                         " color: rgba(255, 255, 255, 153); padding: 2px 0px; }"));
    connect(cancel, &QAbstractButton::clicked, this, [this] { closeForm(); });
    row->addWidget(cancel, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return row;
}

void ManagePanelView::buildForm()
{
    // Deletes the previous form's widgets at once, so a form must not be rebuilt from a signal of
    // one of its own widgets.
    clearLayout(m_formLayout);
    m_presetDots.clear();
    m_builtForm = m_ui.form;
    using Kind = ManagePanelState::FormKind;
    switch (m_ui.form) {
    case Kind::link: {
        QWidget *name = formField(L::nameOptional(), &ManagePanelState::nameField);
        name->setObjectName(QStringLiteral("nameField"));
        m_formLayout->addWidget(name);
        // The same in every language; the last character is an ellipsis.
        QWidget *url = formField(QStringLiteral("https://\u2026"), &ManagePanelState::urlField);
        url->setObjectName(QStringLiteral("urlField"));
        m_formLayout->addWidget(url);
        break;
    }
    case Kind::sub: {
        QWidget *name = formField(L::groupName(), &ManagePanelState::nameField);
        name->setObjectName(QStringLiteral("nameField"));
        m_formLayout->addWidget(name);
        auto *tints = new QHBoxLayout;
        tints->setSpacing(6);
        // The first dot stands for no tint of its own: choosing it clears the tint, and the group
        // takes the list's colour.
        auto *themeDot = new SwatchDot(m_state->currentTheme().primary(), !m_ui.newGroupTint, 18, false, [this] {
            m_ui.newGroupTint.reset();
            refreshForm();
        });
        themeDot->setObjectName(QStringLiteral("tintTheme"));
        tints->addWidget(themeDot);
        m_themeTintDot = themeDot;
        // The dots are appended in preset order, which refreshForm relies on when it matches them
        // by index.
        for (const FolderTintPreset &preset : folderTintPresets()) {
            // Copied because the callback outlives the loop and needs its own value.
            const QString hex = preset.hex;
            auto *dot = new SwatchDot(colorFromHex(hex), m_ui.newGroupTint == hex, 18, false, [this, hex] {
                m_ui.newGroupTint = hex;
                refreshForm();
            });
            dot->setObjectName(QStringLiteral("tint") + hex);
            tints->addWidget(dot);
            m_presetDots.append(dot);
        }
        tints->addStretch(1);
        m_formLayout->addLayout(tints);
        m_tintRow = tints;
        break;
    }
    case Kind::list: {
        QWidget *name = formField(L::listName(), &ManagePanelState::nameField);
        name->setObjectName(QStringLiteral("nameField"));
        m_formLayout->addWidget(name);
        // The choice stays in the panel's state until Add; unlike the picker row above, this one
        // does not touch the store.
        auto *themes = new ListThemeSwatchRow(m_ui.newListTheme, 18, 8, [this](ListTheme theme) {
            m_ui.newListTheme = theme;
            refreshForm();
        });
        themes->setObjectName(QStringLiteral("listThemeRow"));
        auto *row = new QHBoxLayout;
        row->addWidget(themes);
        row->addStretch(1);
        m_formLayout->addLayout(row);
        m_listThemeRow = themes;
        break;
    }
    case Kind::none:
        // Without a form there are no fields, so no Add and Cancel row either.
        return;
    }
    m_formLayout->addLayout(formActions());
    // Widgets added to a box already on screen would only show on a later turn of the loop.
    for (QWidget *w : m_formBox->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->show();
}

void ManagePanelView::refreshForm()
{
    if (m_formAdd)
        m_formAdd->setEnabled(m_ui.addEnabled());
    if (m_themeTintDot) {
        const QColor colour = m_state->currentTheme().primary();
        if (m_themeTintDot->color() != colour && m_tintRow) {
            // The list's colour changed while the group form is open.
            auto *dot = new SwatchDot(colour, !m_ui.newGroupTint, 18, false, [this] {
                m_ui.newGroupTint.reset();
                refreshForm();
            });
            dot->setObjectName(QStringLiteral("tintTheme"));
            // replaceWidget returns the old layout item and leaves both it and the old widget to
            // the caller, hence two deletes. The new dot keeps the old one's place at the front of
            // the row.
            delete m_tintRow->replaceWidget(m_themeTintDot, dot);
            delete m_themeTintDot;
            m_themeTintDot = dot;
        }
        m_themeTintDot->setSelected(!m_ui.newGroupTint);
    }
    const QList<FolderTintPreset> &presets = folderTintPresets();
    for (int i = 0; i < m_presetDots.size() && i < presets.size(); ++i) {
        // Without a tint the optional is empty and equals no hex, so no preset is marked and the
        // theme dot above is.
        if (m_presetDots[i])
            m_presetDots[i]->setSelected(m_ui.newGroupTint == presets[i].hex);
    }
    if (m_listThemeRow)
        m_listThemeRow->setCurrent(m_ui.newListTheme);
}

bool ManagePanelView::event(QEvent *event)
{
    // The base class handles the event first, so the outline is published for the state the widget
    // has afterwards.
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize: {
        // The panel lies beside the ring: a launcher window cut to the ring must keep it.
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 20, 20);
        // Position counts as well as size, which is why moves are handled too. The polygon is
        // rounded to whole pixels because a region has no fractions.
        publishPanelLayerShape(this, QRegion(shape.toFillPolygon().toPolygon()));
        break;
    }
    default:
        break;
    }
    return handled;
}

void ManagePanelView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half the pen's width, so the 1 px edge falls inside the widget and is not cut off.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(shape, 20, 20);
    p.fillPath(path, ultraThinMaterial());
    QLinearGradient gradient(shape.topLeft(), shape.bottomRight());
    gradient.setColorAt(0, QColor::fromRgbF(0.16f, 0.26f, 0.54f, 0.92f));
    gradient.setColorAt(1, QColor::fromRgbF(0.10f, 0.18f, 0.40f, 0.94f));
    // Laid over the material, which shows through only faintly: the gradient is 92 % opaque at the
    // top left and 94 % at the bottom right.
    p.fillPath(path, gradient);
    p.strokePath(path, QPen(withAlpha(Qt::white, 0.18), 1));
}

void ManagePanelView::mousePressEvent(QMouseEvent *event)
{
    // A click on the panel's own background must not reach the ring, which would close it.
    event->accept();
}

void ManagePanelView::mouseReleaseEvent(QMouseEvent *event)
{
    // Accepted like the press, so the ring does not get the second half of a click it never saw
    // begin.
    event->accept();
}

void ManagePanelView::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept(); // no tile menu for a tile under the panel
}
