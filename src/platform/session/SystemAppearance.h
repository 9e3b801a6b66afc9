#pragma once

#include <QObject>
#include <QDBusVariant>
#include <optional>

// Whether the desktop prefers a dark appearance: the freedesktop portal's
// "org.freedesktop.appearance" "color-scheme" setting (1 = prefer dark), followed live;
// where no portal answers, the lightness of the application palette's window colour.
class SystemAppearance : public QObject
{
    Q_OBJECT
public:
    static SystemAppearance *shared();

    bool isDark() const;
    // Replaces what the desktop says (tests); none returns to it.
    void setOverride(std::optional<bool> dark);

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    explicit SystemAppearance(QObject *parent = nullptr);
    void listenToPortal();
    void applyPortalValue(const QVariant &value);

    std::optional<bool> m_portalDark;
    std::optional<bool> m_override;
};
