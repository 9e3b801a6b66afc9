/*
 * Sets up the name alert for renaming a list and turns typed text into a name fit to store.
 */
#include "launcher/centre/ListRenameAlert.h"

#include "l10n/L10n.h"
#include "model/SpaceTrimming.h"

#include <QLineEdit>

ListRenameAlert::ListRenameAlert(const QString &currentName, QWidget *parent)
    : NameAlert(L::renameList(), currentName, parent)
{
    setObjectName(QStringLiteral("renameListAlert"));
    field()->setFocus();
}

QString ListRenameAlert::text() const { return field()->text(); }

std::optional<QString> ListRenameAlert::acceptedName(const QString &typed)
{
    // Trimming comes first, so a field of only spaces counts as empty.
    const QString name = trimmedOfSpaces(typed);
    if (name.isEmpty())
        return std::nullopt;
    return name;
}
