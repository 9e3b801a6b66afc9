/*
 * Checks the list of installed applications and the picker dialog built on it. Most tests read
 * fixture desktop entries, which works because initTestCase() points the environment at them
 * before the first query; the ranking test hands the dialog a list of its own instead. The search
 * test calls the matching function directly, while the dialog tests find the child widgets by
 * object name, drive them by selecting rows, setting text or sending keys, and read the outcome
 * from selectedDesktopFiles(). Renaming those widgets would leave the lookups with null pointers.
 */
#include "platform/desktop/InstalledApplications.h"
#include "shell/dialogs/ApplicationPickerDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// The installed-application list from fixture desktop entries, and the picker over it.
class TestApplicationPicker : public QObject
{
    Q_OBJECT
private:
    // Scratch home that is deleted with the test object. It keeps applications installed for the
    // user who runs the tests out of the expected lists.
    QTemporaryDir m_home;
    // WH_FIXTURES must expand to a string literal, as it is joined to the text beside it at
    // compile time. The final slash matters, since file names are appended directly.
    QString m_apps = QStringLiteral(WH_FIXTURES "/xdg/applications/");

    // Keeps the order of the entries, so comparing its result checks the sorting as well as the
    // content.
    QStringList names(const QList<InstalledApplications::Entry> &entries)
    {
        QStringList out;
        for (const auto &e : entries)
            out << e.name;
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // GIO reads these once, before its first answer.
        qputenv("XDG_DATA_DIRS", WH_FIXTURES "/xdg");
        // The "data" folder is not created here, so the per-user location adds no entries to the
        // fixtures.
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("HOME", m_home.path().toUtf8());
        // Desktop entries can be limited to certain desktops by this variable. Unsetting it keeps
        // the list the same whichever desktop the tests run in.
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    void listsWhatTheDesktopShows()
    {
        const auto entries = InstalledApplications::all();
        // Sorted by name ignoring case; hidden entries and ones whose TryExec fails are left out.
        QCOMPARE(names(entries), (QStringList{QStringLiteral("Alpha Editor"), QStringLiteral("gamma tool"),
                                              QStringLiteral("Réseau Beta")}));
        // A failed comparison returns from the test, so from here on the list is known to have
        // three entries and these indexes are in range.
        QCOMPARE(entries.at(0).id, QStringLiteral("alpha.desktop"));
        QCOMPARE(entries.at(0).desktopFilePath, m_apps + QStringLiteral("alpha.desktop"));
        // value(0) gives an empty string for an empty list, so a missing icon name fails the
        // comparison instead of stopping the program.
        QCOMPARE(entries.at(0).iconNames.value(0), QStringLiteral("accessories-text-editor"));
        // An absolute icon path is kept as written even though no such file exists.
        QCOMPARE(entries.at(1).iconFile, QStringLiteral("/nonexistent/gamma.png"));
        // An icon that cannot be found still gives an icon to draw.
        QVERIFY(!InstalledApplications::icon(entries.at(1)).isNull() || QIcon::themeName().isEmpty());
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("empty shows all") << QString() << QStringList{"Alpha Editor", "gamma tool", "Réseau Beta"};
        QTest::newRow("case") << "ALPHA" << QStringList{"Alpha Editor"};
        QTest::newRow("without accents") << "reseau" << QStringList{"Réseau Beta"};
        QTest::newRow("keyword") << "notes" << QStringList{"Alpha Editor"};
        // The shown name "Alpha Editor" does not contain "text editor", so the match has to come
        // from another field of the entry.
        QTest::newRow("generic name") << "text editor" << QStringList{"Alpha Editor"};
        // The dot rules out the name "gamma tool"; the text is found within gamma.desktop.
        QTest::newRow("desktop id") << "gamma.desk" << QStringList{"gamma tool"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QStringList matched;
        for (const auto &e : InstalledApplications::all())
            if (InstalledApplications::matches(e, text))
                matched << e.name;
        QCOMPARE(matched, found);
    }

    void multipleSelectionInListOrder()
    {
        ApplicationPickerDialog dialog(QStringLiteral("Add"), true);
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("applications"));
        auto *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QCOMPARE(ok->text(), QStringLiteral("Add"));
        QVERIFY(!ok->isEnabled());
        // Row 2 is selected before row 0, yet the result below lists alpha before beta: the order
        // is that of the rows, not of the selecting.
        list->item(2)->setSelected(true);
        list->item(0)->setSelected(true);
        QVERIFY(ok->isEnabled());
        QCOMPARE(dialog.selectedDesktopFiles(),
                 (QStringList{m_apps + QStringLiteral("alpha.desktop"), m_apps + QStringLiteral("beta.desktop")}));
    }

    void singleSelectionKeepsOne()
    {
        ApplicationPickerDialog dialog(QStringLiteral("Locate"), false);
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("applications"));
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    }

    void typingNarrowsAndReturnChooses()
    {
        ApplicationPickerDialog dialog(QStringLiteral("Add"), true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("search"));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("applications"));
        QTest::keyClicks(search, QStringLiteral("gam"));
        // findItems() must still find the filtered row, so filtering hides items and does not
        // remove them; first() on an empty result would be invalid.
        QVERIFY(list->findItems(QStringLiteral("Alpha Editor"), Qt::MatchExactly).first()->isHidden());
        QVERIFY(!list->findItems(QStringLiteral("gamma tool"), Qt::MatchExactly).first()->isHidden());
        // Return goes to the search field and no row was ever clicked, so typing alone must have
        // selected the match. A dialog that ignored the key would keep its initial result,
        // Rejected.
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedDesktopFiles(), QStringList{m_apps + QStringLiteral("gamma.desktop")});
    }

    // As the user types, the highlighted row is the best match, a match on the shown name
    // before one on the keywords or the desktop ID, and Return adds exactly that row.
    void typingHighlightsWhatReturnAdds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("highlighted");
        // Three entries contain "xte": Text Editor only in its ID (TextEditor), UXTerm inside its
        // name, and XTerm at the start of its name. XTerm must win although it is last in name
        // order.
        QTest::newRow("name before desktop id") << "xte" << "XTerm";
        QTest::newRow("one letter, name start first") << "x" << "XTerm";
        // With accents ignored, "Média Player" has "ed" inside a word and comes earlier in name
        // order, but "Text Editor" has a word starting with it.
        QTest::newRow("word start before inside a word") << "ed" << "Text Editor";
        // Terminal, UXTerm and XTerm all have this inside the name, and the one earliest in name
        // order is expected.
        QTest::newRow("inside the name") << "erm" << "Terminal";
        QTest::newRow("keyword before desktop id") << "gno" << "Calculator";
        QTest::newRow("desktop id alone") << "uxterm.desk" << "UXTerm";
        QTest::newRow("case and accents aside") << "MEDIA" << "Média Player";
    }
    void typingHighlightsWhatReturnAdds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, highlighted);
        // The paths made here need not exist, as they are only compared with what the dialog
        // returns.
        auto entry = [](const char *id, const char *name, QStringList keywords = {}) {
            InstalledApplications::Entry e;
            e.id = QString::fromUtf8(id);
            e.name = QString::fromUtf8(name);
            e.desktopFilePath = QStringLiteral("/apps/") + e.id;
            e.keywords = keywords;
            return e;
        };
        // In name order, as the desktop lists them.
        const QList<InstalledApplications::Entry> entries{
            entry("org.gnome.Calculator.desktop", "Calculator", {QStringLiteral("gnome maths")}),
            entry("org.example.Media.desktop", "Média Player"),
            entry("org.gnome.Terminal.desktop", "Terminal"),
            entry("org.gnome.TextEditor.desktop", "Text Editor", {QStringLiteral("notes")}),
            entry("debian-uxterm.desktop", "UXTerm"),
            entry("debian-xterm.desktop", "XTerm"),
        };
        // The last argument takes the place of the installed applications, so the ranking does not
        // depend on the fixtures.
        ApplicationPickerDialog dialog(QStringLiteral("Add"), true, nullptr, entries);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("search"));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("applications"));
        // Letter by letter: what an earlier letter highlighted does not stay.
        QTest::keyClicks(search, typed);
        // Stops here if nothing is highlighted, before the pointer is used below.
        QVERIFY(list->currentItem());
        QCOMPARE(list->currentItem()->text(), highlighted);
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->selectedItems().first(), list->currentItem());
        // It is the first row shown.
        int firstShown = 0;
        // Row numbers count hidden items too, so those are skipped. For "xte" the XTerm row, last
        // in the list given, must now stand above UXTerm and Text Editor.
        while (list->item(firstShown)->isHidden())
            ++firstShown;
        QCOMPARE(list->item(firstShown), list->currentItem());
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const auto chosen = std::find_if(entries.begin(), entries.end(),
                                         [&](const auto &e) { return e.name == highlighted; });
        QCOMPARE(dialog.selectedDesktopFiles(), QStringList{chosen->desktopFilePath});
    }

    // Emptying the search shows every row in name order again, keeping what was chosen.
    void emptiedSearchRestoresTheOrder()
    {
        ApplicationPickerDialog dialog(QStringLiteral("Add"), true);
        auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("search"));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("applications"));
        // The whole text is set at once; it matches only "Réseau Beta", which becomes the choice
        // that must outlast the clearing.
        search->setText(QStringLiteral("beta"));
        search->clear();
        QStringList rows;
        // Hidden rows are marked in the text, so one comparison covers both the order and the
        // visibility.
        for (int row = 0; row < list->count(); ++row)
            rows << list->item(row)->text() + (list->item(row)->isHidden() ? QStringLiteral(" (hidden)") : QString());
        QCOMPARE(rows, (QStringList{QStringLiteral("Alpha Editor"), QStringLiteral("gamma tool"), QStringLiteral("Réseau Beta")}));
        QCOMPARE(dialog.selectedDesktopFiles(), QStringList{m_apps + QStringLiteral("beta.desktop")});
    }

    void hiddenRowsAreNotChosen()
    {
        ApplicationPickerDialog dialog(QStringLiteral("Add"), true);
        auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("search"));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("applications"));
        // Alpha Editor is chosen first, and the search then hides its row.
        list->item(0)->setSelected(true);
        search->setText(QStringLiteral("beta"));
        // The filtered-out choice is dropped, not added behind the user's back; the match is
        // what Return takes now.
        QCOMPARE(dialog.selectedDesktopFiles(), QStringList{m_apps + QStringLiteral("beta.desktop")});
    }
};

// The dialogs are widgets, so this main function sets up a full application object, unlike the
// GUI-less variant.
QTEST_MAIN(TestApplicationPicker)
#include "tst_application_picker.moc"
