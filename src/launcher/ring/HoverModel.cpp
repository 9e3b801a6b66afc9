/*
 * Holds the hovered item's name and id, and emits a signal when one of them really changes.
 */
#include "launcher/ring/HoverModel.h"

HoverModel::HoverModel(QObject *parent)
    : QObject(parent)
{
}

void HoverModel::setName(std::optional<QString> name)
{
    if (name == m_name)
        return;
    m_name = std::move(name);
    Q_EMIT nameChanged();
}

void HoverModel::setHoveredID(std::optional<QUuid> id)
{
    if (id == m_hoveredID)
        return;
    m_hoveredID = id;
    Q_EMIT hoveredIDChanged();
}

void HoverModel::report(const QUuid &itemID, std::optional<QString> name)
{
    // The name is set before the id, so a slot on hoveredIDChanged() already reads the matching
    // name.
    if (name) {
        setName(std::move(name));
        setHoveredID(itemID);
    } else if (m_hoveredID == itemID) {
        setName(std::nullopt);
        setHoveredID(std::nullopt);
    }
}
