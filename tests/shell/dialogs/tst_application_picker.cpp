#include "platform/InstalledApplications.h"
#include "shell/dialogs/ApplicationPickerDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The installed-application list from fixture desktop entries, and the picker over it.
class TestApplicationPicker : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QString m_apps = QStringLiteral(WH_FIXTURES "/xdg/applications/");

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
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("HOME", m_home.path().toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    void listsWhatTheDesktopShows()
    {
        const auto entries = InstalledApplications::all();
        // Sorted by name ignoring case; hidden entries and ones whose TryExec fails are left out.
        QCOMPARE(names(entries), (QStringList{QStringLiteral("Alpha Editor"), QStringLiteral("gamma tool"),
                                              QStringLiteral("Réseau Beta")}));
        QCOMPARE(entries.at(0).id, QStringLiteral("alpha.desktop"));
        QCOMPARE(entries.at(0).desktopFilePath, m_apps + QStringLiteral("alpha.desktop"));
        QCOMPARE(entries.at(0).iconNames.value(0), QStringLiteral("accessories-text-editor"));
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
        QTest::newRow("generic name") << "text editor" << QStringList{"Alpha Editor"};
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
        QVERIFY(list->item(0)->isHidden());
        QVERIFY(!list->item(1)->isHidden());
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedDesktopFiles(), QStringList{m_apps + QStringLiteral("gamma.desktop")});
    }

    void hiddenRowsAreNotChosen()
    {
        ApplicationPickerDialog dialog(QStringLiteral("Add"), true);
        auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("search"));
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("applications"));
        list->item(0)->setSelected(true);
        search->setText(QStringLiteral("beta"));
        // The filtered-out choice is dropped, not added behind the user's back; the match is
        // what Return takes now.
        QCOMPARE(dialog.selectedDesktopFiles(), QStringList{m_apps + QStringLiteral("beta.desktop")});
    }
};

QTEST_MAIN(TestApplicationPicker)
#include "tst_application_picker.moc"
