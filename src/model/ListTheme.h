#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// The colour theme of a list. Used like an enumeration (ListTheme::blue, switch, ==);
// its raw value is the case name, which is also how it is stored.
class ListTheme
{
public:
    // Declaration order is the order every theme picker shows.
    enum Value { blue, purple, green, orange, red, teal, silver };

    constexpr ListTheme(Value value = blue) : m_value(value) {}
    constexpr operator Value() const { return m_value; }
    constexpr Value value() const { return m_value; }

    QString rawValue() const;
    // Exact match, letter case included; no case for any other text.
    static std::optional<ListTheme> fromRawValue(QStringView raw);
    static const QList<ListTheme> &allCases();

    // The English colour name the catalog translates ("Blue", ...).
    QString englishName() const;
    // That name in the interface language, read afresh on every call.
    QString displayName() const;

    QColor primary() const;   // bright colour: swatches, accents
    QColor deep() const;      // dark companion
    QColor holeInner() const; // centre gradient, inside
    QColor holeOuter() const; // centre gradient, outside

private:
    Value m_value;
};

inline size_t qHash(ListTheme theme, size_t seed = 0) { return ::qHash(int(theme.value()), seed); }
