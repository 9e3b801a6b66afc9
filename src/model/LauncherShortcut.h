#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// The global shortcut that toggles the launcher: Alt+Z, Ctrl+Alt+Z, Shift+Alt+Z,
// Ctrl+Alt+Space, or none. Stored under "launcherShortcut" as its raw value.
class LauncherShortcut
{
public:
    enum Value { optZ, ctrlOptZ, shiftOptZ, ctrlOptSpace, none };

    constexpr LauncherShortcut(Value value = optZ) : m_value(value) {}
    constexpr operator Value() const { return m_value; }
    constexpr Value value() const { return m_value; }


    QString rawValue() const;
    static std::optional<LauncherShortcut> fromRawValue(QStringView raw);
    static const QList<LauncherShortcut> &allCases();
    // Read afresh on every call; optZ when missing or not exactly a raw value
    // ("none" is a choice of its own: no shortcut).
    static LauncherShortcut current();

private:
    Value m_value;
};
