#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <type_traits>

// A preference's name and what it reads as when missing, with the type it is stored as.
// Texts keep their fallback as a Latin-1 literal so that a key can be a constant expression.
template <typename T>
struct PreferenceKey
{
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, qint64> || std::is_same_v<T, double>
                      || std::is_same_v<T, QString> || std::is_same_v<T, QStringList>
                      || std::is_same_v<T, QByteArray>,
                  "a preference is stored as a Boolean, a whole number, a number, a text, a list "
                  "of texts or bytes");
    using Fallback = std::conditional_t<std::is_arithmetic_v<T>, T, const char *>;

    const char *name;
    Fallback fallback{};

    QString key() const { return QLatin1String(name); }
    T fallbackValue() const
    {
        if constexpr (std::is_arithmetic_v<T>)
            return fallback;
        else if constexpr (std::is_same_v<T, QString>)
            return fallback ? QString::fromLatin1(fallback) : QString();
        else if constexpr (std::is_same_v<T, QByteArray>)
            return QByteArray(fallback);
        else
            return fallback ? QStringList{QString::fromLatin1(fallback)} : QStringList();
    }
    bool is(QStringView changedKey) const { return changedKey == QLatin1String(name); }
};
