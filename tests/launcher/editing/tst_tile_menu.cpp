/*
 * Drives a shown ring with synthetic context-menu, mouse and key events and checks the resulting
 * menu, rename alert and colour popover, then the lists in the store. Each test gets a new store
 * and a new ring from init(), whose first list is laid out to match the Slot values. Helpers turn
 * a slot into a point on the ring, open its menu there and pick entries by object name; the tests
 * then read the outcome back through the store's state. Menus and popovers open and close through
 * the event loop, so many checks wait instead of comparing at once.
 */
#include <QtTest>

#include "support/MenuPixels.h"
#include "support/RingFixture.h"
#include "support/RecordingSoundPlayer.h"
#include "support/RingTestKit.h"

#include "l10n/L10n.h"
#include "launcher/ring/AppIconView.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/centre/ListColorPopover.h"
#include "launcher/ring/RingTiles.h"
#include "launcher/look/SwatchDot.h"
#include "launcher/look/ContrastRatio.h"
#include "launcher/editing/TileColorPopover.h"
#include "launcher/editing/TileContextMenu.h"
#include "launcher/editing/TileEditing.h"
#include "model/AppState.h"
#include "model/FolderTintPreset.h"
#include "platform/session/SystemAppearance.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

// Counts the launcher's auto-dismiss suspensions as the shell does: never below zero.
class SuspensionHost : public RecordingHost
{
public:
    int suspensions = 0;
    void setSuspendAutoDismiss(bool suspend) override
    {
        // The clamp lets a release arrive without a matching suspension: from 1, two releases give
        // 0 and 0, not 0 and -1.
        suspensions = suspend ? suspensions + 1 : std::max(0, suspensions - 1);
    }
};

// A ring tile's context menu, rename alert and colour popover, opened with real pointer and key
// events on a ring over its own store: the entries each kind of item gets, and what choosing
// them does to the lists. Pictures of the menu and the popover go to $WH_STYLE_PICTURES, else
// "style-pictures" in the temporary folder.
class TestTileMenu : public QObject
{
    Q_OBJECT

    RecordingSoundPlayer quiet; // no sound card here
    // Declared before the view, which works on this fixture's state, so that the view is also
    // destroyed first when members are torn down in reverse order.
    std::unique_ptr<RingFixture> fixture;
    std::unique_ptr<CircularLauncherView> view;
    // Looked up again in init() for each new view; a value kept from an earlier test must not be
    // used.
    RingTiles *tiles = nullptr;
    QDir m_out;

    // Each value is an index into the first list as init() fills it, from App at 0 to TintedFolder
    // at 6. Reordering either side without the other makes tests act on the wrong item.
    enum Slot { App, Folder, Link, File, Group, EmptyGroup, TintedFolder };

    static AppItem make(const QString &name, const QString &path, bool folder = false)
    {
        AppItem it;
        it.name = name;
        it.appPath = path;
        it.isFolder = folder;
        return it;
    }

    AppState *state() const { return fixture->state(); }
    // Returns a copy, so an item fetched before a change can still be compared afterwards. The
    // index is looked up at the time of the call: once the item at 2 is gone, slot 2 gives the
    // item that was at 3.
    AppItem current(int slot) const { return state()->currentItems().at(slot); }
    // The point is in the view's own coordinates, as the events sent to the view need it.
    QPointF slotCentre(int i) const { return view->tileSlots().at(i).centre; }

    // Opens a tile's menu by sending the view a right-click at the tile's centre. The event is
    // handled before sendEvent returns, so the menu can be asked for straight after; null means
    // that there is no menu or that it was not exposed in time.
    QMenu *openMenu(int slot)
    {
        const QPoint pos = slotCentre(slot).toPoint();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view->mapToGlobal(pos));
        QApplication::sendEvent(view.get(), &event);
        QMenu *menu = tiles->editing().menu();
        // A menu that never shows is no menu to the tests.
        if (menu && !QTest::qWaitForWindowExposed(menu))
            return nullptr;
        return menu;
    }

    // Matches object names rather than texts, so it does not depend on the language. Gives null
    // when the menu has no such entry.
    static QAction *entry(QMenu *menu, const QString &name)
    {
        for (QAction *a : menu->actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    }

    // Clicks an entry the way a pointer does: press and release over it.
    static void choose(QMenu *menu, QAction *action)
    {
        // A failing check returns from this helper only; the calling test runs on, with the
        // failure recorded.
        QVERIFY(action);
        const QPoint at = menu->actionGeometry(action).center();
        // The move comes before the press so that the menu has the entry under the pointer as its
        // current one when the button goes down.
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
    }

    // A point on the tile's name label, below its icon.
    QPointF onLabel(int slot) const
    {
        // The frame is measured from the tile's centre, so its bottom edge is an offset to add to
        // that centre. Five pixels up from the edge lands inside the label.
        const QRectF frame = AppIconView::frameRect(current(slot), view->iconSize());
        return slotCentre(slot) + QPointF(0, frame.bottom() - 5);
    }

    void send(QEvent::Type type, QPointF pos, Qt::MouseButton button)
    {
        // Qt reports the buttons still held after the event, so a release carries none while a
        // press or double click carries the left one.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // A release is sent as one of the left button whatever the caller passes, so passing
        // NoButton for it makes no difference.
        QMouseEvent event(type, pos, view->mapToGlobal(pos), type == QEvent::MouseButtonRelease ? Qt::LeftButton : button,
                          held, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    }

    // Events sent directly to the widget skip Qt's own double-click detection. Two calls in a row
    // are therefore two single clicks, and a double click has to be sent as its own event type.
    void click(QPointF pos)
    {
        send(QEvent::MouseButtonPress, pos, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, pos, Qt::LeftButton);
    }

    // Opens the tile's menu and chooses one of its entries.
    void chooseOn(int slot, const char *name)
    {
        // The menu is opened afresh for each choice, because its entries and their state depend on
        // the item as it is now.
        QMenu *menu = openMenu(slot);
        QVERIFY(menu);
        choose(menu, entry(menu, QString::fromLatin1(name)));
    }

    // Writes dividers as "-" among the object names, so that one comparison covers the entries,
    // their order and the grouping.
    static QStringList layout(QMenu *menu)
    {
        QStringList out;
        for (QAction *a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return out;
    }

    void savePicture(QWidget *w, const QString &name)
    {
        // Twice the pixels at a device pixel ratio of 2 gives a sharp picture of the same logical
        // size: a 100 by 50 widget is saved as 200 by 100 pixels.
        QImage image(w->size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(QColor(60, 66, 82));
        // DrawChildren without DrawWindowBackground leaves out the widget's window background, so
        // the fill colour above shows wherever the widget paints nothing itself.
        w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        QVERIFY(image.save(m_out.filePath(name + QStringLiteral(".png"))));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Comes before any fixture is made, so that no store is created while the user's folders
        // are still in use.
        RingFixture::isolateUserFolders();
        // Many checks compare visible texts such as "Open" and "Theme", so the language must not
        // follow the desktop's.
        L::setLanguage(AppLanguage::en);
        const QString dir = qEnvironmentVariableIsSet("WH_STYLE_PICTURES")
                                ? qEnvironmentVariable("WH_STYLE_PICTURES")
                                : QDir::temp().filePath(QStringLiteral("style-pictures"));
        // mkpath also succeeds when the folder is already there, so repeated runs write into the
        // same one.
        QVERIFY(QDir().mkpath(dir));
        m_out.setPath(dir);
    }

    void init()
    {
        // The player outlives the single tests, so its count has to start again from zero for
        // each.
        quiet.tinks = 0;
        // Only the two list shells are used, since the items are replaced below. The first keeps
        // its name, which the move submenu test expects to be "List 1".
        QList<AppList> lists = RingFixture::linkLists(2, 0);
        AppItem tinted = make(QStringLiteral("Photos"), QStringLiteral("/home/u/Photos"), true);
        // Preset 2 is also what choosingAgainAndTheDefaultRow() expects to find selected on this
        // folder.
        tinted.folderTint = folderTintPresets().at(2).hex;
        lists[0].items = {make(QStringLiteral("Editor"), QStringLiteral("/usr/share/applications/editor.desktop")),
                          make(QStringLiteral("Music"), QStringLiteral("/home/u/Music"), true),
                          RingFixture::link(QStringLiteral("Site")),
                          make(QStringLiteral("notes.txt"), QStringLiteral("/home/u/notes.txt")),
                          RingFixture::group(QStringLiteral("Tools"), {RingFixture::link(QStringLiteral("Inner"))}),
                          RingFixture::group(QStringLiteral("Empty"), {}),
                          tinted};
        lists[1].name = QStringLiteral("Work");
        lists[1].items = {RingFixture::group(QStringLiteral("Inbox"), {RingFixture::link(QStringLiteral("Mail"))})};
        fixture = std::make_unique<RingFixture>(lists);
        view = std::make_unique<CircularLauncherView>(state(), [] {});
        // The slot positions used for the pointer events come from the view, so it gets its size
        // before any test asks for them.
        view->resize(view->sizeHint());
        tiles = RingTiles::of(view.get());
        QVERIFY(tiles);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

    void cleanup()
    {
        // The view goes first because it was built on the state that the fixture holds.
        view.reset();
        fixture.reset();
    }

    void entriesFollowTheKind_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("openSymbol");
        QTest::addColumn<bool>("removable");
        // Applications, links and files share this layout; folders add a colour entry, and groups
        // add both a rename and a colour entry.
        const QStringList plain{"open", "moveTo", "-", "remove"};
        QTest::newRow("application") << int(App) << plain << "arrow.up.forward.app" << true;
        QTest::newRow("folder") << int(Folder) << QStringList{"open", "moveTo", "-", "folderColor", "-", "remove"}
                                << "folder" << true;
        QTest::newRow("link") << int(Link) << plain << "globe" << true;
        QTest::newRow("file") << int(File) << plain << "doc" << true;
        // Both group rows expect the same entries and differ only in the last column: a group can
        // be removed only once it is empty.
        QTest::newRow("group with members")
            << int(Group) << QStringList{"open", "rename", "groupColor", "moveTo", "-", "remove"} << "circle.grid.2x2"
            << false;
        QTest::newRow("empty group") << int(EmptyGroup)
                                     << QStringList{"open", "rename", "groupColor", "moveTo", "-", "remove"}
                                     << "circle.grid.2x2" << true;
    }

    void entriesFollowTheKind()
    {
        QFETCH(int, slot);
        QFETCH(QStringList, entries);
        QFETCH(QString, openSymbol);
        QFETCH(bool, removable);
        QMenu *menu = openMenu(slot);
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(layout(menu), entries);
        QCOMPARE(TileContextMenu::openSymbol(current(slot)), openSymbol);
        // Remove stays in the menu even when it is not allowed, so the check is on its enabled
        // state and not on its presence.
        QCOMPARE(entry(menu, "remove")->isEnabled(), removable);
        QCOMPARE(entry(menu, "open")->text(), QStringLiteral("Open"));
        QCOMPARE(entry(menu, "remove")->text(), QStringLiteral("Remove from launcher"));
        menu->close();
    }

    void moveSubmenuListsThenGroups()
    {
        // A link may go to the other list and to the groups of every list.
        QMenu *menu = openMenu(Link);
        QMenu *move = entry(menu, "moveTo")->menu();
        QStringList labels;
        for (QAction *a : move->actions())
            labels << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // The link lies directly in List 1, so that list is left out while its groups are offered.
        // Groups follow the order of the lists, and within a list the order of its items.
        QCOMPARE(labels, (QStringList{"Work", "-", "List 1 › Tools", "List 1 › Empty", "Work › Inbox"}));
        menu->close();

        // A group moves to lists only: no divider.
        menu = openMenu(Group);
        // The count includes dividers, so 1 means just the entry for "Work".
        QCOMPARE(entry(menu, "moveTo")->menu()->actions().size(), 1);
        menu->close();
    }

    void groupsOnlySubmenuBeginsWithTheDivider()
    {
        // The menu is built by hand here, since the ring's own lists would put "Work" ahead of the
        // groups.
        MoveDestination inbox{QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("Work › Inbox"), true};
        TileMenuCallbacks cb;
        cb.moveDestinations = {inbox};
        std::unique_ptr<QMenu> menu(TileContextMenu::build(RingFixture::link(QStringLiteral("x")), cb, nullptr));
        QMenu *move = entry(menu.get(), "moveTo")->menu();
        move->popup(QPoint(10, 10));
        QTRY_VERIFY(move->isVisible());
        QCOMPARE(move->actions().size(), 2);
        QVERIFY(move->actions().at(0)->isSeparator());
        // By default QMenu collapses a separator at the very top of a menu. It would still be
        // among the actions but take up no height, so its presence alone proves nothing.
        QVERIFY(move->actionGeometry(move->actions().at(0)).height() > 0);
        move->close();
    }

    void removeTakesTheItemOut()
    {
        // Copied before the removal, because afterwards this slot holds the next item, the Tools
        // group.
        const AppItem file = current(File);
        chooseOn(File, "remove");
        // The list starts with seven items.
        QCOMPARE(state()->currentItems().size(), 6);
        QVERIFY(!state()->currentItems().contains(file));
        QTRY_VERIFY(!tiles->editing().menu());
    }

    void openLaunchesLikeAClick()
    {
        RecordingHost host;
        // The id is taken first and compared later, so the check does not depend on what the slot
        // holds after opening.
        const QUuid group = current(Group).id;
        chooseOn(Group, "open");
        QCOMPARE(state()->openSubListID(), std::optional<QUuid>(group));
        // One sound in all: choosing the entry must not play it a second time on top of the one
        // for opening.
        QCOMPARE(quiet.tinks, 1);
    }

    void moveToAnotherListAndIntoAGroup()
    {
        const AppItem link = current(Link);
        QMenu *menu = openMenu(Link);
        QAction *moveTo = entry(menu, "moveTo");
        // Clicking an entry that has a submenu opens that submenu and leaves the menu up; the wait
        // below is for it to appear before it can be clicked.
        choose(menu, moveTo);
        QMenu *sub = moveTo->menu();
        QTRY_VERIFY(sub->isVisible());
        QAction *inbox = nullptr;
        for (QAction *a : sub->actions())
            if (a->text() == QStringLiteral("Work › Inbox"))
                inbox = a;
        choose(sub, inbox);
        QVERIFY(!state()->currentItems().contains(link));
        const AppItem inboxGroup = state()->lists().at(1).items.at(0);
        // Inbox begins with one member, Mail, and the moved link is appended after it, which makes
        // two.
        QCOMPARE(inboxGroup.subItems->size(), 2);
        QCOMPARE(inboxGroup.subItems->last().id, link.id);

        // Taking out the link at index 2 has not shifted the folder at index 1, so its slot value
        // still holds. The same would not be true of File or Group.
        const AppItem folder = current(Folder);
        menu = openMenu(Folder);
        moveTo = entry(menu, "moveTo");
        choose(menu, moveTo);
        QTRY_VERIFY(moveTo->menu()->isVisible());
        choose(moveTo->menu(), moveTo->menu()->actions().at(0)); // "Work"
        // Moving to a list appends at its end, after the Inbox group.
        QCOMPARE(state()->lists().at(1).items.last().id, folder.id);
    }

    void renameAlert_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("stored");
        QTest::newRow("ok stores the trimmed name") << "  Design  " << true << "Design";
        QTest::newRow("cancel keeps the name") << "Design" << false << "Tools";
        // OK is pressed here too, but three spaces trim to nothing, so the old name has to
        // survive.
        QTest::newRow("blank is refused by the store") << "   " << true << "Tools";
    }

    void renameAlert()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, stored);
        chooseOn(Group, "rename");
        RenameItemAlert *alert = tiles->editing().renameAlert();
        QVERIFY(alert);
        QTRY_VERIFY(alert->isVisible());
        QCOMPARE(alert->windowTitle(), QStringLiteral("Rename group"));
        QLineEdit *field = alert->findChild<QLineEdit *>("nameField");
        QCOMPARE(field->text(), QStringLiteral("Tools"));
        QCOMPARE(field->placeholderText(), QStringLiteral("Name"));
        // The field opens with the current name in it; selecting everything makes the typed text
        // replace "Tools" instead of adding to it.
        field->selectAll();
        QTest::keyClicks(field, typed);
        // Only one of the three rows saves a picture, as they would all write the same file name.
        if (ok && typed == QStringLiteral("  Design  "))
            savePicture(alert, QStringLiteral("tile-rename-alert"));
        QTest::mouseClick(alert->findChild<QPushButton *>(ok ? "okButton" : "cancelButton"), Qt::LeftButton);
        QTRY_VERIFY(!tiles->editing().renameAlert());
        QCOMPARE(current(Group).name, stored);
    }

    // Follows one popover from opening to choice: the suspension count is 1 while it is open and
    // back at 0 once it has gone. The Folder item starts without a tint, so the default is checked
    // and no swatch is selected.
    void colourPopoverTintsAndHoldsOneSuspension()
    {
        SuspensionHost host;
        chooseOn(Folder, "folderColor");
        TileColorPopover *popover = tiles->editing().colorPopover();
        QVERIFY(popover);
        QTRY_VERIFY(popover->isVisible());
        QCOMPARE(host.suspensions, 1);
        QVERIFY(popover->defaultChecked());
        QCOMPARE(popover->swatches().size(), folderTintPresets().size());
        for (SwatchDot *dot : popover->swatches()) {
            QVERIFY(!dot->selected());
            QCOMPARE(dot->diameter(), 24.0);
            QVERIFY(dot->showCheck());
        }
        QCOMPARE(popover->swatches().at(3)->toolTip(), L::colorName(folderTintPresets().at(3).name));
        // Beside the tile, pointing at it.
        const QRect tile = view->rect().translated(view->mapToGlobal(QPoint()));
        // The rectangle spans the whole ring view in global coordinates, so this asks that the
        // popover overlap the ring, not one particular tile.
        QVERIFY(tile.intersects(popover->geometry()));

        QTest::mouseClick(popover->swatches().at(3), Qt::LeftButton);
        QCOMPARE(current(Folder).folderTint, std::optional<QString>(folderTintPresets().at(3).hex));
        // The tint is stored by the time the click returns, whereas the popover may take a turn of
        // the event loop to go.
        QTRY_VERIFY(!tiles->editing().colorPopover());
        QCOMPARE(host.suspensions, 0);
    }

    void popoverShowsTheCurrentTint_data()
    {
        QTest::addColumn<std::optional<QString>>("tint");
        QTest::addColumn<int>("selected"); // -1: no swatch
        QTest::addColumn<bool>("defaultChecked");
        QTest::newRow("none") << std::optional<QString>() << -1 << true;
        QTest::newRow("a preset") << std::optional<QString>(folderTintPresets().at(5).hex) << 5 << false;
        QTest::newRow("no preset") << std::optional<QString>(QStringLiteral("#123456")) << -1 << false;
        // Tints are matched as exact text: a lower-case copy selects no swatch, yet the default
        // stays unchecked because a tint is set. The row needs a preset whose hex contains
        // upper-case letters.
        QTest::newRow("preset in other case") << std::optional<QString>(folderTintPresets().at(5).hex.toLower()) << -1
                                              << false;
    }

    void popoverShowsTheCurrentTint()
    {
        QFETCH(std::optional<QString>, tint);
        QFETCH(int, selected);
        QFETCH(bool, defaultChecked);
        AppItem folder = current(Folder);
        // Changes a local copy only; the popover is built straight from it, without the ring or
        // the store.
        folder.folderTint = tint;
        TileColorPopover popover(folder, Qt::blue, {}, nullptr);
        QCOMPARE(popover.defaultChecked(), defaultChecked);
        // With -1 no index matches, so every swatch has to be unselected.
        for (int i = 0; i < popover.swatches().size(); ++i)
            QCOMPARE(popover.swatches().at(i)->selected(), i == selected);
    }

    void choosingAgainAndTheDefaultRow()
    {
        SuspensionHost host;
        // The tinted folder: its swatch is selected; choosing it again stores it again and closes.
        const QString hex = folderTintPresets().at(2).hex;
        QList<std::optional<QString>> told;
        chooseOn(TintedFolder, "folderColor");
        TileColorPopover *popover = tiles->editing().colorPopover();
        QTRY_VERIFY(popover && popover->isVisible());
        QVERIFY(popover->swatches().at(2)->selected());
        QVERIFY(!popover->defaultChecked());
        // The spy is connected before the click, because the next check expects the signal to have
        // been sent, exactly once, by the time the click returns.
        QSignalSpy closed(popover, &TileColorPopover::closed);
        QTest::mouseClick(popover->swatches().at(2), Qt::LeftButton);
        QCOMPARE(closed.size(), 1);
        QCOMPARE(current(TintedFolder).folderTint, std::optional<QString>(hex));

        // The default row takes the tint away.
        chooseOn(TintedFolder, "folderColor");
        // Each opening has its own popover, so the pointer must be fetched again; the first one
        // has been closed.
        popover = tiles->editing().colorPopover();
        QTRY_VERIFY(popover && popover->isVisible());
        QTest::mouseClick(popover->defaultRow(), Qt::LeftButton);
        QCOMPARE(current(TintedFolder).folderTint, std::nullopt);
        // Both openings used the same host, so zero at the end shows that each suspension was
        // given back.
        QTRY_COMPARE(host.suspensions, 0);
    }

    void groupDefaultIsTheTheme()
    {
        chooseOn(Group, "groupColor");
        TileColorPopover *popover = tiles->editing().colorPopover();
        QTRY_VERIFY(popover && popover->isVisible());
        // The same popover serves both kinds, and only the text of the default row tells them
        // apart: "Theme" for a group, "Default" for a folder.
        QCOMPARE(popover->defaultRow()->text(), QStringLiteral("Theme"));
        savePicture(popover, QStringLiteral("tile-color-popover-group"));
        popover->close();

        chooseOn(Folder, "folderColor");
        popover = tiles->editing().colorPopover();
        QTRY_VERIFY(popover && popover->isVisible());
        QCOMPARE(popover->defaultRow()->text(), QStringLiteral("Default"));
        popover->close();
    }

    void escapeClosesThePopoverAndGivesTheSuspensionBack()
    {
        SuspensionHost host;
        // Skips the menu and opens the popover directly, so that the only suspension counted is
        // the popover's own.
        tiles->editing().openColorPopover(current(Folder));
        TileColorPopover *popover = tiles->editing().colorPopover();
        QTRY_VERIFY(popover && popover->isVisible());
        QCOMPARE(host.suspensions, 1);
        QTest::keyClick(popover, Qt::Key_Escape);
        QTRY_VERIFY(!tiles->editing().colorPopover());
        QCOMPARE(host.suspensions, 0);
        // Escape must leave the folder as it was, still without a tint.
        QCOMPARE(current(Folder).folderTint, std::nullopt);
    }

    void hidingTheRingClosesWhatIsOpen()
    {
        SuspensionHost host;
        tiles->editing().openColorPopover(current(Group));
        QTRY_VERIFY(tiles->editing().colorPopover() && tiles->editing().colorPopover()->isVisible());
        // The shell clears every suspension when the panel hides; the popover closing after
        // that leaves the count at zero.
        host.suspensions = 0;
        view->hide();
        QTRY_VERIFY(!tiles->editing().colorPopover());
        // The popover's late release meets a count that is already 0, and the clamp in
        // SuspensionHost keeps it there.
        QCOMPARE(host.suspensions, 0);
    }

    void doubleClickOnAGroupsLabelRenames()
    {
        RecordingHost host;
        const AppItem group = current(Group);
        const QPointF label = onLabel(Group);
        // First half of the double click. Qt's sequence is press, release, double click, release,
        // and the last two are sent below.
        click(label);
        // The click waits to see whether a second one follows.
        QVERIFY(!state()->openSubListID());
        send(QEvent::MouseButtonDblClick, label, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, label, Qt::NoButton);
        QVERIFY(tiles->editing().renameAlert());
        QCOMPARE(tiles->editing().renameAlert()->field()->text(), QStringLiteral("Tools"));
        // A fixed time on purpose: past the double-click time, the group has still not opened.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        QVERIFY(!state()->openSubListID());
        // No opening sound either: the second click has to cancel the pending opening, not merely
        // hide its result.
        QCOMPARE(quiet.tinks, 0);
        // Ends the alert here so that it is not still open when cleanup() destroys the view.
        tiles->editing().renameAlert()->reject();
    }

    void singleClickOnAGroupsLabelStillOpensIt()
    {
        RecordingHost host;
        const QUuid group = current(Group).id;
        click(onLabel(Group));
        // The opening is held back until a second click can no longer follow, so the test has to
        // wait for it.
        QTRY_COMPARE(state()->openSubListID(), std::optional<QUuid>(group));
        QVERIFY(!tiles->editing().renameAlert());
    }

    // The colour popovers of tiles and lists are light or dark with the desktop, and follow
    // it while open.
    void popoversFollowTheSystemAppearance_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light desktop") << false;
        QTest::newRow("dark desktop") << true;
    }
    void popoversFollowTheSystemAppearance()
    {
        QFETCH(bool, dark);
        // Sets the appearance by hand, so that the result does not depend on the desktop the tests
        // run on.
        SystemAppearance::shared()->setOverride(dark);
        // Samples a single pixel of the card's surface, halfway across and 6 pixels from the top.
        auto cardLightness = [](QWidget *w) {
            return w->grab().toImage().pixelColor(w->width() / 2, 6).lightness();
        };
        auto looksRight = [&](QWidget *w, bool darkNow) {
            const int l = cardLightness(w);
            // Lightness runs from 0 to 255. The gap between 90 and 200 belongs to neither look, so
            // a half-changed card fails in both directions.
            return darkNow ? l < 90 : l > 200;
        };
        tiles->editing().openColorPopover(current(TintedFolder));
        QWidget *tilePopover = tiles->editing().colorPopover();
        QTRY_VERIFY(tilePopover && tilePopover->isVisible());
        QVERIFY2(looksRight(tilePopover, dark), qPrintable(QString::number(cardLightness(tilePopover))));
        auto *swatches = new QWidget;
        swatches->resize(120, 40);
        ListColorPopover listPopover(swatches, nullptr);
        QVERIFY2(looksRight(&listPopover, dark), qPrintable(QString::number(cardLightness(&listPopover))));
        if (!dark)
            savePicture(tilePopover, QStringLiteral("tile-color-popover-light"));

        // Flipped while both popovers exist, with no wait before the checks: the next grab must
        // already show the new look.
        SystemAppearance::shared()->setOverride(!dark);
        QVERIFY(looksRight(tilePopover, !dark));
        QVERIFY(looksRight(&listPopover, !dark));
        // Lifts the override so that later tests see the system's own appearance again.
        SystemAppearance::shared()->setOverride(std::nullopt);
        tilePopover->close();
    }

    // "Remove from launcher" is drawn in the destructive red, text and symbol; the other entries
    // and a disabled Remove (a group with members) are not.
    void removeIsDrawnInRed()
    {
        QMenu *menu = openMenu(App);
        QAction *remove = entry(menu, "remove");
        QVERIFY(remove->isEnabled());
        // Asks for more than 20 red pixels rather than an exact number, since font and
        // antialiasing change the count; the message prints what was found.
        QVERIFY2(destructiveRedPixels(menu, remove) > 20, qPrintable(QString::number(destructiveRedPixels(menu, remove))));
        QCOMPARE(destructiveRedPixels(menu, entry(menu, "open")), 0);
        savePicture(menu, QStringLiteral("tile-menu-app"));
        menu->close();
        menu = openMenu(Group);
        QVERIFY(!entry(menu, "remove")->isEnabled());
        QCOMPARE(destructiveRedPixels(menu, entry(menu, "remove")), 0);
        menu->close();
    }

    // Highlighted, "Remove from launcher" reads against the highlight as well as any
    // highlighted entry (its highlighted-text colour), or at 4.5:1.
    void highlightedRemoveReads()
    {
        QMenu *menu = openMenu(App);
        QVERIFY(menu);
        QAction *remove = entry(menu, "remove");
        menu->setActiveAction(remove);
        // Its text: right of the symbol, clear of the menu's frame.
        QRect text = menu->actionGeometry(remove).adjusted(0, 2, -4, -2);
        // Cuts off the left fifth, where the symbol is, so that only the text is measured: a row
        // 200 pixels wide loses 40.
        text.setLeft(text.left() + text.width() / 5);
        const QImage row = menu->grab(text).toImage();
        savePicture(menu, QStringLiteral("tile-menu-remove-highlighted"));
        // Taken, like the picture of the row, while the menu is still open, as nothing may be read
        // from it after it closes.
        const QPalette palette = menu->palette();
        menu->close();

        // The row's background is the highlight, whatever the style made of the palette.
        QHash<QRgb, int> counts;
        for (int y = 0; y < row.height(); ++y)
            for (int x = 0; x < row.width(); ++x)
                ++counts[row.pixel(x, y)];
        // Comparing hash iterators by value compares the counts, so this yields the colour that
        // fills the most pixels, which is the background.
        const QColor highlight = QColor::fromRgb(std::max_element(counts.cbegin(), counts.cend()).key());
        // The bar is three quarters of the smaller ratio. If highlighted text has 6:1, the 4.5 cap
        // applies and 3.375 is needed; if it has only 3:1, then 2.25 is enough.
        const double needed = 0.75 * std::min(4.5, contrastRatio(palette.color(QPalette::Active, QPalette::HighlightedText), highlight));
        int readable = 0;
        for (int y = 0; y < row.height(); ++y)
            for (int x = 0; x < row.width(); ++x)
                readable += contrastRatio(row.pixelColor(x, y), highlight) >= needed;
        // The strokes of twenty letters, antialiased edges aside.
        QVERIFY2(readable > 150, qPrintable(QStringLiteral("%1 pixels reach %2:1 against %3")
                                               .arg(readable).arg(needed).arg(highlight.name())));
    }

    // Makes pictures for people to look at; apart from the waits, it fails only if a menu or
    // popover is absent or an image cannot be saved.
    void pictures()
    {
        QMenu *menu = openMenu(Group);
        savePicture(menu, QStringLiteral("tile-menu-group"));
        menu->close();
        menu = openMenu(Folder);
        savePicture(menu, QStringLiteral("tile-menu-folder"));
        QAction *moveTo = entry(menu, "moveTo");
        choose(menu, moveTo);
        QTRY_VERIFY(moveTo->menu()->isVisible());
        savePicture(moveTo->menu(), QStringLiteral("tile-menu-move-to"));
        menu->close();
        tiles->editing().openColorPopover(current(TintedFolder));
        QTRY_VERIFY(tiles->editing().colorPopover() && tiles->editing().colorPopover()->isVisible());
        savePicture(tiles->editing().colorPopover(), QStringLiteral("tile-color-popover"));
    }
};

// Widgets need a QApplication, which this macro creates, unlike the GUI-less one.
QTEST_MAIN(TestTileMenu)
#include "tst_tile_menu.moc"
