#include "support/ScratchHome.h"
#include "support/SettingsTestKit.h"

#include "l10n/L10n.h"
#include "model/AppState.h"
#include "model/listsfile/ListsCodec.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "model/UnconfiguredStore.h"
#include "shell/AppDelegate.h"
#include "shell/settings/PreferenceCheckBox.h"
#include "shell/settings/SettingsSymbols.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <memory>

// Renders the settings window's content in every interface language and saves the pictures
// (folder $WH_SETTINGS_PICTURES, else settings-pictures in the temporary folder). In each
// language every text must fit: no label, checkbox, button or picker is given less room than
// it asks for, and the window stays 440 wide. The session note is shown as well: this test
// runs without a display of its own, so the shortcut, hot corner and outside clicks are missing.
class TestSettingsPictures : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QTemporaryDir m_storeDir;
    UnconfiguredStoreServices m_services;
    UnconfiguredStorePrompts m_prompts;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<AppDelegate> m_delegate;
    QDir m_out;

private Q_SLOTS:
    void initTestCase()
    {
        useAsHome(m_home);
        qputenv("LANGUAGE", "en");
        AppList work;
        work.name = QStringLiteral("Work");
        AppItem item;
        item.name = QStringLiteral("Docs");
        item.appPath = QStringLiteral("https://docs.example/");
        item.isURL = true;
        work.items = {item};
        QFile file(m_storeDir.filePath(QStringLiteral("lists.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ListsCodec::encodeLists({work}));
        file.close();
        // The running program, for what this session can give the launcher (here: nothing).
        Preferences::set(PreferenceKeys::languageStepShown, true);
        Preferences::set(PreferenceKeys::appLanguage, QStringLiteral("en"));
        m_delegate = std::make_unique<AppDelegate>();
        m_delegate->applicationDidFinishLaunching();
        m_state = std::make_unique<AppState>(m_storeDir.path(), &m_services, &m_prompts);
        m_state->saveSnapshot();

        const QByteArray dir = qgetenv("WH_SETTINGS_PICTURES");
        m_out.setPath(dir.isEmpty() ? QDir::temp().filePath(QStringLiteral("settings-pictures"))
                                    : QString::fromLocal8Bit(dir));
        QVERIFY(m_out.mkpath(QStringLiteral(".")));
    }

    // Every symbol the window names is drawn (a misspelt name would leave a blank space).
    void symbolsDrawSomething_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"circle.dashed", "arrow.up.right.square", "circle.lefthalf.filled", "globe",
                                 "exclamationmark.triangle.fill", "info.circle", "square.and.arrow.up",
                                 "square.and.arrow.down", "clock.arrow.2.circlepath", "checkmark.circle.fill",
                                 "arrow.uturn.backward"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void symbolsDrawSomething()
    {
        QFETCH(QString, name);
        QVERIFY(SettingsSymbols::has(name));
        const QImage image = SettingsSymbols::pixmap(name, 24, Qt::white, 2).toImage();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 128;
        // Some ink, and not a filled square either.
        QVERIFY2(inked > 40 && inked < image.width() * image.height() * 3 / 4, qPrintable(QString::number(inked)));
        QVERIFY(image.save(m_out.filePath(QStringLiteral("symbol-%1.png").arg(name))));
    }

    void cleanupTestCase() { m_state->setLanguage(AppLanguage::system); }

    // German with the language left to the system: the longest texts the window's top rows and
    // the language picker get. Each checkbox text stays on one line, the picker shows its whole
    // choice, and its list shows the choices with plain spaces, each with its own mark in front.
    void germanFollowingTheSystem()
    {
        qputenv("LANGUAGE", "de");
        m_state->setLanguage(AppLanguage::system);
        SettingsWindowHarness settings(m_state.get());
        settings.window()->adjustSize();
        SettingsView *view = settings.view();
        QVERIFY(view->grab().save(m_out.filePath(QStringLiteral("settings-de-system.png"))));

        for (const PreferenceCheckBox *row : view->findChildren<PreferenceCheckBox *>()) {
            const QLabel *text = row->textLabel();
            QVERIFY2(text->height() < 2 * text->fontMetrics().lineSpacing(),
                     qPrintable(text->text() + QStringLiteral(" is %1 high").arg(text->height())));
        }

        auto *picker = view->findChild<QComboBox *>(QStringLiteral("languagePicker"));
        QVERIFY(picker);
        QCOMPARE(picker->currentData().toString(), QStringLiteral("system"));
        QVERIFY(picker->grab().save(m_out.filePath(QStringLiteral("language-picker-de.png"))));
        picker->showPopup();
        QTRY_VERIFY(picker->view()->isVisible());
        QVERIFY(picker->view()->window()->grab().save(m_out.filePath(QStringLiteral("language-list-de.png"))));
        picker->hidePopup();
        QStyleOptionComboBox option;
        option.initFrom(picker);
        option.currentText = picker->currentText();
        option.currentIcon = picker->itemIcon(picker->currentIndex());
        option.iconSize = picker->iconSize();
        const QRect field = picker->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, picker);
        const int iconRoom = option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4;
        const int textWidth = QFontMetrics(picker->font()).horizontalAdvance(picker->currentText());
        QVERIFY2(field.width() >= iconRoom + textWidth,
                 qPrintable(QStringLiteral("\"%1\" needs %2, has %3")
                                .arg(picker->currentText()).arg(iconRoom + textWidth).arg(field.width())));

        // Every choice: its mark drawn as a picture in front, its name as plain text in the
        // window's own font (an emoji font's wide spaces never reach the text).
        for (int i = 0; i < picker->count(); ++i) {
            const QString text = picker->itemText(i);
            QVERIFY2(!picker->itemIcon(i).isNull(), qPrintable(text));
            for (const QChar c : text)
                QVERIFY2(!c.isSurrogate(), qPrintable(text));
        }
        QCOMPARE(picker->itemText(0), QStringLiteral("Automatisch (System)"));

        qputenv("LANGUAGE", "en");
        m_state->setLanguage(AppLanguage::en);
    }

    // The restore button looks disabled when it is: its label is drawn in a clearly fainter red.
    void restoreLooksDisabled()
    {
        m_state->setLanguage(AppLanguage::en);
        SettingsWindowHarness settings(m_state.get());
        settings.window()->adjustSize();
        auto *restore = settings.find<QPushButton>(QStringLiteral("restoreOrder"));
        QVERIFY(restore);
        m_state->saveSnapshot();
        QVERIFY(!restore->isEnabled());
        const QImage disabled = restore->grab().toImage();
        QVERIFY(disabled.save(m_out.filePath(QStringLiteral("restore-disabled.png"))));

        // A saved order that differs from the present one.
        const QList<AppItem> items = m_state->currentItems();
        AppItem extra;
        extra.name = QStringLiteral("Mail");
        extra.appPath = QStringLiteral("https://mail.example/");
        extra.isURL = true;
        m_state->setCurrentItems(items + QList<AppItem>{extra});
        m_state->saveSnapshot();
        m_state->setCurrentItems(QList<AppItem>{extra} + items);
        QVERIFY(restore->isEnabled());
        const QImage enabled = restore->grab().toImage();
        QVERIFY(enabled.save(m_out.filePath(QStringLiteral("restore-enabled.png"))));
        m_state->setCurrentItems(items + QList<AppItem>{extra});
        m_state->saveSnapshot();

        // The reddest pixel of each: the label's ink.
        auto strongestRed = [](const QImage &image) {
            int best = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    best = std::max(best, qRed(p) - (qGreen(p) + qBlue(p)) / 2);
                }
            return best;
        };
        const int on = strongestRed(enabled), off = strongestRed(disabled);
        QVERIFY2(on - off > 60, qPrintable(QStringLiteral("enabled %1, disabled %2").arg(on).arg(off)));
    }

    void everyLanguage_data()
    {
        QTest::addColumn<int>("language");
        for (const AppLanguage language : AppLanguage::interfaceLanguages())
            QTest::newRow(qPrintable(language.rawValue())) << int(language.value());
    }

    void everyLanguage()
    {
        QFETCH(int, language);
        m_state->setLanguage(AppLanguage::Value(language));
        // The warning line shown too, as the longest the window gets.
        m_state->setHotkeyInUse(true);
        SettingsWindowHarness settings(m_state.get());
        settings.window()->adjustSize();
        SettingsView *view = settings.view();
        QCOMPARE(view->width(), 440);
        QVERIFY2(view->height() >= 200 && view->height() < 700, qPrintable(QString::number(view->height())));

        const QImage picture = view->grab().toImage();
        QVERIFY(picture.save(m_out.filePath(QStringLiteral("settings-%1.png").arg(AppLanguage(AppLanguage::Value(language)).rawValue()))));

        QStringList clipped;
        const auto widgets = view->findChildren<QWidget *>();
        for (const QWidget *w : widgets) {
            if (!w->isVisible())
                continue;
            const bool text = qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
                || (qobject_cast<const QLabel *>(w) && !static_cast<const QLabel *>(w)->wordWrap()
                    && !static_cast<const QLabel *>(w)->text().isEmpty());
            if (text && w->width() < w->sizeHint().width())
                clipped << QStringLiteral("%1 \"%2\" %3 < %4")
                               .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                               .arg(w->width())
                               .arg(w->sizeHint().width());
        }
        // Wrapping texts get all the lines they need.
        for (const QLabel *label : view->findChildren<QLabel *>()) {
            if (label->isVisible() && label->wordWrap() && label->height() < label->heightForWidth(label->width()))
                clipped << QStringLiteral("QLabel \"%1\" %2 high < %3")
                               .arg(label->text())
                               .arg(label->height())
                               .arg(label->heightForWidth(label->width()));
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));

        // In English and German the checkbox texts fit on one line; longer ones wrap beside the
        // right column.
        const bool oneLine = language == AppLanguage::en || language == AppLanguage::de;
        for (const PreferenceCheckBox *row : view->findChildren<PreferenceCheckBox *>()) {
            if (!oneLine)
                break;
            const QLabel *text = row->textLabel();
            QVERIFY2(text->height() < 2 * text->fontMetrics().lineSpacing(),
                     qPrintable(text->text() + QStringLiteral(" is %1 high").arg(text->height())));
        }

        m_state->setHotkeyInUse(false);
    }
};

QTEST_MAIN(TestSettingsPictures)
#include "tst_settings_pictures.moc"
