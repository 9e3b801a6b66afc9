#include "support/ScratchHome.h"
#include "model/AppState.h"
#include "shell/ShellStoreLink.h"
#include "shell/input/HotkeyInUseLink.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// The shell's uses of the shared store before it is made: they wait for it and never make it,
// and a store made later gets each of them, in order, once.
class TestShellStoreLink : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase() { useAsHome(m_home); }

    void usesWaitForTheStoreAndDoNotMakeIt()
    {
        ShellStoreLink::start();
        QStringList seen;
        AppState::whenSharedMade([&seen](AppState *state) {
            QCOMPARE(state, AppState::sharedIfMade());
            seen << QStringLiteral("first");
        });
        // The shortcut's state changes twice before anything reads the lists: the last counts.
        HotkeyInUseLink::publish(true);
        HotkeyInUseLink::publish(false);
        HotkeyInUseLink::publish(true);
        int listChanges = 0;
        QObject listener;
        ShellStoreLink::onActiveListChanged(&listener, [&listChanges] { ++listChanges; });
        // A context gone before the store is made is left out.
        auto *gone = new QObject;
        int goneChanges = 0;
        ShellStoreLink::onActiveListChanged(gone, [&goneChanges] { ++goneChanges; });
        delete gone;
        AppState::whenSharedMade([&seen](AppState *) { seen << QStringLiteral("second"); });
        QVERIFY(!AppState::sharedIfMade());
        QVERIFY(seen.isEmpty());

        AppState *state = AppState::shared();
        QCOMPARE(AppState::sharedIfMade(), state);
        QCOMPARE(seen, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QVERIFY(state->hotkeyInUse());

        state->addList(QStringLiteral("Extra"), ListTheme::orange);
        state->removeList(int(state->lists().size()) - 1);
        QCOMPARE(listChanges, 1);
        QCOMPARE(goneChanges, 0);

        // Made once: later uses run at once, and each waiting use ran only once.
        AppState::whenSharedMade([&seen](AppState *) { seen << QStringLiteral("later"); });
        HotkeyInUseLink::publish(false);
        QVERIFY(!state->hotkeyInUse());
        QCOMPARE(AppState::shared(), state);
        QCOMPARE(seen, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("later")}));
    }
};

QTEST_MAIN(TestShellStoreLink)
#include "tst_shell_store_link.moc"
