#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// The screen corner that opens the launcher and at which a corner-opened panel is placed.
// Stored under "hotCornerPosition" as its raw value.
class HotCornerPosition
{
public:
    enum Value { topRight, topLeft, bottomRight, bottomLeft };

    constexpr HotCornerPosition(Value value = topRight) : m_value(value) {}
    constexpr operator Value() const { return m_value; }
    constexpr Value value() const { return m_value; }


    QString rawValue() const;
    static std::optional<HotCornerPosition> fromRawValue(QStringView raw);
    static const QList<HotCornerPosition> &allCases();
    // Read afresh on every call; topRight when missing or not exactly a raw value.
    static HotCornerPosition current();

    constexpr bool isRight() const { return m_value == topRight || m_value == bottomRight; }
    constexpr bool isTop() const { return m_value == topRight || m_value == topLeft; }

private:
    Value m_value;
};
