#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// How item icons are drawn: following the system's light or dark appearance, never
// darkened, or always darkened when not under the pointer. Stored under
// "launcherAppearance" as its raw value.
class LauncherAppearance
{
public:
    // "auto" is a C++ keyword; its raw value is still "auto".
    enum Value { auto_, light, dark };

    constexpr LauncherAppearance(Value value = auto_) : m_value(value) {}
    constexpr operator Value() const { return m_value; }
    constexpr Value value() const { return m_value; }


    QString rawValue() const;
    static std::optional<LauncherAppearance> fromRawValue(QStringView raw);
    static const QList<LauncherAppearance> &allCases();
    // The stored choice; auto_ when the key is missing or holds any other text.
    static LauncherAppearance stored();

private:
    Value m_value;
};
