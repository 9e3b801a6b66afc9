/*
 * Opens the launcher's real add dialogs through an AppDelegate started in a scratch home, and
 * checks which of the chosen paths reach the current list in AppState. launcherPick does not
 * return while its dialog is up, so a test queues its answer with whenModal first, then calls
 * launcherPick, then compares the entries past an item count taken beforehand. The tests share one
 * delegate and one list that grows from test to test, which is why they measure from that count
 * and not from an empty list. The addable test calls the picker's filter directly, without a
 * dialog.
 */
#include "support/ScratchHome.h"
#include "l10n/L10n.h"
#include "model/AppState.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "shell/AppDelegate.h"
#include "shell/panel/PanelController.h"
#include "shell/dialogs/LauncherPicker.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Runs `act` on the modal dialog as soon as it is up (the picker blocks in its own loop).
void whenModal(std::function<void(QDialog *)> act)
{
    // Held on the heap because it runs again from timers after whenModal has returned. A run that
    // finds no visible dialog queues the next one 20 ms later; the run that finds one calls `act`
    // and queues nothing, so `act` runs once.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll] {
        // A dialog can already be the active modal widget before it is visible, so both are asked
        // for.
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()); dialog && dialog->isVisible())
            act(dialog);
        else
            QTimer::singleShot(20, *poll);
    };
    // Fires from an event loop, not from here, so the caller gets to open its dialog first. That
    // is also why whenModal has to come before the blocking call.
    QTimer::singleShot(0, *poll);
}

// Keeps the order of the items, so comparing the result checks order as well as content.
QStringList pathsOf(const QList<AppItem> &items)
{
    QStringList paths;
    for (const AppItem &item : items)
        paths << item.appPath;
    return paths;
}
} // namespace

// The manage panel's add buttons: the pickers for applications, folders and files, and what
// of the chosen ends up in the current list.
class TestLauncherPick : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QTemporaryDir m_files;
    // Made in initTestCase and not here, because the environment and the home must be in place
    // before it starts.
    AppDelegate *m_delegate = nullptr;
    // Ends in a slash so that a desktop file's name can be appended directly.
    QString m_apps = QStringLiteral(WH_FIXTURES "/xdg/applications/");

    // Relies on additions landing at the end of the list: with 5 items before and 3 added, mid(5)
    // gives items 5 to 7. If nothing was added the result is empty.
    QStringList addedSince(int before)
    {
        return pathsOf(AppState::shared()->currentItems().mid(before));
    }
    int itemCount() { return int(AppState::shared()->currentItems().size()); }

private Q_SLOTS:
    void initTestCase()
    {
        // GIO reads these once, before its first answer.
        qputenv("XDG_DATA_DIRS", WH_FIXTURES "/xdg");
        useAsHome(m_home);
        qputenv("LANGUAGE", "en");
        qunsetenv("XDG_CURRENT_DESKTOP");
        // Written after the home is replaced, so it lands in the scratch settings, and before the
        // delegate starts, so the start already finds it.
        Preferences::set(PreferenceKeys::languageStepShown, true);
        // Empty files are enough, since the names decide. Of the five, b.DESKTOP, c.App and
        // e.desktop count as applications, which leaves a.txt and d.pdf for the file test.
        for (const char *name : {"a.txt", "b.DESKTOP", "c.App", "d.pdf", "e.desktop"}) {
            QFile file(m_files.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(m_files.path()).mkdir(QStringLiteral("Projects")));
        QVERIFY(QDir(m_files.path()).mkdir(QStringLiteral("Photos")));
        m_delegate = new AppDelegate;
        m_delegate->applicationDidFinishLaunching();
    }

    void cleanupTestCase() { delete m_delegate; }

    void addable_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("added");
        // The last two entries contain "app" and "desktop" without having them as a suffix, so a
        // filter that searched the whole name would wrongly drop them.
        const QStringList mixed{"/h/a.txt", "/h/Tool.app", "/h/editor.desktop", "/h/TOOL.APP", "/h/x.Desktop",
                                "/h/report.pdf", "/h/app", "/h/desktop.txt"};
        QTest::newRow("files skip applications in any case")
            << int(LauncherAddKind::file) << mixed
            << QStringList{"/h/a.txt", "/h/report.pdf", "/h/app", "/h/desktop.txt"};
        QTest::newRow("applications are all kept") << int(LauncherAddKind::app)
                                                   << QStringList{"/a/x.desktop", "/a/y.desktop"}
                                                   << QStringList{"/a/x.desktop", "/a/y.desktop"};
        // The suffix rule belongs to the file kind: Old.app stays when it was chosen as a folder.
        QTest::newRow("folders are all kept, whatever their name")
            << int(LauncherAddKind::folder) << QStringList{"/h/Old.app", "/h/Docs"} << QStringList{"/h/Old.app", "/h/Docs"};
    }
    void addable()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, added);
        // The filter takes and returns URLs, so the paths are converted on the way in and back
        // again for the comparison.
        QList<QUrl> urls;
        for (const QString &path : chosen)
            urls << QUrl::fromLocalFile(path);
        QStringList kept;
        for (const QUrl &url : LauncherPicker::addable(LauncherAddKind(kind), urls))
            kept << url.toLocalFile();
        QCOMPARE(kept, added);
    }

    void threeApplicationsAtOnceInListOrder()
    {
        // The panel has to be up first, or there would be nothing for the picker to lower.
        m_delegate->panel()->showLauncher(PanelController::LaunchSource::Centered);
        const int before = itemCount();
        bool loweredMeanwhile = false;
        whenModal([&](QDialog *dialog) {
            // Read while the dialog is open, because the panel is back up by the time launcherPick
            // returns.
            loweredMeanwhile = m_delegate->panel()->isLauncherPanelLowered();
            auto *list = dialog->findChild<QListWidget *>(QStringLiteral("applications"));
            list->selectAll();
            QPushButton *add = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
            QCOMPARE(add->text(), QStringLiteral("Add"));
            // Titled with where the applications go.
            QCOMPARE(dialog->windowTitle(),
                     L::addTo(AppState::shared()->lists().at(AppState::shared()->safeIndex()).name));
            QTest::mouseClick(add, Qt::LeftButton);
        });
        m_delegate->launcherPick(LauncherAddKind::app);
        QVERIFY(loweredMeanwhile);
        QVERIFY(!m_delegate->panel()->isLauncherPanelLowered());
        // The order is that of the picker's list, not of the file names, which would put beta
        // before gamma.
        QCOMPARE(addedSince(before), (QStringList{m_apps + "alpha.desktop", m_apps + "gamma.desktop",
                                                  m_apps + "beta.desktop"}));
        // The new item carries the application's display name, not its file name.
        QCOMPARE(AppState::shared()->currentItems().at(before).name, QStringLiteral("Alpha Editor"));
        // Hiding may take a moment, so it is waited for; the next test then starts with the
        // launcher gone.
        m_delegate->hideLauncher(0);
        QTRY_VERIFY(!m_delegate->panel()->isLauncherVisible());
    }

    void filesLeaveApplicationsOut()
    {
        const int before = itemCount();
        whenModal([&](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(files);
            // The starting folder has to be checked before setDirectory below replaces it.
            QCOMPARE(files->directory().absolutePath(), QDir::homePath());
            QCOMPARE(files->fileMode(), QFileDialog::ExistingFiles);
            files->setDirectory(m_files.path());
            // The name field of Qt's own file dialog takes several names when each is quoted and
            // they are separated by spaces.
            files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("\"a.txt\" \"b.DESKTOP\" \"c.App\" \"d.pdf\" \"e.desktop\""));
            // Called through the QDialog pointer, since QFileDialog makes accept() protected.
            dialog->accept();
        });
        m_delegate->launcherPick(LauncherAddKind::file);
        QCOMPARE(addedSince(before), (QStringList{m_files.filePath("a.txt"), m_files.filePath("d.pdf")}));
    }

    void severalFoldersAtOnce()
    {
        const int before = itemCount();
        whenModal([&](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(files);
            QCOMPARE(files->fileMode(), QFileDialog::Directory);
            QCOMPARE(files->windowTitle(),
                     L::addTo(AppState::shared()->lists().at(AppState::shared()->safeIndex()).name));
            files->setDirectory(m_files.path());
            files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
                ->setText(QStringLiteral("\"Photos\" \"Projects\""));
            dialog->accept();
        });
        m_delegate->launcherPick(LauncherAddKind::folder);
        QCOMPARE(addedSince(before), (QStringList{m_files.filePath("Photos"), m_files.filePath("Projects")}));
        // A matching path alone would not show that the entries were stored as folders, so the
        // flag of both new items is checked too.
        const QList<AppItem> items = AppState::shared()->currentItems();
        QVERIFY(items.at(before).isFolder && items.at(before + 1).isFolder);
    }

    void cancelAddsNothingAndPutsThePanelBack()
    {
        m_delegate->panel()->showLauncher(PanelController::LaunchSource::Centered);
        const int before = itemCount();
        bool loweredMeanwhile = false;
        whenModal([&](QDialog *dialog) {
            loweredMeanwhile = m_delegate->panel()->isLauncherPanelLowered();
            dialog->reject();
        });
        m_delegate->launcherPick(LauncherAddKind::file);
        QVERIFY(loweredMeanwhile);
        QVERIFY(!m_delegate->panel()->isLauncherPanelLowered());
        QCOMPARE(itemCount(), before);
        // Cancelling undoes the lowering but does not close the launcher.
        QVERIFY(m_delegate->panel()->isLauncherVisible());
    }
};

QTEST_MAIN(TestLauncherPick)
#include "tst_launcher_pick.moc"
