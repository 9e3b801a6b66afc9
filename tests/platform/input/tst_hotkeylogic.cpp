/*
 * Checks the parts of the global shortcut that need neither a display server nor a desktop.
 * lockCombinations covers the modifier masks that result from a chord and the lock keys, repeat
 * follows one KeyRepeatFilter through a timeline of presses and releases, and chords takes each
 * listed launcher shortcut through its key chord to the trigger text for the portal.
 */
#include "platform/input/KeyRepeatFilter.h"
#include "platform/input/LauncherShortcutChord.h"
#include "platform/input/LockModifiers.h"
#include "platform/input/PortalHotkey.h"

#include <QtTest>
#include <algorithm>

class TestHotkeyLogic : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lockCombinations_data();
    void lockCombinations();
    void repeat();
    void chords_data();
    void chords();
};

void TestHotkeyLogic::lockCombinations_data()
{
    QTest::addColumn<uint16_t>("base");
    QTest::addColumn<QList<uint16_t>>("locks");
    QTest::addColumn<QList<uint16_t>>("expected");

    // Shift 1, Lock 2, Control 4, Mod1 8, Mod2 16, Mod5 128.
    QTest::newRow("caps, num and scroll lock")
        << uint16_t(8) << QList<uint16_t>{2, 16, 128}
        << QList<uint16_t>{8, 8 | 2, 8 | 16, 8 | 2 | 16, 8 | 128, 8 | 2 | 128, 8 | 16 | 128, 8 | 2 | 16 | 128};
    // A lock with mask 0 adds nothing, so only 12 and 12 | 2 = 14 remain instead of repeated
    // values.
    QTest::newRow("num lock not mapped") << uint16_t(4 | 8) << QList<uint16_t>{2, 0, 0}
                                         << QList<uint16_t>{12, 14};
    // The repeated 16 counts once: 8, 8 | 2 = 10, 8 | 16 = 24 and 8 | 2 | 16 = 26.
    QTest::newRow("two locks on one modifier") << uint16_t(8) << QList<uint16_t>{2, 16, 16}
                                               << QList<uint16_t>{8, 10, 24, 26};
    // 16 is already in the base 24, so only lock 2 makes a second mask, 26.
    QTest::newRow("a lock that is part of the chord") << uint16_t(8 | 16) << QList<uint16_t>{2, 16}
                                                      << QList<uint16_t>{24, 26};
}

void TestHotkeyLogic::lockCombinations()
{
    QFETCH(uint16_t, base);
    QFETCH(QList<uint16_t>, locks);
    QFETCH(QList<uint16_t>, expected);
    QList<uint16_t> got = lockModifierCombinations(base, locks);
    // The plain chord must come first. The order of the rest is free, so both lists are sorted
    // before they are compared.
    QCOMPARE(got.first(), base);
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(got, expected);
}

void TestHotkeyLogic::repeat()
{
    KeyRepeatFilter filter;
    QVERIFY(filter.press(1000));
    // Detectable auto-repeat: presses without releases.
    QVERIFY(!filter.press(1500));
    QVERIFY(!filter.press(1533));
    // Classic auto-repeat: a release and a press with the same server time.
    filter.release(1566);
    // The press carries the same time as the release before it, 1566, so the key counts as still
    // held.
    QVERIFY(!filter.press(1566));
    filter.release(1599);
    QVERIFY(!filter.press(1599));
    // The real release, then a real press: a new keystroke, however quick.
    filter.release(1700);
    // 60 ms after the release: any difference in time makes it a new keystroke.
    QVERIFY(filter.press(1760));
    filter.release(1800);
    // Without the reset, the press at 1800 would match the release at 1800 and be dropped as a
    // repeat.
    filter.reset();
    QVERIFY(filter.press(1800));
}

void TestHotkeyLogic::chords_data()
{
    QTest::addColumn<int>("shortcut");
    // For these keys the keysym equals the character code: 0x7a is z and 0x20 the space.
    QTest::addColumn<uint>("keysym");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("control");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QString>("trigger");

    QTest::newRow("optZ") << int(LauncherShortcut::optZ) << 0x7au << false << false << true << "ALT+z";
    QTest::newRow("ctrlOptZ") << int(LauncherShortcut::ctrlOptZ) << 0x7au << false << true << true
                              << "CTRL+ALT+z";
    QTest::newRow("shiftOptZ") << int(LauncherShortcut::shiftOptZ) << 0x7au << true << false << true
                               << "ALT+SHIFT+z";
    QTest::newRow("ctrlOptSpace") << int(LauncherShortcut::ctrlOptSpace) << 0x20u << false << true
                                  << true << "CTRL+ALT+space";
    QTest::newRow("none") << int(LauncherShortcut::none) << 0u << false << false << false << "";
}

void TestHotkeyLogic::chords()
{
    QFETCH(int, shortcut);
    QFETCH(uint, keysym);
    QFETCH(bool, shift);
    QFETCH(bool, control);
    QFETCH(bool, alt);
    QFETCH(QString, trigger);
    const HotkeyChord chord = hotkeyChordFor(LauncherShortcut(LauncherShortcut::Value(shortcut)));
    QCOMPARE(chord, (HotkeyChord{keysym, shift, control, alt}));
    // A keysym of 0 is what makes a chord empty, and its trigger text is empty too.
    QCOMPARE(chord.isEmpty(), keysym == 0);
    QCOMPARE(PortalHotkey::triggerText(chord), trigger);
}

QTEST_GUILESS_MAIN(TestHotkeyLogic)
#include "tst_hotkeylogic.moc"
