/*
 * Lays out the backup part of the settings: a heading, a row with the export and import buttons,
 * and the save and restore row below. It only wires things up: clicks go straight to
 * ListsBackupActions, and SaveRestoreRow follows the store by itself.
 */
#include "shell/settings/SettingsBackupSection.h"

#include "l10n/L10n.h"
#include "shell/settings/ListsBackupActions.h"
#include "shell/settings/SaveRestoreRow.h"
#include "shell/settings/SettingsButtons.h"
#include "shell/settings/SettingsLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The section is both parent and dialog host of the actions object, so Qt deletes that object and
// any dialog still open together with the section.
SettingsBackupSection::SettingsBackupSection(AppState *state, QWidget *parent)
    : QWidget(parent), m_actions(new ListsBackupActions(state, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 8, 18, 8);
    column->setSpacing(6);
    column->addWidget(SettingsLook::sectionLabel(L::backup()), 0, Qt::AlignHCenter);

    auto *transfer = new QHBoxLayout;
    transfer->setSpacing(8);
    QPushButton *exportButton = SettingsButtons::make(L::exportListsEllipsis(), QStringLiteral("square.and.arrow.up"));
    exportButton->setObjectName(QStringLiteral("exportLists"));
    QPushButton *importButton = SettingsButtons::make(L::importListsEllipsis(), QStringLiteral("square.and.arrow.down"));
    importButton->setObjectName(QStringLiteral("importLists"));
    for (QPushButton *button : {exportButton, importButton}) {
        // The same tint and text colour as the save button at rest, so the ordinary buttons match.
        SettingsButtons::styleOrdinary(button, SettingsLook::white(0.13), Qt::white);
        transfer->addWidget(button);
    }
    connect(exportButton, &QPushButton::clicked, m_actions, &ListsBackupActions::exportLists);
    connect(importButton, &QPushButton::clicked, m_actions, &ListsBackupActions::importLists);
    column->addLayout(transfer);

    m_saveRestore = new SaveRestoreRow(state, this);
    column->addWidget(m_saveRestore);
}
