/*
 * Builds the general settings as one column and keeps two things current afterwards. The three
 * checkboxes of the top row report to updateEnabledStates(), which works out from their stored
 * values which of them may be switched. The shortcut warning shows or hides itself on a signal
 * from AppState. buildTopRow() creates the checkboxes, so it has to run before
 * updateEnabledStates().
 */
#include "shell/settings/SettingsGeneralSection.h"

#include "l10n/L10n.h"
#include "model/AppState.h"
#include "preferences/PreferenceKeys.h"
#include "shell/settings/AppearancePicker.h"
#include "shell/settings/HotCornerPicker.h"
#include "shell/settings/LanguagePicker.h"
#include "shell/settings/LauncherSizeRow.h"
#include "shell/settings/LoginItemSetting.h"
#include "shell/settings/PreferenceCheckBox.h"
#include "shell/settings/SessionInputNote.h"
#include "shell/settings/SettingsLook.h"
#include "shell/settings/SettingsPickerRow.h"
#include "shell/settings/SettingsSymbols.h"
#include "shell/settings/ShortcutPicker.h"
#include "shell/settings/TrayHostNote.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QColor warningOrange()
{
    return QColor::fromRgbF(1.0f, 0.62f, 0.04f);
}

// Uses the 13 and 0.85 that SettingsPickerRow gives its label, so both kinds of row match.
PreferenceCheckBox *generalRow(const QString &text, const PreferenceKey<bool> &key)
{
    return new PreferenceCheckBox(text, key, 13, 0.85);
}
} // namespace

SettingsGeneralSection::SettingsGeneralSection(AppState *state, QWidget *parent)
    : QWidget(parent), m_state(state)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 8, 18, 8);
    column->setSpacing(10);
    column->addWidget(buildTopRow());
    column->addWidget(new TrayHostNote(nullptr, this));
    column->addWidget(buildShortcutWarning());
    column->addWidget(new SessionInputNote(this));
    column->addWidget(new LauncherSizeRow(this));
    column->addWidget(new SettingsPickerRow(QStringLiteral("arrow.up.right.square"), L::hotCorner(),
                                            new HotCornerPicker, this));
    column->addWidget(new SettingsPickerRow(QStringLiteral("circle.lefthalf.filled"), L::appearanceLabel(),
                                            new AppearancePicker(state), this));
    column->addWidget(new SettingsPickerRow(QStringLiteral("globe"), L::languageLabel(), new LanguagePicker(state), this));
    // The connections run only on a signal, so the starting state is set here, once the boxes
    // exist.
    updateEnabledStates();
}

QWidget *SettingsGeneralSection::buildTopRow()
{
    auto *top = new QWidget(this);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto *left = new QVBoxLayout;
    left->setSpacing(3);
    left->addWidget(SettingsLook::sectionLabel(L::general()));
    m_showInMenuBar = generalRow(L::showInMenuBar(), PreferenceKeys::showInMenuBar);
    m_hideDockIcon = generalRow(L::hideDockIcon(), PreferenceKeys::hideDockIcon);
    m_openAtLogin = generalRow(L::openAtLogin(), PreferenceKeys::openAtLogin);
    // The tooltip is chosen once, while the section is built, whereas updateEnabledStates() asks
    // available() again on each run.
    m_openAtLogin->setRowToolTip(LoginItemSetting::available() ? QString() : L::moveToApplications());
    for (PreferenceCheckBox *box : {m_showInMenuBar, m_hideDockIcon, m_openAtLogin}) {
        left->addWidget(box);
        // All three share one slot because the tray and taskbar boxes depend on each other's
        // value: switching one changes whether the other is enabled.
        connect(box, &PreferenceCheckBox::storedValueChanged, this, &SettingsGeneralSection::updateEnabledStates);
    }
    row->addLayout(left);
    row->addStretch(1);
    row->addWidget(buildRightColumn(), 0, Qt::AlignTop);
    return top;
}

// The parent given here is provisional: adding the widget to the row in buildTopRow() makes the
// top widget its parent.
QWidget *SettingsGeneralSection::buildRightColumn()
{
    auto *right = new QWidget(this);
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 2, 0, 0);
    column->setSpacing(14);

    auto *shortcutRow = new QHBoxLayout;
    shortcutRow->setSpacing(6);
    shortcutRow->addWidget(SettingsLook::label(L::shortcut(), 11, 0.45), 0, Qt::AlignVCenter);
    auto *picker = new ShortcutPicker;
    // This picker stands outside a SettingsPickerRow, so it gets the shared look and its
    // accessible name by hand.
    SettingsPickerRow::stylePicker(picker);
    picker->setAccessibleName(L::shortcut());
    shortcutRow->addWidget(picker, 0, Qt::AlignVCenter);
    column->addLayout(shortcutRow);

    column->addWidget(new PreferenceCheckBox(L::launcherSounds(), PreferenceKeys::launcherSoundsEnabled, 11, 0.45),
                      0, Qt::AlignRight);
    return right;
}

QWidget *SettingsGeneralSection::buildShortcutWarning()
{
    m_shortcutWarning = new QWidget(this);
    m_shortcutWarning->setObjectName(QStringLiteral("shortcutInUseWarning"));
    auto *row = new QHBoxLayout(m_shortcutWarning);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *symbol = new QLabel;
    symbol->setFixedSize(14, 14);
    symbol->setPixmap(SettingsSymbols::pixmap(QStringLiteral("exclamationmark.triangle.fill"), 14, warningOrange(),
                                              devicePixelRatioF()));
    row->addWidget(symbol, 0, Qt::AlignTop);
    QLabel *text = SettingsLook::label(L::shortcutInUse(), 11, 1.0, QFont::Medium);
    QPalette pal = text->palette();
    // label() made the text white; the same orange as the symbol replaces it here.
    pal.setColor(QPalette::WindowText, warningOrange());
    text->setPalette(pal);
    text->setWordWrap(true);
    row->addWidget(text, 1);

    // Called once directly because the signal reports only later changes. The widget already has
    // this section as its parent, so setVisible(true) cannot open it as a window of its own. As
    // the connection's context object it also ends the connection when it is destroyed.
    auto follow = [this] { m_shortcutWarning->setVisible(m_state->hotkeyInUse()); };
    follow();
    connect(m_state, &AppState::hotkeyInUseChanged, m_shortcutWarning, follow);
    return m_shortcutWarning;
}

void SettingsGeneralSection::updateEnabledStates()
{
    // With the tray item shown and the taskbar entry hidden, the tray box is locked until the
    // entry is back; with the tray item off, the entry cannot be hidden.
    m_showInMenuBar->setEnabled(!m_hideDockIcon->storedValue());
    m_hideDockIcon->setEnabled(m_showInMenuBar->storedValue());
    // A stored "on" keeps the box enabled even where login items are unavailable, so it can still
    // be switched off.
    m_openAtLogin->setEnabled(LoginItemSetting::available() || m_openAtLogin->storedValue());
}
