/*
 * Exercises the backup part of the settings window with clicks, typed paths and answered dialogs,
 * then checks the lists in memory, the lists file on disk or the alert shown. A test first builds
 * a store with storeWith(), opens a SettingsWindowHarness on it and presses a button, or calls
 * writeExport() directly where the dialog would only be in the way. The fixture owns the one
 * current store, and listsFile() reads through it, so storeWith() has to come first. Files to
 * import and export lie in the home folder, which initTestCase() points at a temporary directory
 * before any test runs.
 */
#include "support/ScratchHome.h"
#include "support/SettingsTestKit.h"
#include "model/support/FileSizeLimit.h"
#include "common/LinkFixtures.h"
#include "common/ListFixtures.h"
#include "common/StoreTestKit.h"

#include "l10n/L10n.h"
#include "model/AppState.h"
#include "model/listsfile/ListsCodec.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "model/UnconfiguredStore.h"
#include "shell/settings/ListsBackupActions.h"
#include "shell/settings/SaveRestoreRow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {
// The lower-cased name becomes the host of the address, so items whose names differ by more than
// case also get different links.
AppItem link(const QString &name)
{
    return fixtureLink(name, QStringLiteral("https://%1.example/").arg(name.toLower()));
}

// True only if the whole of data was accepted; an existing file is emptied first. The QFile
// closes, and so flushes, on return, which lets the caller read the path straight away.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}
} // namespace

// The backup rows: export writes a file that imports again, an unusable import file shows an
// alert and changes nothing, the confirmation adds or replaces, and the saved order is saved
// and restored with the launcher's sound.
class TestSettingsBackup : public QObject
{
    Q_OBJECT
private:
    // Serves as home for the whole run, so what one test leaves there is visible to the next; the
    // tests remove such files themselves where it matters.
    QTemporaryDir m_home;
    // Each AppState gets the addresses of these two. Members are destroyed in reverse order, so
    // they must stay declared above m_state to outlive it.
    UnconfiguredStoreServices m_services;
    UnconfiguredStorePrompts m_prompts;
    // Also declared above m_state: the folder is deleted with this object, and the store working
    // in it has to go first.
    std::unique_ptr<QTemporaryDir> m_storeDir;
    std::unique_ptr<AppState> m_state;

    // A store whose lists file holds these lists, the first one active.
    AppState *storeWith(const QList<AppList> &lists)
    {
        // The old store goes before its folder does, as the next assignment deletes the previous
        // directory. The pointer returned below belongs to m_state and is dead after the next call
        // or after cleanup().
        m_state.reset();
        m_storeDir = std::make_unique<QTemporaryDir>();
        // The file and the active index must both be in place before AppState is constructed,
        // since it is given only the folder and no lists.
        writeFile(m_storeDir->filePath(QStringLiteral("lists.json")), ListsCodec::encodeLists(lists));
        Preferences::set(PreferenceKeys::activeListIndex, 0);
        m_state = std::make_unique<AppState>(m_storeDir->path(), &m_services, &m_prompts);
        return m_state.get();
    }

    // Needs a store from storeWith(); m_state is null before the first one and after cleanup().
    QString listsFile() const { return m_state->listsFilePath(); }

    // Types the file's path into the dialog and confirms it with Return.
    static void choose(QFileDialog *dialog, const QString &path)
    {
        // This is the object name inside Qt's own file dialog. A native dialog has no such child,
        // which is why initTestCase() turns native dialogs off. A failed check here ends only this
        // helper, not the test that called it.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    }

    // Chooses path in the import dialog, as the user does after pressing "Import lists…".
    static void importFile(SettingsWindowHarness &settings, const QString &path)
    {
        // The click has to return while the dialog is still open, so that it can be found and
        // filled in here. An action that ran the dialog with a blocking exec() would never reach
        // the next line.
        QTest::mouseClick(settings.find<QPushButton>("importLists"), Qt::LeftButton);
        auto *dialog = waitForDialog<QFileDialog>(settings.view(), QStringLiteral("importDialog"));
        QVERIFY(dialog);
        choose(dialog, path);
    }

    // The box asking whether to add or replace. Callers check the result for null before using it,
    // because an import that is refused shows the importFailed alert instead.
    static QMessageBox *choice(SettingsWindowHarness &settings)
    {
        return waitForDialog<QMessageBox>(settings.view(), QStringLiteral("importChoice"));
    }

    // Finds the button by object name rather than by its label, so the wording can change without
    // touching the tests.
    static void press(QMessageBox *box, const QString &button)
    {
        QTest::mouseClick(box->findChild<QPushButton *>(button), Qt::LeftButton);
    }

    // The import-failed alert is up; closes it with its only button.
    static bool importFailedShown(SettingsWindowHarness &settings)
    {
        QMessageBox *alert = waitForDialog<QMessageBox>(settings.view(), QStringLiteral("importFailed"));
        if (!alert)
            return false;
        // The texts are read before the click, as the alert may be gone after it. The click
        // happens even if a text is wrong, so a mismatch does not leave the alert open.
        const bool texts = alert->windowTitle() == L::importFailed()
            && alert->informativeText() == L::importFailedMessage() && alert->buttons().size() == 1
            && alert->buttons().first()->text() == QLatin1String("OK");
        QTest::mouseClick(alert->buttons().first(), Qt::LeftButton);
        return texts;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // choose() and the export test reach into the dialog's child widgets, which only Qt's own
        // dialog has.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        useAsHome(m_home);
        // Some checks compare literal English, such as "1 list." and "no free slots.", so the
        // language is fixed through both the environment and the preference.
        qputenv("LANGUAGE", "en");
        Preferences::set(PreferenceKeys::appLanguage, QStringLiteral("en"));
    }

    void cleanup()
    {
        // Runs after each test, also after a failed or skipped one. A left-over export would let
        // the wait for the exported file succeed before anything was written, and would make the
        // dialog ask about replacing it.
        m_state.reset();
        QFile::remove(QDir::home().filePath(ListsBackupActions::exportFileName));
    }

    void exportWritesAFileThatImportsAgain()
    {
        AppState *state = storeWith({fixtureList("Work", {link("Alpha"), link("Beta")}), fixtureList("Home", {link("Gamma")})});
        SettingsWindowHarness settings(state);
        QTest::mouseClick(settings.find<QPushButton>("exportLists"), Qt::LeftButton);
        auto *dialog = waitForDialog<QFileDialog>(settings.view(), QStringLiteral("exportDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), L::exportPanelTitle());
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        // Both sides are made canonical, so a temporary folder reached through a link still
        // compares equal.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir::home().canonicalPath());
        QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                 QStringLiteral("wrenhollow-lists.json"));
        // Return accepts the suggested folder and name unchanged, so the export must land at
        // exactly the path checked next.
        QTest::keyClick(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")), Qt::Key_Return);

        const QString exported = QDir::home().filePath(QStringLiteral("wrenhollow-lists.json"));
        QTRY_VERIFY(QFile::exists(exported));
        // Compared byte for byte with what the store itself offers for export, not just by list
        // names.
        QCOMPARE(readAll(exported), *state->exportListsData());

        // Into a store with other lists: replace them with the file's.
        AppState *other = storeWith({fixtureList("Other", {link("Delta")})});
        SettingsWindowHarness second(other);
        importFile(second, exported);
        QMessageBox *box = choice(second);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), L::importLists());
        // The numbers are lists in the file, lists in the store, the limit and the free places: 2,
        // 1, 8 and 8 - 1 = 7.
        QCOMPARE(box->informativeText(), L::importChoice(2, 1, 8, 7));
        press(box, QStringLiteral("replaceAllLists"));
        QCOMPARE(namesOf(other->lists()), (QStringList{"Work", "Home"}));
        QCOMPARE(namesOf(other->lists().first().items), (QStringList{"Alpha", "Beta"}));
        // The replacement must have reached the disk as well, not only the lists in memory.
        QCOMPARE(ListsCodec::decodeLists(readAll(listsFile()))->size(), 2);
        // Once the choice is made, the data read from the file must no longer be held; otherwise a
        // later answer could apply it again.
        QVERIFY(!second.view()->findChild<ListsBackupActions *>()->pendingImportData());
    }

    void importAddsToTheLists()
    {
        const QString file = QDir::home().filePath(QStringLiteral("one-list.json"));
        QVERIFY(writeFile(file, ListsCodec::encodeLists({fixtureList("Imported", {link("Zeta")})})));
        AppState *state = storeWith({fixtureList("A", {}), fixtureList("B", {}), fixtureList("C", {})});
        SettingsWindowHarness settings(state);
        importFile(settings, file);
        QMessageBox *box = choice(settings);
        QVERIFY(box);
        // One list against three: the singular noun, and room for five more.
        QCOMPARE(box->informativeText(), L::importChoice(1, 3, 8, 5));
        QVERIFY(box->informativeText().contains(QStringLiteral("1 list.")));
        QVERIFY(box->informativeText().contains(QStringLiteral("up to 5 more")));
        press(box, QStringLiteral("addToMyLists"));
        // Imported lists go after the existing ones and leave their order alone: three plus one
        // makes the four expected in the file.
        QCOMPARE(namesOf(state->lists()), (QStringList{"A", "B", "C", "Imported"}));
        QCOMPARE(ListsCodec::decodeLists(readAll(listsFile()))->size(), 4);
    }

    void cancelledImportChangesNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelledImportChangesNothing()
    {
        QFETCH(bool, escape);
        const QString file = QDir::home().filePath(QStringLiteral("one-list.json"));
        QVERIFY(writeFile(file, ListsCodec::encodeLists({fixtureList("Imported", {link("Zeta")})})));
        AppState *state = storeWith({fixtureList("Mine", {link("Alpha")})});
        // Read after the store is built, so anything its construction may have written already
        // belongs to the baseline.
        const QByteArray before = readAll(listsFile());
        SettingsWindowHarness settings(state);
        importFile(settings, file);
        QMessageBox *box = choice(settings);
        QVERIFY(box);
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            press(box, QStringLiteral("cancel"));
        QTRY_VERIFY(!box || !box->isVisible());
        QCOMPARE(namesOf(state->lists()), QStringList{"Mine"});
        QCOMPARE(readAll(listsFile()), before);
        QVERIFY(!settings.view()->findChild<ListsBackupActions *>()->pendingImportData());
    }

    // Eight lists already: "Add" is still offered, the store refuses, the alert follows.
    void addWithoutRoomFails()
    {
        const QString file = QDir::home().filePath(QStringLiteral("one-list.json"));
        QVERIFY(writeFile(file, ListsCodec::encodeLists({fixtureList("Imported", {link("Zeta")})})));
        QList<AppList> eight;
        for (int i = 1; i <= 8; ++i)
            eight.append(fixtureList(QStringLiteral("L%1").arg(i), {link(QStringLiteral("I%1").arg(i))}));
        AppState *state = storeWith(eight);
        const QByteArray before = readAll(listsFile());
        SettingsWindowHarness settings(state);
        importFile(settings, file);
        QMessageBox *box = choice(settings);
        QVERIFY(box);
        // One list in the file, eight in the store, a limit of eight: 8 - 8 leaves 0 places, and
        // the text switches to its "no free slots." ending.
        QCOMPARE(box->informativeText(), L::importChoice(1, 8, 8, 0));
        QVERIFY(box->informativeText().endsWith(QStringLiteral("no free slots.")));
        press(box, QStringLiteral("addToMyLists"));
        QVERIFY(importFailedShown(settings));
        QCOMPARE(state->lists().size(), 8);
        // A refused import must not even rewrite the file, so the bytes are compared rather than
        // the decoded lists.
        QCOMPARE(readAll(listsFile()), before);
    }

    void unusableImportFile_data()
    {
        // For "huge", "symlink" and "fifo" the value selects how the file is made; any other value
        // is the file's content itself.
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty array") << "[]";
        QTest::newRow("an object") << "{}";
        QTest::newRow("not JSON") << "lists, honestly";
        QTest::newRow("a list with a bad id") << R"([{"id":"x","name":"N","items":[],"theme":"blue","snapshot":[]}])";
        // The brackets are balanced, 100000 opened and 100000 closed, so the text is not simply
        // cut short: the depth is what this row is about.
        QTest::newRow("deep nesting") << QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
        QTest::newRow("larger than a lists file") << "huge";
        QTest::newRow("link to an endless device") << "symlink";
        QTest::newRow("named pipe") << "fifo";
        // 2001 items, each with a fresh id, so that no duplicate id can be the reason for the
        // refusal and only the number of items is left.
        QStringList items;
        for (int i = 0; i < 2001; ++i)
            items << QStringLiteral(R"({"id":"%1","name":"n","bundleIdentifier":"","appPath":"/f"})")
                         .arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
        QTest::newRow("more items than a list holds")
            << R"([{"id":"0f6c1f4e-2a6b-4d5e-9c1a-3b2d4e5f6a70","name":"N","items":[)" + items.join(',') + "]}]";
        // List, group G, group H and item x have ids that differ in their last digit, 0 to 3, so
        // again no id repeats. What is wrong is that H lies inside G and has a member of its own.
        QTest::newRow("a group inside a group holding items")
            << R"([{"id":"0f6c1f4e-2a6b-4d5e-9c1a-3b2d4e5f6a70","name":"N","items":[)"
                   R"({"id":"0f6c1f4e-2a6b-4d5e-9c1a-3b2d4e5f6a71","name":"G","bundleIdentifier":"","appPath":"","isSubList":true,"subItems":[)"
                   R"({"id":"0f6c1f4e-2a6b-4d5e-9c1a-3b2d4e5f6a72","name":"H","bundleIdentifier":"","appPath":"","isSubList":true,"subItems":[)"
                   R"({"id":"0f6c1f4e-2a6b-4d5e-9c1a-3b2d4e5f6a73","name":"x","bundleIdentifier":"","appPath":"/x"}]}]}]}])";
    }

    void unusableImportFile()
    {
        QFETCH(QString, kind);
        const QString file = QDir::home().filePath(QStringLiteral("import.json"));
        // The previous row may have left a link or a pipe if it failed midway. Writing would then
        // go through it, and creating a link or pipe over an existing name would fail. Removing a
        // link leaves its target alone.
        QFile::remove(file);
        if (kind == QLatin1String("huge")) {
            QFile big(file);
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.write("[") == 1);
            // Grows the file to 34603008 bytes without the test writing them; the part after the
            // bracket reads as zeros.
            QVERIFY(big.resize(33 * 1024 * 1024));
        } else if (kind == QLatin1String("symlink")) {
            // Reading this device never comes to an end, so an import that reads until the end of
            // the file would not return.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        } else if (kind == QLatin1String("fifo")) {
            // Opening a pipe for reading normally blocks until somebody opens it for writing, and
            // nobody does here. The import has to refuse it without waiting.
            QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        } else {
            QVERIFY(writeFile(file, kind.toUtf8()));
        }
        AppState *state = storeWith({fixtureList("Mine", {link("Alpha")})});
        const QByteArray before = readAll(listsFile());
        SettingsWindowHarness settings(state);
        importFile(settings, file);
        QVERIFY(importFailedShown(settings));
        // The refusal must come before the question: a user is not asked to add or replace with
        // data that cannot be used.
        QVERIFY(!settings.view()->findChild<QMessageBox *>(QStringLiteral("importChoice")));
        QCOMPARE(namesOf(state->lists()), QStringList{"Mine"});
        QCOMPARE(readAll(listsFile()), before);
        QFile::remove(file);
    }

    // An export that cannot be written says so, with the reason, and leaves no file.
    void failedExportIsShown_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("reason");
        // The expected reasons come from strerror() rather than from fixed text, so they match the
        // system's own wording.
        QTest::newRow("a folder that does not exist") << "missing" << QString::fromLocal8Bit(std::strerror(ENOENT));
        QTest::newRow("a file size limit") << "limit" << QString::fromLocal8Bit(std::strerror(EFBIG));
    }

    void failedExportIsShown()
    {
        QFETCH(QString, where);
        QFETCH(QString, reason);
        AppState *state = storeWith({fixtureList("Work", {link("Alpha"), link("Beta")})});
        SettingsWindowHarness settings(state);
        auto *actions = settings.view()->findChild<ListsBackupActions *>();
        QVERIFY(actions);
        // The folder "gone" is never created, so the export fails on opening; "limited.json" lies
        // in an existing folder and fails only once its content outgrows the limit.
        const QString target = where == "missing" ? QDir::home().filePath(QStringLiteral("gone/lists.json"))
                                                  : QDir::home().filePath(QStringLiteral("limited.json"));
        {
            // The limit lasts for this block only, so nothing written after the export is
            // affected. In the other row the pointer is null and no limit is set.
            const auto limit = where == "limit" ? std::make_unique<FileSizeLimit>(64) : nullptr;
            actions->writeExport(target, *state->exportListsData());
        }

        auto *alert = waitForDialog<QMessageBox>(settings.view(), QStringLiteral("exportFailed"));
        QVERIFY(alert);
        QCOMPARE(alert->text(), L::exportFailed());
        QCOMPARE(alert->informativeText(), L::exportFailedMessage(reason));
        QCOMPARE(alert->buttons().size(), 1);
        QTest::mouseClick(alert->buttons().first(), Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(target));
        // The trailing star also catches a partly written temporary file whose name starts with
        // the target's, as QSaveFile would use.
        QCOMPARE(QDir::home().entryList({QStringLiteral("limited.json*")}, QDir::Files), QStringList());
    }

    // An export chosen over a device or a pipe, or a link to one or to nowhere, never replaces
    // nor writes through it: the alert says why.
    void exportNeverReplacesWhatIsNoFile_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("a device node") << "device";
        QTest::newRow("a link to a device node") << "link to device";
        QTest::newRow("a link to a pipe") << "link to pipe";
        QTest::newRow("a dangling link") << "dangling link";
    }
    void exportNeverReplacesWhatIsNoFile()
    {
        QFETCH(QString, chosen);
        AppState *state = storeWith({fixtureList("Work", {link("Alpha")})});
        const QString target = QDir::home().filePath(QStringLiteral("backup.json"));
        const QString scratch = QDir::home().filePath(QStringLiteral("elsewhere"));
        // Earlier rows leave their target and scratch folder behind. remove() takes away a link
        // itself and not what it leads to, so each row starts with a free name.
        QFile::remove(target);
        QDir(scratch).removeRecursively();
        QString skip;
        if (chosen == "device") {
            if (::mknod(QFile::encodeName(target).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                skip = QStringLiteral("making a device node needs root");
        } else {
            const LinkFixtures::Leads leads = chosen == "link to device" ? LinkFixtures::Leads::toDevice
                                              : chosen == "link to pipe" ? LinkFixtures::Leads::toPipe
                                                                         : LinkFixtures::Leads::nowhere;
            skip = LinkFixtures::make(leads, target, scratch).skipReason;
        }
        // An empty reason means the device node or link was made. Where the system does not allow
        // it, the row is skipped instead of failing.
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        const QString before = LinkFixtures::describe(target);
        // QDir::System is needed here: without it pipes, device files and broken links would be
        // missing from the listing, and a change to them would go unnoticed.
        const QStringList scratchBefore = QDir(scratch).entryList(QDir::AllEntries | QDir::System);

        SettingsWindowHarness settings(state);
        auto *actions = settings.view()->findChild<ListsBackupActions *>();
        QVERIFY(actions);
        actions->writeExport(target, *state->exportListsData());

        auto *alert = waitForDialog<QMessageBox>(settings.view(), QStringLiteral("exportFailed"));
        QVERIFY(alert);
        QCOMPARE(alert->informativeText(), L::exportFailedMessage(L::notARegularFile(target)));
        QTest::mouseClick(alert->buttons().first(), Qt::LeftButton);
        // The target must still be the same kind of thing, and the listing of the scratch folder
        // must not have gained or lost a name.
        QCOMPARE(LinkFixtures::describe(target), before);
        QCOMPARE(QDir(scratch).entryList(QDir::AllEntries | QDir::System), scratchBefore);
    }

    void exportReplacesAnExistingFileWhole()
    {
        AppState *state = storeWith({fixtureList("Work", {link("Alpha")})});
        const QString target = QDir::home().filePath(QStringLiteral("existing.json"));
        // Far longer than the export, so writing over the start without cutting off the rest would
        // leave a tail of x and fail the comparison.
        QVERIFY(writeFile(target, QByteArray(200000, 'x')));
        SettingsWindowHarness settings(state);
        QTest::mouseClick(settings.find<QPushButton>("exportLists"), Qt::LeftButton);
        auto *dialog = waitForDialog<QFileDialog>(settings.view(), QStringLiteral("exportDialog"));
        QVERIFY(dialog);
        // The dialog asks before it replaces a file; the user says yes.
        QTimer::singleShot(0, this, [] {
            (void)QTest::qWaitFor([] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); });
            if (auto *ask = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                ask->button(QMessageBox::Yes)->click();
        });
        // The Return pressed in here makes the dialog ask its question and wait inside that call.
        // The answer therefore had to be queued beforehand; its timer fires in the event loop that
        // the question runs.
        choose(dialog, target);
        QTRY_COMPARE(readAll(target), *state->exportListsData());
    }

    void saveAndRestoreOrder()
    {
        CountingSoundPlayer sounds;
        // With the launcher's sounds switched off, the counts below still expect one sound for
        // each press of Save and Restore.
        Preferences::set(PreferenceKeys::launcherSoundsEnabled, false);
        AppState *state = storeWith({fixtureList("Work", {link("A"), link("B"), link("C")})});
        SettingsWindowHarness settings(state);
        auto *save = settings.find<QPushButton>("saveOrder");
        auto *restore = settings.find<QPushButton>("restoreOrder");
        // Reversing twice gives the first order again: A, B, C becomes C, B, A and then A, B, C.
        // The buttons are checked right after each call, so they must follow the store without
        // waiting.
        const auto reverseRing = [state] {
            QList<AppItem> reordered = state->currentItems();
            std::reverse(reordered.begin(), reordered.end());
            state->setCurrentItems(reordered);
            state->save();
        };

        // A new, empty list: nothing to save, no saved order.
        state->addList(QStringLiteral("Fresh"), ListTheme::green);
        QVERIFY(!save->isEnabled());
        QVERIFY(!restore->isEnabled());
        QCOMPARE(restore->toolTip(), L::noSavedOrder());

        state->switchToList(0);
        QVERIFY(save->isEnabled());
        // Restore goes by difference. It is off while the ring shows A, B, C as loaded and on once
        // the ring is reversed, although Save has not been pressed yet.
        QVERIFY(!restore->isEnabled());
        reverseRing();
        QVERIFY(restore->isEnabled());

        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(sounds.tinks, 1);
        QCOMPARE(save->text(), L::saved());
        QCOMPARE(namesOf(state->snapshot()), (QStringList{"C", "B", "A"}));
        // Saved just now: nothing to restore.
        QVERIFY(!restore->isEnabled());

        // The ring is back at A, B, C while the saved order is C, B, A, so there is something to
        // restore again, and the tooltip counts its three items.
        reverseRing();
        QVERIFY(restore->isEnabled());
        QCOMPARE(restore->toolTip(), L::restoreItems(3));

        QTest::mouseClick(restore, Qt::LeftButton);
        QCOMPARE(sounds.tinks, 2);
        QCOMPARE(namesOf(state->currentItems()), (QStringList{"C", "B", "A"}));
        // Restoring also writes the list, so the order would survive a restart.
        QCOMPARE(namesOf(ListsCodec::decodeLists(readAll(listsFile()))->first().items), (QStringList{"C", "B", "A"}));
        QVERIFY(!restore->isEnabled());

        QTRY_COMPARE_WITH_TIMEOUT(save->text(), L::saveOrder(), 3000);
        Preferences::remove(PreferenceKeys::launcherSoundsEnabled);
    }

    // Two presses in a row: the "Saved!" look ends 1.8 s after the first.
    void savedLookEndsAfterTheFirstPress()
    {
        CountingSoundPlayer sounds;
        AppState *state = storeWith({fixtureList("Work", {link("A")})});
        SettingsWindowHarness settings(state);
        auto *save = settings.find<QPushButton>("saveOrder");
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(save, Qt::LeftButton);
        // The second click comes while "Saved" still shows: a time the behaviour is about.
        QTest::qWait(900);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(save->text(), L::saved());
        QTRY_COMPARE_WITH_TIMEOUT(save->text(), L::saveOrder(), 3000);
        // The margin is what tells the two behaviours apart. Timed from the first press, the look
        // ends at about 1800 ms, below the bound of 2600. Had the second press, at 900 ms or
        // later, started the time anew, it would end at 2700 or later and fail.
        QVERIFY(clock.elapsed() < SaveRestoreRow::savedLookMs + 800);
        QCOMPARE(sounds.tinks, 2);
    }

    // With a group open, the row works on the group's members.
    void openGroupIsTheCurrentOrder()
    {
        AppItem filled = fixtureGroup(QStringLiteral("G"), {link("X"), link("Y")});
        AppItem empty = fixtureGroup(QStringLiteral("E"), {});
        AppState *state = storeWith({fixtureList("Work", {link("A"), filled, empty})});
        // Makes A, G, E the saved order, so Restore starts switched off and any change below comes
        // from opening a group.
        state->saveSnapshot();
        SettingsWindowHarness settings(state);
        auto *save = settings.find<QPushButton>("saveOrder");
        auto *restore = settings.find<QPushButton>("restoreOrder");
        QVERIFY(!restore->isEnabled());

        state->openSubList(filled.id);
        // The top level is in its saved order, but the ring shows the group.
        QVERIFY(restore->isEnabled());
        QVERIFY(save->isEnabled());

        // An empty group has no order to save, although the list around it has items.
        state->openSubList(empty.id);
        QVERIFY(!save->isEnabled());
    }

    void languageChangeDropsAPendingImport()
    {
        const QString file = QDir::home().filePath(QStringLiteral("one-list.json"));
        QVERIFY(writeFile(file, ListsCodec::encodeLists({fixtureList("Imported", {link("Zeta")})})));
        AppState *state = storeWith({fixtureList("Mine", {link("Alpha")})});
        SettingsWindowHarness settings(state);
        importFile(settings, file);
        // A QPointer becomes null when the box is deleted, so the wait below checks that the box
        // is really gone and not merely hidden.
        QPointer<QMessageBox> box = choice(settings);
        QVERIFY(box);
        state->setLanguage(AppLanguage::fr);
        QTRY_VERIFY(!box);
        // The box vanished without an answer, which must count as a cancel: nothing was added or
        // replaced.
        QCOMPARE(namesOf(state->lists()), QStringList{"Mine"});
        // Back to English, which the other tests' literal texts rely on.
        state->setLanguage(AppLanguage::en);
    }
};

// Widgets need a full QApplication, which this macro creates before it runs the test slots.
QTEST_MAIN(TestSettingsBackup)
#include "tst_settings_backup.moc"
