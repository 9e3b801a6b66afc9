/*
 * Gives the application a dark and then a light window colour and expects SystemAppearance to
 * follow, then checks that an override beats the palette until it is cleared. The palette and the
 * shared() object are process-wide, so each step builds on the one before.
 */
#include <QtTest>

#include "platform/session/SystemAppearance.h"

#include <QGuiApplication>
#include <QPalette>

// Without a portal on the bus, the palette's window colour decides.
class TestSystemAppearance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followsPaletteWithoutPortal()
    {
        QPalette palette = QGuiApplication::palette();
        palette.setColor(QPalette::Window, QColor(30, 30, 34));
        QGuiApplication::setPalette(palette);
        QVERIFY(SystemAppearance::shared()->isDark());
        palette.setColor(QPalette::Window, QColor(240, 240, 240));
        QGuiApplication::setPalette(palette);
        QVERIFY(!SystemAppearance::shared()->isDark());
        QSignalSpy spy(SystemAppearance::shared(), &SystemAppearance::changed);
        // The palette is light here, so forcing dark is a real change and gives one signal.
        SystemAppearance::shared()->setOverride(true);
        QVERIFY(SystemAppearance::shared()->isDark());
        QCOMPARE(spy.count(), 1);
        SystemAppearance::shared()->setOverride(std::nullopt);
        QVERIFY(!SystemAppearance::shared()->isDark());
    }
};

QTEST_MAIN(TestSystemAppearance)
#include "tst_system_appearance.moc"
