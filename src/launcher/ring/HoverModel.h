#pragma once

#include <QObject>
#include <QString>
#include <QUuid>
#include <optional>

// Which ring item the pointer is over: its name and id, shared by the ring, its centre and
// the hover label. Tiles report entering and leaving; a leave only counts for the item that
// is marked, so moving straight onto the next tile keeps that tile whatever order the two
// reports arrive in.
class HoverModel : public QObject
{
    Q_OBJECT
public:
    explicit HoverModel(QObject *parent = nullptr);

    std::optional<QString> name() const { return m_name; }
    std::optional<QUuid> hoveredID() const { return m_hoveredID; }

    void setName(std::optional<QString> name);
    void setHoveredID(std::optional<QUuid> id);

    // A tile's hover report: a name when the pointer enters it, none when it leaves.
    void report(const QUuid &itemID, std::optional<QString> name);

Q_SIGNALS:
    void nameChanged();
    void hoveredIDChanged();

private:
    std::optional<QString> m_name;
    std::optional<QUuid> m_hoveredID;
};
