/*
 * Drives the manage panel through real clicks and keystrokes, then checks three places: the
 * widgets, the store in memory and the lists file on disk. Most tests build a Ring, open the panel
 * with the pencil and find parts by object name. The panel's own state changes at once, while
 * forms, rows and the panel itself come and go over time, so visibility is often polled with QTRY
 * macros where state is compared directly. CountingHost is the process-wide shared host while a
 * test runs, so opening and closing the panel can be checked by its suspension count.
 */
#include <QtTest>

#include "support/RingFixture.h"

#include "l10n/L10n.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/LauncherHost.h"
#include "launcher/look/ListThemeSwatchRow.h"
#include "launcher/manage/ManageAddButton.h"
#include "launcher/manage/ManagePanelView.h"
#include "launcher/manage/NewListButton.h"
#include "launcher/manage/RingFullNotice.h"
#include "launcher/ring/RingRoundButton.h"
#include "launcher/look/SwatchDot.h"
#include "launcher/look/ThemeColourButton.h"
#include "model/listsfile/ListsCodec.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Kind = ManagePanelState::FormKind;

namespace {

// Stands in for the shell: counts auto-dismiss suspensions and records picker requests.
class CountingHost : public LauncherHost
{
public:
    // Registers itself as the shared host for its lifetime, so only one may exist at a time: a
    // second would replace the first, and whichever died first would clear the pointer for both.
    CountingHost() { LauncherHost::setShared(this); }
    ~CountingHost() override { LauncherHost::setShared(nullptr); }
    int suspensions = 0;
    QList<LauncherAddKind> picks;
    void hideLauncher(double) override {}
    bool toggleSettingsFromLauncher() override { return false; }
    // Counts up on true and down on false, but stops at zero: true, true, false gives 1, and a
    // false at 0 stays 0. A missing release therefore shows up as a count left above zero, while a
    // surplus release at zero leaves no trace.
    void setSuspendAutoDismiss(bool suspend) override { suspensions = std::max(0, suspensions + (suspend ? 1 : -1)); }
    void launcherPick(LauncherAddKind kind) override { picks.append(kind); }
};

// The ring with its manage panel installed as the program installs it.
struct Ring
{
    // Builds the store from the lists, then the view on that store. The pencil is left unpressed,
    // so a test can still look at the ring before any panel exists.
    explicit Ring(const QList<AppList> &lists)
        : fixture(lists)
        , view(fixture.state(), [] {})
    {
        ManagePanelView::install(&view, fixture.state());
        view.resize(view.sizeHint());
        view.show();
    }
    AppState *state() { return fixture.state(); }
    // Made when the manage mode first opens.
    ManagePanelView *panel() { return qobject_cast<ManagePanelView *>(view.managePanel()); }
    // Looks through all descendants of the panel by object name and gives null when the name or
    // the type does not match. The panel must already exist, so call openPanel() first.
    template <typename T = QWidget>
    T *part(const QString &name) { return panel()->findChild<T *>(name); }

    // Presses the pencil, which is a toggle: calling this with the panel already open would close
    // it. A failed check returns from this helper only, so the calling test carries on with the
    // failure recorded.
    void openPanel()
    {
        QTest::mouseClick(view.manageButton(), Qt::LeftButton, {}, view.manageButton()->rect().center());
        QVERIFY(panel());
        // The slide runs as a graphics effect on the panel. Waiting until it is gone means later
        // clicks and grabs meet the panel at rest.
        QTRY_VERIFY(panel()->isVisible() && !panel()->graphicsEffect()); // slid fully in
    }
    // Insists that the part is visible before clicking, because QTest delivers events straight to
    // a widget whether or not a user could see it.
    void click(const QString &name)
    {
        QWidget *w = part(name);
        QVERIFY2(w, qPrintable(name));
        QVERIFY2(w->isVisible(), qPrintable(name));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Keystrokes are added to the text already in the field, so a test that wants to replace text
    // clears the field first.
    void type(const QString &field, const QString &text)
    {
        auto *edit = part<QLineEdit>(field);
        QVERIFY2(edit && edit->isVisible(), qPrintable(field));
        QTest::keyClicks(edit, text);
    }
    QPushButton *addButton() { return part<QPushButton>(QStringLiteral("formAddButton")); }
    void waitFormClosed()
    {
        // The state drops the form at once but the box stays visible for a while, so this polls
        // instead of checking once.
        QTRY_VERIFY(!part(QStringLiteral("formBox"))->isVisible());
    }
    // Reads the file afresh on each call, bypassing the store. A file that can't be opened and one
    // that can't be decoded both give an empty list, so callers check the size or use value()
    // before indexing.
    QList<AppList> listsOnDisk()
    {
        QFile file(state()->listsFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return ListsCodec::decodeLists(file.readAll()).value_or(QList<AppList>());
    }

    // The order of these members matters. The host is made first and destroyed last, so it is
    // still registered when a dying view gives its suspension back; the fixture outlives the view
    // that uses its state.
    CountingHost host;
    RingFixture fixture;
    CircularLauncherView view;
};

// Two lists of three links each, with a group added at the end of the first. The first list then
// has 4 items at its top level however many members the group has; 0 members gives an empty group.
QList<AppList> withGroup(int members)
{
    QList<AppList> lists = RingFixture::linkLists(2, 3);
    QList<AppItem> inside;
    for (int i = 0; i < members; ++i)
        inside << RingFixture::link(QStringLiteral("Member %1").arg(i + 1));
    lists[0].items << RingFixture::group(QStringLiteral("Tools"), inside);
    return lists;
}

// Opens the group found among the items now showing, by its id. Without a group it does nothing;
// lists from withGroup() have exactly one.
void openGroup(AppState *state)
{
    for (const AppItem &item : state->currentItems())
        if (item.isSubList)
            state->openSubList(item.id);
}

} // namespace

// QTest runs the private slots in the order they are declared, with init() before each test. No
// ring is shared between tests, so any one of them can be run alone.
class TestManagePanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. User folders are redirected before any store is made, and the
    // language is fixed because many checks compare English captions word for word.
    void initTestCase()
    {
        RingFixture::isolateUserFolders();
        L::setLanguage(AppLanguage::en);
    }
    // Drops stored preferences so that a test starts with the default scale and list, whatever the
    // one before it left active.
    void init()
    {
        Preferences::remove(PreferenceKeys::launcherScale);
        Preferences::remove(PreferenceKeys::activeListIndex);
    }

    // The pencil opens the panel beside the ring and holds one suspension until it closes,
    // whichever way it closes.
    void openingAndClosingHoldsOneSuspension()
    {
        Ring ring(RingFixture::linkLists(2, 4));
        QVERIFY(!ring.panel());
        ring.openPanel();
        QCOMPARE(ring.host.suspensions, 1);
        QCOMPARE(ring.panel()->width(), 280);
        // The panel's right edge lies left of the view's middle, which the background click
        // further down relies on when it aims at the right-hand corner.
        QVERIFY(ring.panel()->geometry().right() < ring.view.width() / 2); // beside the ring, on the left
        QCOMPARE(ring.panel()->parentWidget(), &ring.view);

        // A click on the panel's own background does not reach the ring.
        QTest::mouseClick(ring.panel(), Qt::LeftButton, {}, QPoint(140, ring.panel()->height() - 4));
        // The click landed near the bottom edge, halfway across the 280 pixels. Had it passed
        // through to the view, the manage mode would have closed, as a click on the view's own
        // background does below.
        QVERIFY(ring.view.showManage());

        ring.click(QStringLiteral("closeButton"));
        QVERIFY(!ring.view.showManage());
        // The suspension is returned as soon as the mode ends, while the panel may still be
        // sliding out; that is why only the visibility check after it polls.
        QCOMPARE(ring.host.suspensions, 0);
        QTRY_VERIFY(!ring.panel()->isVisible());

        // Again, closed by a click on the launcher's empty background this time.
        ring.openPanel();
        QCOMPARE(ring.host.suspensions, 1);
        // Six pixels in from the top right corner, clear of both the ring and the panel on the
        // left.
        QTest::mouseClick(&ring.view, Qt::LeftButton, {}, QPoint(ring.view.width() - 6, 6));
        QVERIFY(!ring.view.showManage());
        QCOMPARE(ring.host.suspensions, 0);

        // The pencil again toggles it closed.
        ring.openPanel();
        QTest::mouseClick(ring.view.manageButton(), Qt::LeftButton, {}, ring.view.manageButton()->rect().center());
        QCOMPARE(ring.host.suspensions, 0);
    }

    // The panel is made when the manage mode first opens, from the store as it is then: a
    // ring shown, painted and edited with the mode shut has none. It slides in as on any later
    // open, works, and is the same panel, looking the same, when the mode opens again.
    void madeWhenTheManageModeFirstOpens()
    {
        Ring ring(withGroup(2));
        ring.view.launcherWillShow();
        // Grabbing forces a full paint, so a panel made lazily by painting would be caught by the
        // checks below.
        ring.view.grab();
        ring.state()->addURL(QStringLiteral("news.example.org"), QStringLiteral("News"));
        openGroup(ring.state());
        ring.view.backOrDismiss(); // back out of the group
        // Leaves the second list showing. The panel is made after this, so its label must read
        // “List 2”; one made earlier could still name the first list.
        ring.state()->switchToList(1);
        QTRY_VERIFY(ring.view.appearScale() == 1.0);
        // Looks both through the view's accessor and among its children, so a panel made but not
        // yet announced would also be found.
        QVERIFY(!ring.view.managePanel());
        QVERIFY(!ring.view.findChild<ManagePanelView *>());

        // Clicks the pencil directly instead of using openPanel(), since the moment just after the
        // click, when the panel exists but is still hidden, has to be seen.
        QTest::mouseClick(ring.view.manageButton(), Qt::LeftButton, {}, ring.view.manageButton()->rect().center());
        QVERIFY(ring.panel());
        QCOMPARE(ring.panel()->parentWidget(), &ring.view);
        QVERIFY(ring.panel()->isHidden()); // slides in from nothing
        QCOMPARE(ring.host.suspensions, 1);
        QTRY_VERIFY(ring.panel()->isVisible() && !ring.panel()->graphicsEffect());
        QCOMPARE(ring.part<QLabel>(QStringLiteral("contextLabel"))->text(), QStringLiteral("Add to “List 2”"));
        const QImage firstOpen = ring.panel()->grab().toImage();

        ring.click(QStringLiteral("addLink"));
        QTRY_VERIFY(ring.part(QStringLiteral("formBox"))->isVisible());
        ring.type(QStringLiteral("urlField"), QStringLiteral("wiki.example.org"));
        ring.click(QStringLiteral("formAddButton"));
        // The second list had three links and gains one. The News link went into the first list,
        // which was active at the time.
        QCOMPARE(ring.state()->currentItems().size(), 4);

        ManagePanelView *made = ring.panel();
        ring.view.setManage(false);
        QTRY_VERIFY(made->isHidden());
        // Takes out the link just added, so the list is as it was at the first opening and the two
        // pictures can be compared pixel for pixel.
        ring.state()->remove(ring.state()->currentItems().last());
        ring.openPanel();
        QCOMPARE(ring.panel(), made);
        // Counting the children catches a second panel that was made while the accessor still
        // returned the first.
        QCOMPARE(ring.view.findChildren<ManagePanelView *>().size(), 1);
        ring.waitFormClosed();
        QCOMPARE(ring.panel()->grab().toImage(), firstOpen);
    }

    // The language root rebuilds the ring on a language change, open panel and all.
    void aRingGoingAwayGivesItsSuspensionBack()
    {
        // Built by hand because Ring ties the view's lifetime to its own. Here the view must die
        // while the host is still there to be asked.
        CountingHost host;
        RingFixture fixture(RingFixture::linkLists(2, 3));
        auto ring = std::make_unique<CircularLauncherView>(fixture.state(), [] {});
        ManagePanelView::install(ring.get(), fixture.state());
        ring->show();
        QTest::mouseClick(ring->manageButton(), Qt::LeftButton, {}, ring->manageButton()->rect().center());
        QCOMPARE(host.suspensions, 1);
        // Destroys the view with the manage mode still on, so no close action has run and only
        // destruction can release the suspension.
        ring.reset();
        QCOMPARE(host.suspensions, 0);
    }

    void addingALink()
    {
        Ring ring(RingFixture::linkLists(2, 3));
        ring.openPanel();
        QCOMPARE(ring.part<QLabel>(QStringLiteral("contextLabel"))->text(), QStringLiteral("Add to “List 1”"));
        ring.click(QStringLiteral("addLink"));
        QTRY_VERIFY(ring.part(QStringLiteral("formBox"))->isVisible());
        QCOMPARE(ring.part<QLineEdit>(QStringLiteral("nameField"))->placeholderText(), QStringLiteral("Name (optional)"));
        QCOMPARE(ring.part<QLineEdit>(QStringLiteral("urlField"))->placeholderText(), QStringLiteral("https://…"));
        QVERIFY(!ring.addButton()->isEnabled());

        // Clearing afterwards is needed, as typing would otherwise continue after the three
        // spaces.
        ring.type(QStringLiteral("urlField"), QStringLiteral("   "));
        QVERIFY(!ring.addButton()->isEnabled()); // spaces are no address
        ring.part<QLineEdit>(QStringLiteral("urlField"))->clear();
        ring.type(QStringLiteral("urlField"), QStringLiteral("wiki.example.org"));
        QVERIFY(ring.addButton()->isEnabled()); // the name may stay empty
        ring.type(QStringLiteral("nameField"), QStringLiteral("Wiki"));
        // Return adds nothing; only the Add button does.
        QTest::keyClick(ring.part<QLineEdit>(QStringLiteral("urlField")), Qt::Key_Return);
        // Still the three links it began with, though the address was valid and Add was enabled
        // when Return was pressed.
        QCOMPARE(ring.state()->currentItems().size(), 3);

        ring.click(QStringLiteral("formAddButton"));
        QCOMPARE(ring.state()->currentItems().size(), 4);
        const AppItem added = ring.state()->currentItems().last();
        QCOMPARE(added.name, QStringLiteral("Wiki"));
        QCOMPARE(added.appPath, QStringLiteral("https://wiki.example.org"));
        QVERIFY(added.isURL);
        QCOMPARE(ring.panel()->panelState().form, Kind::none);
        ring.waitFormClosed();
        // Saved at once.
        const QList<AppList> disk = ring.listsOnDisk();
        // Both lists are in the file after a change to one: saving writes the whole set, not just
        // the list that changed.
        QCOMPARE(disk.size(), 2);
        QCOMPARE(disk[0].items.last().appPath, QStringLiteral("https://wiki.example.org"));

        // The form opens again with empty fields.
        ring.click(QStringLiteral("addLink"));
        QTRY_VERIFY(ring.part(QStringLiteral("formBox"))->isVisible());
        QVERIFY(ring.part<QLineEdit>(QStringLiteral("urlField"))->text().isEmpty());
        QVERIFY(ring.part<QLineEdit>(QStringLiteral("nameField"))->text().isEmpty());
    }

    // From the keyboard: Tab from the address reaches Add, and Space presses it.
    void addingFromTheKeyboard()
    {
        Ring ring(RingFixture::linkLists(2, 3));
        // Keyboard focus exists only in an active window; without this focusWidget() could be null
        // after the Tab.
        ring.view.activateWindow();
        ring.openPanel();
        ring.click(QStringLiteral("addLink"));
        auto *url = ring.part<QLineEdit>(QStringLiteral("urlField"));
        QTRY_VERIFY(url->isVisible());
        url->setFocus();
        QTest::keyClicks(url, QStringLiteral("example.org/k"));
        QTest::keyClick(url, Qt::Key_Tab);
        // The cast gives both sides the same pointer type, which QCOMPARE requires.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ring.addButton()));
        QTest::keyClick(ring.addButton(), Qt::Key_Space);
        QCOMPARE(ring.state()->currentItems().last().appPath, QStringLiteral("https://example.org/k"));
    }

    void cancelAddsNothing()
    {
        Ring ring(RingFixture::linkLists(2, 3));
        ring.openPanel();
        ring.click(QStringLiteral("addLink"));
        ring.type(QStringLiteral("urlField"), QStringLiteral("example.org"));
        ring.click(QStringLiteral("formCancelButton"));
        ring.waitFormClosed();
        // Checked against the store, since a hidden form alone would not show that the typed
        // address was dropped.
        QCOMPARE(ring.state()->currentItems().size(), 3);
    }

    void addingAGroupWithATint()
    {
        Ring ring(RingFixture::linkLists(2, 3));
        ring.openPanel();
        ring.click(QStringLiteral("addGroup"));
        QTRY_VERIFY(ring.part(QStringLiteral("formBox"))->isVisible());
        // The theme swatch starts selected, in the list's colour.
        auto *themeDot = ring.part<SwatchDot>(QStringLiteral("tintTheme"));
        QVERIFY(themeDot->selected());
        QCOMPARE(themeDot->color(), ring.state()->currentTheme().primary());
        QCOMPARE(themeDot->diameter(), 18.0);
        QVERIFY(!themeDot->showCheck());
        // The theme dot and nine presets make ten. The search is limited to the form box, so dots
        // elsewhere in the panel are not counted.
        QCOMPARE(ring.part(QStringLiteral("formBox"))->findChildren<SwatchDot *>().size(), 1 + 9); // theme, presets

        ring.type(QStringLiteral("nameField"), QStringLiteral(" \t "));
        QVERIFY(!ring.addButton()->isEnabled());
        ring.part<QLineEdit>(QStringLiteral("nameField"))->clear();
        ring.type(QStringLiteral("nameField"), QStringLiteral("Reading"));
        // Preset dots carry their colour in the object name, and the same text is what the new
        // group stores as its tint. Choosing one deselects the theme dot.
        ring.click(QStringLiteral("tint#EF4444"));
        QVERIFY(ring.part<SwatchDot>(QStringLiteral("tint#EF4444"))->selected());
        QVERIFY(!ring.part<SwatchDot>(QStringLiteral("tintTheme"))->selected());
        ring.click(QStringLiteral("formAddButton"));

        const AppItem group = ring.state()->currentItems().last();
        QVERIFY(group.isSubList);
        QCOMPARE(group.name, QStringLiteral("Reading"));
        QCOMPARE(group.folderTint, std::optional<QString>(QStringLiteral("#EF4444")));
        ring.waitFormClosed();
    }

    void addingAListAndRecolouringIt()
    {
        Ring ring(RingFixture::linkLists(2, 3));
        ring.openPanel();
        ring.click(QStringLiteral("newListButton"));
        QTRY_VERIFY(ring.part(QStringLiteral("formBox"))->isVisible());
        auto *themes = ring.part<ListThemeSwatchRow>(QStringLiteral("listThemeRow"));
        QCOMPARE(themes->current(), ListTheme(ListTheme::blue));
        QCOMPARE(themes->diameter(), 18.0);
        QVERIFY(!ring.addButton()->isEnabled());
        ring.type(QStringLiteral("nameField"), QStringLiteral("Work"));
        // The dots stand in the order of the ListTheme values, so a theme's number is also its
        // position in the row.
        SwatchDot *orange = themes->swatches().at(int(ListTheme::orange));
        QTest::mouseClick(orange, Qt::LeftButton, {}, orange->rect().center());
        QCOMPARE(themes->current(), ListTheme(ListTheme::orange));
        ring.click(QStringLiteral("formAddButton"));

        QCOMPARE(ring.state()->lists().size(), 3);
        // The new list goes to the end, at index 2 after 0 and 1, and becomes the active one. The
        // label and the colour button follow without the panel being reopened.
        QCOMPARE(ring.state()->activeListIndex(), 2);
        QCOMPARE(ring.state()->currentTheme(), ListTheme(ListTheme::orange));
        QCOMPARE(ring.part<QLabel>(QStringLiteral("contextLabel"))->text(), QStringLiteral("Add to “Work”"));
        QCOMPARE(ring.part<ThemeColourButton>(QStringLiteral("themeButton"))->colour(),
                 ListTheme(ListTheme::orange).primary());
        ring.waitFormClosed();

        // The colour button shows the theme row; a pick recolours the list and hides the row.
        auto *themeButton = ring.part<ThemeColourButton>(QStringLiteral("themeButton"));
        QCOMPARE(themeButton->toolTip(), QStringLiteral("List color: Orange"));
        QCOMPARE(themeButton->accessibleDescription(), QStringLiteral("Opens the color picker"));
        ring.click(QStringLiteral("themeButton"));
        auto *picker = ring.part<ListThemeSwatchRow>(QStringLiteral("themeSwatchRow"));
        QTRY_VERIFY(picker->isVisible());
        QCOMPARE(themeButton->accessibleDescription(), QStringLiteral("Closes the color picker"));
        QCOMPARE(picker->current(), ListTheme(ListTheme::orange));
        QCOMPARE(picker->diameter(), 22.0);
        QCOMPARE(picker->spacing(), 10.0);
        SwatchDot *teal = picker->swatches().at(int(ListTheme::teal));
        QTest::mouseClick(teal, Qt::LeftButton, {}, teal->rect().center());
        QCOMPARE(ring.state()->lists()[2].theme, ListTheme(ListTheme::teal));
        // value(2) gives a default list when the file holds fewer than three, so a failed save
        // shows as a failed comparison and not as an index out of range.
        QCOMPARE(ring.listsOnDisk().value(2).theme, ListTheme(ListTheme::teal));
        QTRY_VERIFY(!picker->isVisible());
        QCOMPARE(themeButton->toolTip(), QStringLiteral("List color: Teal"));
    }

    void deletingAnEmptiedList()
    {
        // One link per list, so a single removal empties the first list.
        Ring ring(RingFixture::linkLists(2, 1));
        ring.openPanel();
        auto *del = ring.part<QPushButton>(QStringLiteral("deleteListButton"));
        QVERIFY(del->isVisible());
        QVERIFY(!del->isEnabled());
        QCOMPARE(del->toolTip(), QStringLiteral("Empty the list before deleting"));
        QVERIFY(del->width() < 80); // its natural size, not the row's width

        ring.state()->remove(ring.state()->currentItems().first());
        // The link was removed through the store, not the panel. The button follows the store's
        // change at once, with no waiting.
        QVERIFY(del->isEnabled());
        QCOMPARE(del->toolTip(), QStringLiteral("Delete current list"));
        QTest::mouseClick(del, Qt::LeftButton, {}, del->rect().center());
        QCOMPARE(ring.state()->lists().size(), 1);
        // “List 2” is what remains, which proves the emptied active list was deleted and not its
        // neighbour.
        QCOMPARE(ring.state()->lists()[0].name, QStringLiteral("List 2"));
        QCOMPARE(ring.listsOnDisk().size(), 1);
        // With one list left there is nothing to delete.
        QVERIFY(!del->isVisible());
    }

    void deleteInsideAnEmptyGroupKeepsTheList()
    {
        // The open group is empty, but the list holds it and three links beside it.
        Ring ring(withGroup(0));
        ring.openPanel();
        openGroup(ring.state());
        QVERIFY(ring.state()->openSubListID());
        // A copy taken before the click, so the comparison afterwards covers the full contents of
        // the lists and not just their number.
        const QList<AppList> before = ring.state()->lists();
        auto *del = ring.part<QPushButton>(QStringLiteral("deleteListButton"));
        QTRY_VERIFY(del->isVisible());
        QVERIFY(!del->isEnabled());
        QCOMPARE(del->toolTip(), QStringLiteral("Empty the list before deleting"));
        QTest::mouseClick(del, Qt::LeftButton, {}, del->rect().center());
        QCOMPARE(ring.state()->lists(), before);
        QCOMPARE(ring.listsOnDisk().size(), 2);
        // Three links and the empty group make four. The file is checked as well as the store,
        // because a deletion would reach both.
        QCOMPARE(ring.listsOnDisk()[0].items.size(), 4);
    }

    void eightListsAllowNoNewOne()
    {
        Ring ring(RingFixture::linkLists(8, 1));
        ring.openPanel();
        auto *button = ring.part<NewListButton>(QStringLiteral("newListButton"));
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->foregroundOpacity(), 0.35);
        QCOMPARE(button->toolTip(), QStringLiteral("Maximum of 8 lists"));
        // The click goes to a disabled button, so no form may open. The state is compared straight
        // away, since it changes without delay.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(ring.panel()->panelState().form, Kind::none);
    }

    void insideAnOpenGroup()
    {
        // The same ring is roomy at its top level, with 4 items, and full inside its group, with
        // 16. The panel must judge by the level that is open.
        Ring ring(withGroup(16));
        ring.openPanel();
        QVERIFY(!ring.part(QStringLiteral("ringFullNotice"))->isVisible()); // 4 items at the top
        QVERIFY(ring.part(QStringLiteral("addGroup"))->isEnabled());
        openGroup(ring.state());
        QCOMPARE(ring.part<QLabel>(QStringLiteral("contextLabel"))->text(), QStringLiteral("Add to group “Tools”"));
        auto *group = ring.part<ManageAddButton>(QStringLiteral("addGroup"));
        QVERIFY(!group->isEnabled());
        QCOMPARE(group->foregroundOpacity(), 0.35);
        QCOMPARE(group->toolTip(), QStringLiteral("Groups can't be nested"));
        QTest::mouseClick(group, Qt::LeftButton, {}, group->rect().center());
        QCOMPARE(ring.panel()->panelState().form, Kind::none);

        // 16 members: the notice shows, and does nothing inside the group.
        auto *notice = ring.part<RingFullNotice>(QStringLiteral("ringFullNotice"));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("16 icons: the ring is full. Create a new group."));
        // At the top level a click here opens the group form. Groups can't be nested, so inside
        // one it must leave the form closed.
        ring.click(QStringLiteral("ringFullNotice"));
        QCOMPARE(ring.panel()->panelState().form, Kind::none);

        // A link added here goes into the group.
        ring.click(QStringLiteral("addLink"));
        ring.type(QStringLiteral("urlField"), QStringLiteral("example.org/in"));
        ring.click(QStringLiteral("formAddButton"));
        // 16 members and the new one: the full-ring notice advises but does not block adding. With
        // a group open, currentItems() gives its members, not the list's items.
        QCOMPARE(ring.state()->currentItems().size(), 17);
        QCOMPARE(ring.state()->openSubList()->subItems->last().appPath, QStringLiteral("https://example.org/in"));
    }

    void ringFullNoticeOpensTheGroupForm()
    {
        Ring ring(RingFixture::linkLists(2, 16));
        ring.openPanel();
        auto *notice = ring.part<RingFullNotice>(QStringLiteral("ringFullNotice"));
        QVERIFY(notice->isVisible());
        // The text wraps within the panel instead of widening it.
        QCOMPARE(ring.panel()->width(), 280);
        // True only when the text takes more than one line. With a font 15 pixels high, for
        // example, the notice must be taller than 27.
        QVERIFY(notice->height() > notice->fontMetrics().height() + 12);
        ring.click(QStringLiteral("ringFullNotice"));
        QCOMPARE(ring.panel()->panelState().form, Kind::sub);
        QTRY_VERIFY(ring.part(QStringLiteral("formBox"))->isVisible());
    }

    void pickerButtonsAskTheShell()
    {
        Ring ring(RingFixture::linkLists(2, 3));
        ring.openPanel();
        ring.click(QStringLiteral("addApp"));
        ring.click(QStringLiteral("addFolder"));
        ring.click(QStringLiteral("addFile"));
        // The order is compared too, so each button has to ask for its own kind and exactly once.
        QCOMPARE(ring.host.picks,
                 (QList<LauncherAddKind>{LauncherAddKind::app, LauncherAddKind::folder, LauncherAddKind::file}));

        // Without a shell the buttons do nothing.
        LauncherHost::setShared(nullptr);
        ring.click(QStringLiteral("addApp"));
        // Still three, as the host is no longer registered. Clearing the pointer here is harmless
        // to its destructor, which only clears it again.
        QCOMPARE(ring.host.picks.size(), 3);
    }

    void reopeningStartsAfresh()
    {
        // Leaves a half-typed name and an open colour row behind, then closes the panel without
        // cancelling either.
        Ring ring(RingFixture::linkLists(2, 3));
        ring.openPanel();
        ring.click(QStringLiteral("newListButton"));
        ring.type(QStringLiteral("nameField"), QStringLiteral("Half"));
        ring.click(QStringLiteral("themeButton"));
        ring.click(QStringLiteral("closeButton"));
        ring.openPanel();
        QCOMPARE(ring.panel()->panelState().form, Kind::none);
        // The state is checked first and the widgets after it, so leftovers in one can't hide
        // behind the other.
        QVERIFY(ring.panel()->panelState().nameField.isEmpty());
        QVERIFY(!ring.panel()->panelState().showColorPicker);
        QVERIFY(!ring.part(QStringLiteral("formBox"))->isVisible());
        QVERIFY(!ring.part(QStringLiteral("themeSwatchRow"))->isVisible());
        QCOMPARE(ring.state()->lists().size(), 2);
    }

    // The panel grows with an open form and stays centred beside the ring.
    void panelFollowsItsContent()
    {
        Ring ring(RingFixture::linkLists(2, 3));
        ring.openPanel();
        const int closedHeight = ring.panel()->height();
        ring.click(QStringLiteral("addGroup"));
        QTRY_VERIFY(ring.panel()->height() > closedHeight);
        // One pixel of slack allows for whole-number rounding. A panel 200 high placed at 200 in a
        // view 600 high has its centre at 299, against 300 for the view.
        QVERIFY(std::abs(ring.panel()->geometry().center().y() - ring.view.height() / 2) <= 1);
        for (QWidget *w : ring.panel()->findChildren<QWidget *>()) {
            if (w->isVisible())
                QVERIFY2(ring.panel()->rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
        ring.click(QStringLiteral("formCancelButton"));
        // Polls because the panel shrinks only as the form goes away, not at the moment Cancel is
        // clicked.
        QTRY_COMPARE(ring.panel()->height(), closedHeight);
    }
};

// Supplies a main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestManagePanel)
#include "tst_manage_panel.moc"
