#include <QtTest>

#include "platform/session/CanberraSoundPlayer.h"

#include <QFile>

namespace {
bool canberraMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libcanberra.so");
}
} // namespace

// The sound library is opened by the first sound, never by starting the program, and a
// machine without a sound server or device stays silent without a fault.
class TestSoundPlayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensTheLibraryOnlyForTheFirstSound()
    {
        QVERIFY2(!canberraMapped(), "the sound library was loaded before any sound");
        CanberraSoundPlayer player;
        QVERIFY(!canberraMapped());
        player.playTink();
        QVERIFY(canberraMapped());
        player.playTink();
    }
};

QTEST_GUILESS_MAIN(TestSoundPlayer)
#include "tst_sound_player.moc"
