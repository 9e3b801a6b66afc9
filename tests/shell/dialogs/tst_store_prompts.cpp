/*
 * Calls DialogStorePrompts directly and plays the user who answers. Questions that return an
 * answer block in a modal dialog, so whenModal is armed before the call, and its callback copies
 * what the dialog shows into locals that are checked once the call has returned. Notices that
 * return nothing wait for the event loop instead: there the test first sees that no dialog is up,
 * then arms whenModal and spins the loop. Language and style belong to the whole application, so
 * tests that depend on them set them and, where they changed them, put them back.
 */
#include "support/ScratchHome.h"
#include "shell/dialogs/ApplicationPickerDialog.h"
#include "shell/dialogs/DialogStorePrompts.h"
#include "shell/dialogs/PlainInformativeText.h"
#include "l10n/L10n.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <QTimer>
#include <functional>

// The store's questions as the user meets them: the missing-item alert, locating the item
// again, and the save-failure alert.
class TestStorePrompts : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;

    // Acts on the modal dialog once it is up (the prompts block until answered).
    void whenModal(std::function<void(QWidget *)> act)
    {
        // Repeats until a modal widget is visible. The dialog's own event loop keeps it running
        // while the prompt blocks the test.
        auto *timer = new QTimer(this);
        timer->setInterval(10);
        connect(timer, &QTimer::timeout, this, [timer, act] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            // Stopped before `act` runs, because `act` may spin the event loop itself, as the
            // QTRY_VERIFY in locateFileOrFolder does, and the timer would then call it a second
            // time on the same dialog.
            timer->stop();
            // Not deleted at once, since this code is running from the timer's own timeout signal.
            timer->deleteLater();
            act(modal);
        });
        timer->start();
    }

private Q_SLOTS:
    // The message under an alert's title is shown as it stands, on its own label, even when it
    // looks like markup or repeats the title.
    void informativeTextIsShownAsItStands_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("markup") << QStringLiteral("<b>Report</b> &amp; more");
        // With both labels showing the same words, a label looked up by its text could turn out to
        // be the title's.
        QTest::newRow("the title again") << QStringLiteral("Title");
    }
    void informativeTextIsShownAsItStands()
    {
        QFETCH(QString, message);
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Wrenhollow"), QStringLiteral("Title"));
        box.setTextFormat(Qt::PlainText);
        QLabel *label = setPlainInformativeText(box, message);
        QVERIFY(label);
        // The label handed back must be the one that informativeLabel finds in the box afterwards.
        QCOMPARE(label, informativeLabel(box));
        QCOMPARE(label->text(), message);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // Setting the message must leave the title and the box's own format as they were.
        QCOMPARE(box.textFormat(), Qt::PlainText);
        QCOMPARE(box.text(), QStringLiteral("Title"));
    }

    // QTest runs this before the other slots wherever it stands in the class.
    void initTestCase()
    {
        useAsHome(m_home);
        qputenv("XDG_DATA_DIRS", WH_FIXTURES "/xdg");
        qputenv("LANGUAGE", "en");
    }

    void missingItemAnswers_data()
    {
        QTest::addColumn<QString>("press");   // a button's name, or a key
        QTest::addColumn<int>("answer");
        QTest::newRow("Locate…") << "locate" << int(StorePrompts::MissingItemAnswer::locate);
        QTest::newRow("Remove") << "remove" << int(StorePrompts::MissingItemAnswer::remove);
        QTest::newRow("Cancel") << "cancel" << int(StorePrompts::MissingItemAnswer::cancel);
        // Escape has to give the same answer as pressing Cancel.
        QTest::newRow("Escape") << "Escape" << int(StorePrompts::MissingItemAnswer::cancel);
        QTest::newRow("Return takes the default") << "Return" << int(StorePrompts::MissingItemAnswer::locate);
    }
    void missingItemAnswers()
    {
        QFETCH(QString, press);
        QFETCH(int, answer);
        // Filled in by the callback and compared only after the prompt has returned.
        QString shownText;
        whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            shownText = box->text();
            // The two key names are sent as key presses; other values are taken as the object name
            // of a button, which does not change with the language as its caption does.
            if (press == QLatin1String("Escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else if (press == QLatin1String("Return"))
                QTest::keyClick(box, Qt::Key_Return);
            else
                box->findChild<QPushButton *>(press)->click();
        });
        DialogStorePrompts prompts;
        QCOMPARE(int(prompts.askAboutMissingItem(QStringLiteral("Notes"))), answer);
        QCOMPARE(shownText, QStringLiteral("“Notes” can’t be found"));
    }

    // Locate…, Remove, Cancel from left to right on every desktop, whatever order that
    // desktop's convention would give those roles.
    void missingItemButtonsKeepTheirOrder_data()
    {
        QTest::addColumn<int>("layout");
        // Each layout is one that Qt would use to arrange buttons by their role, so a dialog that
        // left the order to Qt would differ between rows.
        QTest::newRow("Windows") << int(QDialogButtonBox::WinLayout);
        QTest::newRow("macOS") << int(QDialogButtonBox::MacLayout);
        QTest::newRow("KDE") << int(QDialogButtonBox::KdeLayout);
        QTest::newRow("GNOME") << int(QDialogButtonBox::GnomeLayout);
        QTest::newRow("Android") << int(QDialogButtonBox::AndroidLayout);
    }
    void missingItemButtonsKeepTheirOrder()
    {
        QFETCH(int, layout);
        // Wraps the current style and changes a single answer, the button layout, so one machine
        // can stand in for several desktops.
        class DesktopConvention : public QProxyStyle
        {
        public:
            explicit DesktopConvention(int layout) : m_layout(layout) {}
            int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *data) const override
            {
                if (hint == SH_DialogButtonLayout)
                    return m_layout;
                // Everything else is passed on, so the dialog is otherwise drawn and measured as
                // usual.
                return QProxyStyle::styleHint(hint, option, widget, data);
            }
            int m_layout;
        };
        // The name is kept, not the pointer, because setStyle() deletes the style it replaces.
        const QString before = QApplication::style()->name();
        QApplication::setStyle(new DesktopConvention(layout));
        QList<int> xs;
        whenModal([&](QWidget *modal) {
            // Positions are taken relative to the dialog, since x() alone would be relative to
            // each button's parent.
            for (const char *name : {"locate", "remove", "cancel"})
                xs << modal->findChild<QPushButton *>(QLatin1String(name))->mapTo(modal, QPoint()).x();
            // Clicked only after measuring; it ends the prompt, which otherwise would not return.
            modal->findChild<QPushButton *>(QStringLiteral("cancel"))->click();
        });
        DialogStorePrompts prompts;
        prompts.askAboutMissingItem(QStringLiteral("Notes"));
        // Put back before the checks, because a failing check leaves the function at once and the
        // changed style would stay for later tests.
        QApplication::setStyle(before);
        // Makes sure that all three were measured before they are indexed below.
        QCOMPARE(xs.size(), 3);
        QVERIFY2(xs[0] < xs[1] && xs[1] < xs[2], qPrintable(QStringLiteral("%1 %2 %3").arg(xs[0]).arg(xs[1]).arg(xs[2])));
    }

    void namesAreShownAsTheyAre()
    {
        QString shown;
        // Starts as a value the test does not expect, so PlainText can only have come from the
        // box.
        Qt::TextFormat format = Qt::AutoText;
        whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            shown = box->text();
            format = box->textFormat();
            qobject_cast<QMessageBox *>(modal)->findChild<QPushButton *>(QStringLiteral("cancel"))->click();
        });
        DialogStorePrompts prompts;
        prompts.askAboutMissingItem(QStringLiteral("<b>Bold</b> & <a href='x'>link</a>"));
        // The tags and the ampersand must come through literally, neither interpreted nor escaped.
        QVERIFY(shown.contains(QStringLiteral("<b>Bold</b> & <a href='x'>link</a>")));
        QCOMPARE(format, Qt::PlainText);
    }

    void locateFileOrFolder_data()
    {
        QTest::addColumn<bool>("foldersOnly");
        QTest::newRow("a file") << false;
        QTest::newRow("a folder") << true;
    }
    void locateFileOrFolder()
    {
        QFETCH(bool, foldersOnly);
        // A new folder for each row, removed with everything in it when the test returns.
        QTemporaryDir start;
        QDir(start.path()).mkdir(QStringLiteral("moved"));
        QFile(start.filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
        // The folder row picks "moved" and the file row "notes.txt"; both exist in either row, so
        // only the request differs.
        const QString pick = start.filePath(foldersOnly ? QStringLiteral("moved") : QStringLiteral("notes.txt"));
        // AnyFile is expected by neither row, so a callback that never ran would show up in the
        // comparison below.
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        QString directory, acceptLabel, title;
        QStringList cutColumns;
        whenModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            mode = dialog->fileMode();
            directory = dialog->directory().absolutePath();
            title = dialog->windowTitle();
            // Size, kind and date are shown whole once the folder is listed.
            dialog->setViewMode(QFileDialog::Detail);
            // (QTreeView hides the item view's public size hint.)
            QAbstractItemView *view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            QVERIFY(view);
            QHeaderView *header = static_cast<QTreeView *>(view)->header();
            // The file dialog fills its list in the background, and without rows the columns have
            // no content to be measured against. Waiting here runs the event loop inside the
            // callback.
            QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) > 0);
            // Both rows save under the same name, so the picture that remains is the one of the
            // row run last.
            QVERIFY(dialog->grab().save(QDir::temp().filePath(QStringLiteral("locate-dialog.png"))));
            // Starts at 1 to leave out the name column. A visible column narrower than its content
            // is noted as, say, "1: 60 < 75", so a failure reports the widths.
            for (int column = 1; column < header->count(); ++column)
                if (!header->isSectionHidden(column) && header->sectionSize(column) < view->sizeHintForColumn(column))
                    cutColumns << QStringLiteral("%1: %2 < %3")
                                      .arg(column)
                                      .arg(header->sectionSize(column))
                                      .arg(view->sizeHintForColumn(column));
            acceptLabel = dialog->labelText(QFileDialog::Accept);
            // Typed as a user would: selectFile() leaves the name field alone once that field
            // has the focus, which depends on how fast the window came up.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            // The bare name is enough, as the dialog resolves it against the folder it is showing.
            name->setText(QFileInfo(pick).fileName());
            // QFileDialog makes accept() protected, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        DialogStorePrompts prompts;
        StorePrompts::LocateRequest request;
        request.foldersOnly = foldersOnly;
        request.startFolder = start.path();
        request.itemName = QStringLiteral("Notes");
        // Compared as an optional, so a prompt that came back with nothing fails here too.
        QCOMPARE(prompts.chooseNewLocation(request), std::optional<QString>(pick));
        QCOMPARE(title, L::itemNotFound(QStringLiteral("Notes")));
        QVERIFY2(cutColumns.isEmpty(), qPrintable(cutColumns.join(QStringLiteral("; "))));
        QCOMPARE(mode, foldersOnly ? QFileDialog::Directory : QFileDialog::ExistingFile);
        QCOMPARE(directory, QDir(start.path()).absolutePath());
        QCOMPARE(acceptLabel, QStringLiteral("Locate"));
    }

    void cancelledLocateChoosesNothing()
    {
        // Dismissing the dialog has to give an empty optional, not an empty string, even for a
        // request left at its defaults.
        whenModal([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
        DialogStorePrompts prompts;
        QCOMPARE(prompts.chooseNewLocation({}), std::nullopt);
    }

    void locateApplicationWithThePicker()
    {
        // Starts as a mode other than the expected one, so the result has to come from the picker.
        QAbstractItemView::SelectionMode mode = QAbstractItemView::ExtendedSelection;
        whenModal([&](QWidget *modal) {
            auto *picker = qobject_cast<ApplicationPickerDialog *>(modal);
            QVERIFY(picker);
            auto *list = picker->findChild<QListWidget *>(QStringLiteral("applications"));
            mode = list->selectionMode();
            // The first entry is the alpha fixture, which the comparison below relies on.
            list->item(0)->setSelected(true);
            picker->accept();
        });
        DialogStorePrompts prompts;
        StorePrompts::LocateRequest request;
        // This flag brings up the application picker in place of the file dialog.
        request.applicationsOnly = true;
        QCOMPARE(prompts.chooseNewLocation(request),
                 std::optional<QString>(QStringLiteral(WH_FIXTURES "/xdg/applications/alpha.desktop")));
        QCOMPARE(mode, QAbstractItemView::SingleSelection);
    }

    // The alert names the cause; only a full disk has the user check the free space.
    void saveFailureWaitsForTheEventLoop_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("diskFull");
        // The angle brackets check that the system's wording is shown literally and not taken for
        // markup.
        QTest::newRow("full disk") << "No space left on device <disk>" << true;
        QTest::newRow("permission") << "Permission denied" << false;
    }
    void saveFailureWaitsForTheEventLoop()
    {
        QFETCH(QString, detail);
        QFETCH(bool, diskFull);
        // The words "free space" are looked for below, so the language must be fixed.
        L::setLanguage(AppLanguage::en);
        DialogStorePrompts prompts;
        prompts.showSaveFailure(detail, diskFull);
        // Nothing may be up when the call returns: the failure is reported from within a save, and
        // the alert comes later. Because of that, whenModal can be armed after the call here.
        QVERIFY(!QApplication::activeModalWidget());
        QString informative;
        whenModal([&](QWidget *modal) {
            informative = qobject_cast<QMessageBox *>(modal)->informativeText();
            qobject_cast<QMessageBox *>(modal)->accept();
        });
        // Runs the event loop, which lets first the alert and then the callback happen.
        QTRY_VERIFY(!informative.isEmpty());
        QVERIFY(informative.contains(QLatin1Char('(') + detail + QLatin1Char(')')));
        // Checks both directions: the hint is there for the full disk and absent for the denied
        // permission.
        QCOMPARE(informative.contains(QStringLiteral("free space")), diskFull);
    }

    // The start that moved an unusable lists file aside says so, in the chosen language,
    // naming where the file was kept.
    void listsSetAsideNamesTheKeptFile_data()
    {
        QTest::addColumn<int>("language");
        // Decides which lists the notice says are shown instead; the title is the same either way.
        QTest::addColumn<bool>("earlierFormat");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("english, built-in lists")
            << int(AppLanguage::en) << false << QStringLiteral("Wrenhollow can’t read your lists")
            << QStringLiteral("The built-in lists are shown instead.");
        QTest::newRow("english, earlier format")
            << int(AppLanguage::en) << true << QStringLiteral("Wrenhollow can’t read your lists")
            << QStringLiteral("The lists read from the earlier format are shown instead.");
        QTest::newRow("german, built-in lists")
            << int(AppLanguage::de) << false << QStringLiteral("Wrenhollow kann deine Listen nicht lesen")
            << QStringLiteral("Stattdessen werden die mitgelieferten Listen angezeigt.");
        QTest::newRow("german, earlier format")
            << int(AppLanguage::de) << true << QStringLiteral("Wrenhollow kann deine Listen nicht lesen")
            << QStringLiteral("Stattdessen werden die Listen aus dem früheren Format angezeigt.");
        QTest::newRow("japanese") << int(AppLanguage::ja) << false << QStringLiteral("Wrenhollow はリストを読み込めません")
                                  << QStringLiteral("代わりに標準のリストを表示しています。");
    }
    // The notice names the kept file and says which lists are shown in its place.
    void listsSetAsideNamesTheKeptFile()
    {
        QFETCH(int, language);
        QFETCH(bool, earlierFormat);
        QFETCH(QString, title);
        QFETCH(QString, message);
        L::setLanguage(AppLanguage::Value(language));
        // Used as text only: the test creates no such file and just looks for the path in the
        // notice.
        const QString kept = QStringLiteral("/home/ann/.local/share/Wrenhollow/lists-corrupt-20260101-120000.json");
        DialogStorePrompts prompts;
        prompts.showListsSetAside(kept, earlierFormat ? StorePrompts::ListsInstead::earlierFormat
                                                      : StorePrompts::ListsInstead::builtIn);
        QVERIFY(!QApplication::activeModalWidget());
        QString text, informative, name;
        whenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            name = box->objectName();
            text = box->text();
            informative = box->informativeText();
            box->accept();
        });
        QTRY_VERIFY(!informative.isEmpty());
        // Put back before the checks, so that a failing row does not leave its language to the
        // tests after it.
        L::setLanguage(AppLanguage::en);
        QCOMPARE(name, QStringLiteral("ListsSetAsideAlert"));
        QCOMPARE(text, title);
        // Only the beginning is fixed word for word; of the rest, the path of the kept file is
        // what has to appear.
        QVERIFY2(informative.startsWith(message), qPrintable(informative));
        QVERIFY2(informative.contains(kept), qPrintable(informative));
    }
};

QTEST_MAIN(TestStorePrompts)
#include "tst_store_prompts.moc"
