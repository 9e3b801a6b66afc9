/*
 * Lays out symbol, text and picker from left to right; the stretch before the picker pushes it to
 * the right edge.
 */
#include "shell/settings/SettingsPickerRow.h"

#include "shell/settings/SettingsLook.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

// The picker must not be null. Adding it to the layout makes this row its parent, so the row
// deletes it.
SettingsPickerRow::SettingsPickerRow(const QString &symbol, const QString &text, QComboBox *picker, QWidget *parent)
    : QWidget(parent), m_picker(picker)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(SettingsLook::symbol(symbol, 12, 0.55), 0, Qt::AlignVCenter);
    QLabel *label = SettingsLook::label(text, 13, 0.85);
    label->setObjectName(QStringLiteral("rowLabel"));
    row->addWidget(label, 0, Qt::AlignVCenter);
    row->addStretch(1);
    stylePicker(picker);
    // The picker has no visible label of its own: the row's text names it.
    picker->setAccessibleName(text);
    row->addWidget(picker, 0, Qt::AlignVCenter);
}

void SettingsPickerRow::stylePicker(QComboBox *picker)
{
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The size hint follows the entries, and Fixed keeps a layout from stretching the picker
    // beyond it.
    picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    picker->setFont(SettingsLook::font(13));
}
