#include "common/PrivateSessionBus.h"
#include "platform/session/SystemAppearance.h"

#include <QGuiApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QPalette>
#include <QtTest>

namespace {
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");

// The desktop's Settings portal, which does not run here: it answers a read of the colour
// scheme as older portals do (the value in a variant in a variant) and counts the reads.
class FakeSettingsPortal : public QDBusVirtualObject
{
public:
    uint scheme = 1;
    int reads = 0;

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != kSettings || message.member() != QLatin1String("Read"))
            return false;
        ++reads;
        const QVariantList args = message.arguments();
        if (args.value(0).toString() != QLatin1String("org.freedesktop.appearance")
            || args.value(1).toString() != QLatin1String("color-scheme")) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                     QStringLiteral("no such setting")));
            return true;
        }
        const QDBusVariant inner(QVariant::fromValue(scheme));
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(inner)))));
        return true;
    }
};
} // namespace

// The appearance follows the portal's colour scheme: read once, then followed as it changes;
// "no preference" hands the choice back to the palette.
class TestSystemAppearancePortal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_bus.start());
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
        m_portalBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("portal")));
        QVERIFY(m_portalBus->isConnected());
        QVERIFY(m_portalBus->registerVirtualObject(kPath, &m_portal));
        QVERIFY(m_portalBus->registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }

    void cleanupTestCase()
    {
        m_portalBus->unregisterObject(kPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        m_portalBus.reset();
    }

    void followsThePortalOverThePalette()
    {
        QPalette palette = QGuiApplication::palette();
        palette.setColor(QPalette::Window, QColor(240, 240, 240));
        QGuiApplication::setPalette(palette);

        SystemAppearance *appearance = SystemAppearance::shared();
        QSignalSpy changed(appearance, &SystemAppearance::changed);
        // Asked from the event loop, not while the first user waits.
        QCOMPARE(m_portal.reads, 0);
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(m_portal.reads, 1);
        QVERIFY(appearance->isDark());

        settingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2);
        QTRY_COMPARE(changed.count(), 2);
        QVERIFY(!appearance->isDark());

        // Another setting, or the same scheme again, changes nothing.
        settingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 1);
        settingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2);
        settingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1);
        QTRY_COMPARE(changed.count(), 3);
        QVERIFY(appearance->isDark());

        // No preference: the (light) palette decides again.
        settingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 0);
        QTRY_COMPARE(changed.count(), 4);
        QVERIFY(!appearance->isDark());
    }

private:
    void settingChanged(const QString &group, const QString &key, uint value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kSettings, QStringLiteral("SettingChanged"));
        signal << group << key << QVariant::fromValue(QDBusVariant(QVariant::fromValue(value)));
        QVERIFY(m_portalBus->send(signal));
    }

    PrivateSessionBus m_bus;
    FakeSettingsPortal m_portal;
    std::unique_ptr<QDBusConnection> m_portalBus;
};

QTEST_MAIN(TestSystemAppearancePortal)
#include "tst_system_appearance_portal.moc"
