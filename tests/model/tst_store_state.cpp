/*
 * Apart from the static launcher scale, the tests build an AppState on a temporary support folder
 * and compare its getters and signal counts with what went in. Lists files and start-up
 * preferences are written first and the state is constructed afterwards, so it starts from them. A
 * nested Fixture holds the common setup, with the list First active and holding a plain link and a
 * group. Signal spies are attached after construction, so they count only what the calls in the
 * test cause.
 */
#include "common/StoreTestKit.h"

#include "l10n/L10n.h"
#include "model/listsfile/ListsCodec.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QSignalSpy>
#include <QtTest>

// The store's derived values, the open group and the language and appearance settings.
class TestStoreState : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // AppState is given pointers to services and prompts. Members are destroyed in reverse
        // order, so with state declared last it goes first and those two outlive it.
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        // Default initialisers run in declaration order. The group is built from both members and
        // the lists from the items, so moving one above what it uses would read an object not yet
        // constructed.
        AppItem member1 = makeLink("m1", "https://m1.example");
        AppItem member2 = makeLink("m2", "https://m2.example");
        AppItem group = makeGroup("G", {member1, member2});
        AppItem plain = makeLink("plain", "https://plain.example");
        AppItem otherGroup = makeGroup("Other", {makeLink("o", "https://o.example")});
        AppList first = makeList("First", {plain, group});
        AppList second = makeList("Second", {otherGroup});
        // Held by pointer because the state can only be built once the lists file is written,
        // which happens in the constructor body.
        std::unique_ptr<AppState> state;

        Fixture()
        {
            // Only the second list gets red, and it must be set before encoding. A currentTheme()
            // that looked at the wrong list would then return red instead of blue.
            second.theme = ListTheme::red;
            home.writeFile(home.listsFile(), ListsCodec::encodeLists({first, second}));
            state = std::make_unique<AppState>(home.supportDir(), &services, &prompts);
        }
    };

private Q_SLOTS:
    void derivedValuesFollowTheActiveList()
    {
        Fixture f;
        AppState &s = *f.state;
        QCOMPARE(s.safeIndex(), 0);
        // The items are the top level of First, the plain link and the group. The group's two
        // members do not appear until it is opened.
        QCOMPARE(s.currentItems(), f.first.items);
        QCOMPARE(s.currentTheme(), ListTheme::blue);
        QCOMPARE(s.snapshot(), f.first.snapshot);
        QVERIFY(!s.openSubList());
    }

    void safeIndexClampsAStoredIndex()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        // Four empty lists make 0 to 3 the valid indexes, so the stored 3 names the last list, D,
        // and comes back as it is.
        home.writeFile(home.listsFile(), ListsCodec::encodeLists({makeList("A", {}), makeList("B", {}),
                                                                  makeList("C", {}), makeList("D", {})}));
        Preferences::set(PreferenceKeys::activeListIndex, 3);
        AppState state(home.supportDir(), &services, &prompts);
        QCOMPARE(state.safeIndex(), 3);
        QCOMPARE(state.currentTheme(), ListTheme::blue);
    }

    void openingAGroupShowsItsMembersAndPosts()
    {
        Fixture f;
        AppState &s = *f.state;
        // The expected running total of posts is 1 after opening, 2 after opening the same group
        // again, 3 after closing, and still 3 after closing once more.
        QSignalSpy posted(&s, &AppState::wrenhollowActiveListChanged);
        QSignalSpy idChanged(&s, &AppState::openSubListIDChanged);

        s.openSubList(f.group.id);
        QCOMPARE(s.openSubListID(), std::optional<QUuid>(f.group.id));
        QCOMPARE(s.openSubList().value(), f.group);
        QCOMPARE(s.currentItems(), f.group.subItems.value());
        QCOMPARE(posted.size(), 1);
        QCOMPARE(idChanged.size(), 1);

        // Again while it is open: posts again.
        s.openSubList(f.group.id);
        QCOMPARE(posted.size(), 2);

        s.closeSubList();
        QVERIFY(!s.openSubListID());
        QCOMPARE(s.currentItems(), f.first.items);
        QCOMPARE(posted.size(), 3);

        // Closing with nothing open posts nothing.
        s.closeSubList();
        QCOMPARE(posted.size(), 3);
    }

    void openSubListRefuses_data()
    {
        // The rows carry a word instead of an id because the items belong to the Fixture that the
        // test function builds for itself.
        QTest::addColumn<QString>("which");
        QTest::newRow("an item that is no group") << "plain";
        QTest::newRow("a group of another list") << "otherGroup";
        QTest::newRow("a group's member") << "member";
        QTest::newRow("an unknown id") << "unknown";
    }

    void openSubListRefuses()
    {
        QFETCH(QString, which);
        Fixture f;
        AppState &s = *f.state;
        // A word not matched by the first three tests falls through to a fresh random UUID, which
        // is how "unknown" gets its id.
        const QUuid id = which == "plain"        ? f.plain.id
                         : which == "otherGroup" ? f.otherGroup.id
                         : which == "member"     ? f.member1.id
                                                 : QUuid::createUuid();
        QSignalSpy posted(&s, &AppState::wrenhollowActiveListChanged);
        s.openSubList(id);
        QVERIFY(!s.openSubListID());
        // A refused id must leave no trace: the open id stays unset and no signal goes out.
        QCOMPARE(posted.size(), 0);
    }

    void aStaleOpenGroupReadsAsNoGroup()
    {
        Fixture f;
        AppState &s = *f.state;
        s.openSubList(f.group.id);
        // The shell's direct write names something that is no group of the active list.
        s.setOpenSubListID(f.plain.id);
        QVERIFY(!s.openSubList());
        QCOMPARE(s.currentItems(), f.first.items);
        // The setter keeps the id exactly as written, without checking it. Only the lookup in
        // openSubList() finds no group for it, and currentItems() then falls back to the list's
        // own items.
        QCOMPARE(s.openSubListID(), std::optional<QUuid>(f.plain.id));
    }

    void shellValuesPublishChanges()
    {
        Fixture f;
        AppState &s = *f.state;
        QCOMPARE(s.launcherMaxRadius(), 434.0);
        QVERIFY(!s.hotkeyInUse());
        QSignalSpy radius(&s, &AppState::launcherMaxRadiusChanged);
        QSignalSpy hotkey(&s, &AppState::hotkeyInUseChanged);
        QSignalSpy posted(&s, &AppState::wrenhollowActiveListChanged);
        // Both new values differ from the 434 and false checked above, so each call is a real
        // change and must emit once.
        s.setLauncherMaxRadius(300);
        s.setHotkeyInUse(true);
        s.openSubList(f.group.id);
        s.setOpenSubListID(std::nullopt); // the shell's clear posts nothing
        QCOMPARE(s.launcherMaxRadius(), 300.0);
        QVERIFY(s.hotkeyInUse());
        QCOMPARE(radius.size(), 1);
        QCOMPARE(hotkey.size(), 1);
        // The single post comes from openSubList(). The two setters above it add none.
        QCOMPARE(posted.size(), 1);
    }

    void appearanceIsStoredAtOnce()
    {
        Fixture f;
        QSignalSpy changed(f.state.get(), &AppState::appearanceChanged);
        f.state->setAppearance(LauncherAppearance::dark);
        // Read straight after the setter, with no save call or event loop in between, so the write
        // has to happen inside setAppearance().
        QCOMPARE(Preferences::stored(PreferenceKeys::launcherAppearance), QString("dark"));
        QCOMPARE(LauncherAppearance::stored(), LauncherAppearance::dark);
        QCOMPARE(changed.size(), 1);
    }

    void appearanceStartsFromTheStoredChoice()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        // Must come before the state is constructed, since the test is about the value it starts
        // with.
        Preferences::set(PreferenceKeys::launcherAppearance, "light");
        AppState state(home.supportDir(), &services, &prompts);
        QCOMPARE(state.appearance(), LauncherAppearance::light);
    }

    void languageIsAppliedAlsoWhenUnchanged()
    {
        Fixture f;
        AppState &s = *f.state;
        s.setLanguage(AppLanguage::it);
        QCOMPARE(L::language(), AppLanguage::it);
        QCOMPARE(Preferences::stored(PreferenceKeys::appLanguage), QString("it"));

        // Changes the preference behind the state's back while its language is already Italian. A
        // setter that returned early on an equal value would leave "tampered" stored and emit
        // nothing.
        Preferences::set(PreferenceKeys::appLanguage, "tampered");
        QSignalSpy changed(&s, &AppState::languageChanged);
        s.setLanguage(AppLanguage::it);
        QCOMPARE(Preferences::stored(PreferenceKeys::appLanguage), QString("it"));
        QCOMPARE(changed.size(), 1);

        s.setLanguage(AppLanguage::system);
        QCOMPARE(s.language(), AppLanguage::system);
    }

    void launcherScaleFollowsThePreference()
    {
        StoreTestHome home;
        Preferences::set(PreferenceKeys::launcherScale, 2.0);
        // A stored 2.0 is read as 1.4, and with nothing stored the scale is 1.0. The second call
        // sees the removal, so the value is not kept from the first.
        QCOMPARE(AppState::launcherScale(), 1.4);
        Preferences::remove(PreferenceKeys::launcherScale);
        QCOMPARE(AppState::launcherScale(), 1.0);
    }
};

// Runs the tests with a QCoreApplication only, so no display is needed. The moc include below it
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestStoreState)
#include "tst_store_state.moc"
