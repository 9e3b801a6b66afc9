/*
 * Checks what the launcher's manage panel shows and allows, and what its forms do to the stored
 * lists, against AppState objects filled with sample lists. The table tests build a state, ask the
 * ManagePanelRules functions for texts and flags, and compare the answers with the columns of the
 * row. The form tests drive a ManagePanelState by hand: open a form, fill its fields, add, then
 * read the lists back from the AppState. Opening must come before filling, because it clears the
 * fields. The interface language and the stored active list index outlive a single fixture, so
 * they are set once for the run and removed before each test.
 */
#include <QtTest>

#include "support/RingFixture.h"

#include "l10n/L10n.h"
#include "launcher/manage/ManagePanelRules.h"
#include "launcher/manage/ManagePanelState.h"
#include "model/AppState.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

using Kind = ManagePanelState::FormKind;

namespace {

// Lists of links named "List 1" …; the first list gets `firstItems` links and, when asked,
// a group "Tools" holding `groupMembers` links.
QList<AppList> lists(int count, int firstItems, std::optional<int> groupMembers = std::nullopt)
{
    // The later lists keep the links linkLists gave them; the first is emptied and refilled, so
    // its content is exactly what the arguments say. A count of at least 1 is required, since
    // result[0] is used without a check.
    QList<AppList> result = RingFixture::linkLists(count, 2);
    result[0].items.clear();
    for (int i = 0; i < firstItems; ++i)
        result[0].items << RingFixture::link(QStringLiteral("Site %1").arg(i + 1));
    // Tests whether a number was given, not whether it is above zero: 0 makes an empty group,
    // nullopt makes no group. The group goes last and is an item of its own, so lists(2, 1, 16)
    // leaves two items in the first list.
    if (groupMembers) {
        QList<AppItem> members;
        for (int i = 0; i < *groupMembers; ++i)
            members << RingFixture::link(QStringLiteral("Member %1").arg(i + 1));
        result[0].items << RingFixture::group(QStringLiteral("Tools"), members);
    }
    return result;
}

// Finds the group by its flag, as the tests don't know its id. Needs the top level to be showing,
// because currentItems follows the open group: with lists(2, 1, 17) it holds two items before this
// call and 17 after it.
void openGroup(AppState *state)
{
    for (const AppItem &item : state->currentItems())
        if (item.isSubList)
            state->openSubList(item.id);
    // In a helper a failing QVERIFY records the failure but returns only from the helper, so the
    // calling test still runs on.
    QVERIFY(state->openSubListID());
}

} // namespace

// Each private slot is a test. One with a twin ending in _data runs once per row of that table,
// and init() runs again before every row.
class TestManagePanelRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Done here because init() already writes to Preferences before the first test.
        RingFixture::isolateUserFolders();
        // The expected texts are English, so the language is fixed instead of being left to the
        // machine. A test that changes it must change it back.
        L::setLanguage(AppLanguage::en);
    }
    // Some tests switch or add lists. An index left behind by them could make the next fixture
    // start on a list other than the first, the one that lists() fills to order.
    void init() { Preferences::remove(PreferenceKeys::activeListIndex); }

    // ---- what the panel shows and allows ----

    void panelRules_data()
    {
        // The first four columns describe the state to build, the others hold the panel's answers
        // for it.
        QTest::addColumn<int>("listCount");
        QTest::addColumn<int>("firstItems");
        QTest::addColumn<int>("groupMembers"); // -1: no group
        QTest::addColumn<bool>("groupOpen");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("canAddSub");
        QTest::addColumn<QString>("groupTooltip");
        QTest::addColumn<bool>("ringFull");
        QTest::addColumn<bool>("canAddList");
        QTest::addColumn<QString>("newListTooltip");
        QTest::addColumn<bool>("showsDelete");
        QTest::addColumn<bool>("canDelete");
        QTest::addColumn<QString>("deleteTooltip");

        const QString add1 = QStringLiteral("Add to “List 1”");
        const QString inGroup = QStringLiteral("Add to group “Tools”");
        const QString group = QStringLiteral("Group");
        const QString nested = QStringLiteral("Groups can't be nested");
        const QString newList = QStringLiteral("New list");
        const QString del = QStringLiteral("Delete current list");
        // Serves whenever deleting is not allowed, even in the row with a single list, where the
        // button itself is hidden.
        const QString empty = QStringLiteral("Empty the list before deleting");

        QTest::newRow("one list: nothing to delete") << 1 << 3 << -1 << false << add1 << true << group << false << true
                                                     << newList << false << false << empty;
        // Deleting needs both a second list and an empty active one. This is the only row that has
        // both, so the only one with canDelete true.
        QTest::newRow("two lists, active empty") << 2 << 0 << -1 << false << add1 << true << group << false << true
                                                 << newList << true << true << del;
        QTest::newRow("two lists, one item") << 2 << 1 << -1 << false << add1 << true << group << false << true
                                             << newList << true << false << empty;
        // Together with the next row this marks the limit: with seven lists an eighth may be
        // added, with eight the tooltip names the maximum in place of the action.
        QTest::newRow("eight lists: no more") << 8 << 1 << -1 << false << add1 << true << group << false << false
                                              << QStringLiteral("Maximum of 8 lists") << true << false << empty;
        QTest::newRow("seven lists: one more") << 7 << 1 << -1 << false << add1 << true << group << false << true
                                               << newList << true << false << empty;
        QTest::newRow("15 items: room left") << 2 << 15 << -1 << false << add1 << true << group << false << true
                                             << newList << true << false << empty;
        // The notice starts at 16; the row above, with 15, is the last without it. It blocks
        // nothing: canAddSub stays true, since a new group is the way out the notice suggests.
        QTest::newRow("16 items: ring full") << 2 << 16 << -1 << false << add1 << true << group << true << true
                                             << newList << true << false << empty;
        // An open group changes the caption and rules out another group, but the answers about
        // whole lists stay as they were at the top level.
        QTest::newRow("open group with members") << 2 << 1 << 2 << true << inGroup << false << nested << false << true
                                                 << newList << true << false << empty;
        // The list still holds the group and the item beside it: nothing to delete there.
        QTest::newRow("open empty group") << 2 << 1 << 0 << true << inGroup << false << nested << false << true
                                          << newList << true << false << empty;
        // firstItems is 0, yet the list is not empty, because the group is an item of it. A delete
        // rule that looked only at the items on show would find none here and wrongly allow it.
        QTest::newRow("open empty group, nothing beside it")
            << 2 << 0 << 0 << true << inGroup << false << nested << false << true << newList << true << false << empty;
        // Fullness is judged by what the ring shows: the list has two items, but the open group
        // has 16.
        QTest::newRow("open group of 16") << 2 << 1 << 16 << true << inGroup << false << nested << true << true
                                          << newList << true << false << empty;
        // The reverse case: closed, the group is one icon whatever its five members, and that one
        // item is enough to keep the list from being deleted.
        QTest::newRow("closed group counts as one item")
            << 2 << 0 << 5 << false << add1 << true << group << false << true << newList << true << false << empty;
    }
    void panelRules()
    {
        QFETCH(int, listCount);
        QFETCH(int, firstItems);
        QFETCH(int, groupMembers);
        QFETCH(bool, groupOpen);
        // The table writes -1 for no group, because 0 already stands for a group without members.
        RingFixture fixture(lists(listCount, firstItems,
                                  groupMembers < 0 ? std::nullopt : std::optional<int>(groupMembers)));
        AppState &state = *fixture.state();
        if (groupOpen)
            openGroup(&state);

        QTEST(ManagePanelRules::contextLabel(state), "caption");
        QTEST(ManagePanelRules::canAddSub(state), "canAddSub");
        const QList<ManagePanelRules::AddButton> buttons = ManagePanelRules::addButtons(state);
        // Guards the index 4 below: a failing QCOMPARE leaves the test before the list is read out
        // of range.
        QCOMPARE(buttons.size(), 5);
        QCOMPARE(buttons[4].caption, QStringLiteral("Group"));
        QTEST(buttons[4].tooltip, "groupTooltip");
        // Compares with the same column as the rule above, so the button's flag and canAddSub
        // cannot drift apart.
        QTEST(buttons[4].enabled, "canAddSub");
        QTEST(ManagePanelRules::showsRingFull(state), "ringFull");
        QTEST(ManagePanelRules::canAddList(state), "canAddList");
        QTEST(ManagePanelRules::newListTooltip(state), "newListTooltip");
        QTEST(ManagePanelRules::showsDeleteButton(state), "showsDelete");
        QTEST(ManagePanelRules::canDeleteList(state), "canDelete");
        QTEST(ManagePanelRules::deleteTooltip(state), "deleteTooltip");
        // Has no column because it holds for every row.
        QVERIFY(ManagePanelRules::showsThemeButton(state));
    }

    void addButtonsInOrder()
    {
        // An empty list with no group open, the state in which all five buttons are enabled.
        RingFixture fixture(lists(1, 0));
        const QList<ManagePanelRules::AddButton> buttons = ManagePanelRules::addButtons(*fixture.state());
        QStringList captions, tooltips;
        QList<ManagePanelRules::AddAction> actions;
        for (const auto &b : buttons) {
            captions << b.caption;
            tooltips << b.tooltip;
            actions << b.action;
            QVERIFY(b.enabled);
        }
        const QStringList expected{"App", "Folder", "File", "Link", "Group"};
        QCOMPARE(captions, expected);
        // At the top level each tooltip repeats its caption. The group button's differs once a
        // group is open, which panelRules covers.
        QCOMPARE(tooltips, expected);
        using A = ManagePanelRules::AddAction;
        QCOMPARE(actions, (QList<A>{A::pickApp, A::pickFolder, A::pickFile, A::linkForm, A::groupForm}));

        // "App" reads the same in every language; the others follow the interface language.
        L::setLanguage(AppLanguage::de);
        const QList<ManagePanelRules::AddButton> german = ManagePanelRules::addButtons(*fixture.state());
        // Set back before the comparisons: a failing QCOMPARE returns at once and would leave
        // German on for the tests that follow. The texts to compare are already held in the list.
        L::setLanguage(AppLanguage::en);
        QCOMPARE(german[0].caption, QStringLiteral("App"));
        QCOMPARE(german[1].caption, QStringLiteral("Ordner"));
    }

    void ringFullTextCountsCurrentItems()
    {
        // The list holds two items and the group 17, so the number in the text shows which of the
        // two was counted.
        RingFixture fixture(lists(2, 1, 17));
        openGroup(fixture.state());
        QCOMPARE(ManagePanelRules::ringFullText(*fixture.state()),
                 QStringLiteral("17 icons: the ring is full. Create a new group."));
    }

    void themeButtonTexts()
    {
        QList<AppList> start = lists(2, 0);
        start[0].theme = ListTheme::teal;
        RingFixture fixture(start);
        QCOMPARE(ManagePanelRules::themeButtonTooltip(*fixture.state()), QStringLiteral("List color: Teal"));
        QCOMPARE(ManagePanelRules::themeButtonHint(false), QStringLiteral("Opens the color picker"));
        QCOMPARE(ManagePanelRules::themeButtonHint(true), QStringLiteral("Closes the color picker"));
        QVERIFY(!ManagePanelRules::showsThemePicker(*fixture.state(), false));
        QVERIFY(ManagePanelRules::showsThemePicker(*fixture.state(), true));
    }

    // ---- the forms ----

    void addEnabled_data()
    {
        // The form kind travels through the table as an int and is cast back to Kind in the test.
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("enabled");

        const int link = int(Kind::link), sub = int(Kind::sub), list = int(Kind::list);
        QTest::newRow("link: empty address") << link << "Name" << "" << false;
        QTest::newRow("link: spaces and tabs only") << link << "Name" << " \t  " << false;
        QTest::newRow("link: address, no name") << link << "" << "example.org" << true;
        QTest::newRow("link: padded address") << link << "" << "  example.org " << true;
        // The group form looks at the name alone: a filled address does not help, just as a
        // missing name does not stop the link form.
        QTest::newRow("group: no name") << sub << "" << "example.org" << false;
        QTest::newRow("group: blank name") << sub << "\t \t" << "" << false;
        QTest::newRow("group: a name") << sub << "Tools" << "" << true;
        // Only spaces and tabs count as blank. Trimming with QString::trimmed(), which also strips
        // line breaks, would turn this row false.
        QTest::newRow("group: a line break counts") << sub << "\n" << "" << true;
        QTest::newRow("list: blank name") << list << "   " << "" << false;
        QTest::newRow("list: a name") << list << " Work " << "" << true;
        // Both fields are filled, so it is the missing form that keeps Add disabled.
        QTest::newRow("no form") << int(Kind::none) << "Name" << "example.org" << false;
    }
    void addEnabled()
    {
        QFETCH(int, form);
        QFETCH(QString, name);
        QFETCH(QString, url);
        ManagePanelState ui;
        ui.openForm(Kind(form));
        ui.nameField = name;
        ui.urlField = url;
        QTEST(ui.addEnabled(), "enabled");
    }

    // What Add hands to the store, exactly as typed, and what the store keeps of it.
    void addGoesToTheStore_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedPath");

        const int link = int(Kind::link), sub = int(Kind::sub);
        QTest::newRow("link gets https") << link << "Docs" << "docs.example.org" << "Docs" << "https://docs.example.org";
        QTest::newRow("link without name is titled by its address")
            << link << "  " << " example.org/a " << "example.org/a" << "https://example.org/a";
        // This scheme has no double slash, so looking for "://" would not be enough to recognise
        // it; the path would wrongly get https in front.
        QTest::newRow("link keeps its scheme") << link << "Mail" << "mailto:me@example.org" << "Mail"
                                               << "mailto:me@example.org";
        // Trimming only decides whether a name is blank. A name that is not blank is stored with
        // its outer spaces.
        QTest::newRow("link name keeps its spaces") << link << " Site " << "example.org" << " Site "
                                                    << "https://example.org";
        QTest::newRow("group name keeps its spaces") << sub << "  Tools " << "" << "  Tools " << "";
    }
    void addGoesToTheStore()
    {
        QFETCH(int, form);
        QFETCH(QString, name);
        QFETCH(QString, url);
        RingFixture fixture(lists(2, 1));
        AppState &state = *fixture.state();
        ManagePanelState ui;
        ui.openForm(Kind(form));
        ui.nameField = name;
        ui.urlField = url;
        ui.add(state);

        QCOMPARE(ui.form, Kind::none);
        // The list began with one link, so two items mean that exactly one was added. New items go
        // to the end, where last() picks them up.
        QCOMPARE(state.currentItems().size(), 2);
        const AppItem added = state.currentItems().last();
        QTEST(added.name, "storedName");
        QTEST(added.appPath, "storedPath");
        QCOMPARE(added.isURL, Kind(form) == Kind::link);
        QCOMPARE(added.isSubList, Kind(form) == Kind::sub);
    }

    void groupFormTint()
    {
        RingFixture fixture(lists(2, 0));
        AppState &state = *fixture.state();
        ManagePanelState ui;
        ui.openForm(Kind::sub);
        ui.nameField = QStringLiteral("Red things");
        ui.newGroupTint = QStringLiteral("#EF4444");
        ui.add(state);
        // Opening the form again drops the tint chosen for the first group; otherwise "Plain"
        // would be stored with it too.
        ui.openForm(Kind::sub);
        ui.nameField = QStringLiteral("Plain");
        ui.add(state);

        const QList<AppItem> items = state.currentItems();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].folderTint, std::optional<QString>(QStringLiteral("#EF4444")));
        QCOMPARE(items[1].folderTint, std::nullopt);
    }

    void listFormAddsAndActivates()
    {
        RingFixture fixture(lists(2, 1));
        AppState &state = *fixture.state();
        ManagePanelState ui;
        ui.openForm(Kind::list);
        // The theme a new list gets if none is picked.
        QCOMPARE(ui.newListTheme, ListTheme(ListTheme::blue));
        ui.nameField = QStringLiteral(" Work ");
        ui.newListTheme = ListTheme::orange;
        ui.add(state);

        QCOMPARE(state.lists().size(), 3);
        // Indexes start at 0, so 2 is the list just added. It became active without a call to
        // switchToList.
        QCOMPARE(state.activeListIndex(), 2);
        QCOMPARE(state.lists()[2].name, QStringLiteral(" Work "));
        QCOMPARE(state.lists()[2].theme, ListTheme(ListTheme::orange));
        QCOMPARE(ui.form, Kind::none);
    }

    // What the store refuses does not appear, and the form closes all the same.
    void refusedAddsCloseTheForm()
    {
        RingFixture full(lists(8, 1));
        ManagePanelState ui;
        ui.openForm(Kind::list);
        // With a name filled in Add is enabled, so here it is the store that refuses, at its limit
        // of eight lists.
        ui.nameField = QStringLiteral("Ninth");
        ui.add(*full.state());
        QCOMPARE(full.state()->lists().size(), 8);
        QCOMPARE(ui.form, Kind::none);

        // A group opened in the ring while the group form stays open.
        RingFixture nested(lists(2, 1, 1));
        ui.openForm(Kind::sub);
        ui.nameField = QStringLiteral("Inner");
        // The form was opened while the top level was showing, where a group is allowed. Add then
        // meets a state in which it no longer is.
        openGroup(nested.state());
        ui.add(*nested.state());
        // Counts the members of the open group: still the one it started with, so no group was put
        // inside it.
        QCOMPARE(nested.state()->currentItems().size(), 1);
        QCOMPARE(ui.form, Kind::none);
    }

    // A call to add() checks for itself whether Add is enabled and leaves both store and form
    // alone if not. That differs from a refusal by the store, after which the form closes.
    void disabledAddChangesNothing()
    {
        RingFixture fixture(lists(2, 1));
        ManagePanelState ui;
        ui.openForm(Kind::link);
        ui.urlField = QStringLiteral("   ");
        ui.add(*fixture.state());
        QCOMPARE(fixture.state()->currentItems().size(), 1);
        QCOMPARE(ui.form, Kind::link); // still open, waiting for an address
    }

    void openingClearsAndCancelKeeps()
    {
        ManagePanelState ui;
        ui.openForm(Kind::list);
        ui.nameField = QStringLiteral("Half typed");
        ui.newListTheme = ListTheme::red;
        ui.closeForm();
        QCOMPARE(ui.form, Kind::none);
        QCOMPARE(ui.nameField, QStringLiteral("Half typed")); // kept until the next form opens

        ui.openForm(Kind::link);
        ui.urlField = QStringLiteral("example.org");
        ui.nameField = QStringLiteral("Ex");
        ui.openForm(Kind::sub); // replaces the link form with empty fields
        QCOMPARE(ui.form, Kind::sub);
        QVERIFY(ui.nameField.isEmpty());
        QVERIFY(ui.urlField.isEmpty());
        ui.newGroupTint = QStringLiteral("#22C55E");
        ui.nameField = QStringLiteral("x");
        ui.openForm(Kind::sub); // the open form again: cleared
        QVERIFY(ui.nameField.isEmpty());
        QCOMPARE(ui.newGroupTint, std::nullopt);
        // The red chosen at the start is gone although no list form has been opened since, so the
        // theme does not wait for the next list form to be reset.
        QCOMPARE(ui.newListTheme, ListTheme(ListTheme::blue));
    }

    void ringFullNoticeOpensGroupFormAtTopLevelOnly()
    {
        // Both levels are full, 17 items in the list and 16 in the group, so the notice applies in
        // either place and only the level decides what a click does.
        RingFixture fixture(lists(2, 16, 16));
        ManagePanelState ui;
        ui.ringFullClicked(*fixture.state());
        QCOMPARE(ui.form, Kind::sub);

        // A fresh panel state, as the first one already has the group form open and could not show
        // whether this click opened it.
        ManagePanelState inGroup;
        openGroup(fixture.state());
        inGroup.ringFullClicked(*fixture.state());
        QCOMPARE(inGroup.form, Kind::none);
    }

    // ---- the list row ----

    void pickingAThemeRecoloursAndHides()
    {
        RingFixture fixture(lists(3, 1));
        AppState &state = *fixture.state();
        // Moves off the first list, so that colouring the active list can be told from colouring
        // list 0.
        state.switchToList(1);
        ManagePanelState ui;
        ui.toggleColorPicker();
        QVERIFY(ui.showColorPicker);
        ui.pickTheme(state, ListTheme::silver);
        QCOMPARE(state.lists()[1].theme, ListTheme(ListTheme::silver));
        QCOMPARE(state.lists()[0].theme, ListTheme(ListTheme::blue));
        QVERIFY(!ui.showColorPicker);
    }

    void deletingTheCurrentList()
    {
        // With items left, nothing goes.
        RingFixture busy(lists(2, 1));
        ManagePanelState ui;
        ui.deleteCurrentList(*busy.state());
        QCOMPARE(busy.state()->lists().size(), 2);

        // An emptied active list goes; the next one becomes active.
        RingFixture emptied(lists(3, 0));
        emptied.state()->switchToList(0);
        ui.deleteCurrentList(*emptied.state());
        QCOMPARE(emptied.state()->lists().size(), 2);
        // The name shows that the first list went and the second moved up; the count alone would
        // also fit the loss of another list.
        QCOMPARE(emptied.state()->lists()[0].name, QStringLiteral("List 2"));

        // The last list stays.
        RingFixture single(lists(1, 0));
        ui.deleteCurrentList(*single.state());
        QCOMPARE(single.state()->lists().size(), 1);

        // Inside an empty open group the list keeps the group and everything beside it.
        RingFixture group(lists(2, 3, 0));
        // Now no items are on show, while the list itself still has three links and the group.
        openGroup(group.state());
        // Whole lists are compared, not just their number, so a lost link or group would be
        // noticed as well.
        const QList<AppList> before = group.state()->lists();
        ui.deleteCurrentList(*group.state());
        QCOMPARE(group.state()->lists(), before);
        QVERIFY(group.state()->openSubListID());
    }
};

// Runs with a QCoreApplication only, so code tested here must not need widgets, pixmaps or a
// screen.
QTEST_GUILESS_MAIN(TestManagePanelRules)
#include "tst_manage_panel_rules.moc"
