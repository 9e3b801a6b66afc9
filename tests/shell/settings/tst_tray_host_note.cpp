#include "l10n/L10n.h"
#include "platform/session/TrayHostWatch.h"
#include "shell/settings/TrayHostNote.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

// The settings window's note for desktops without a tray: shown only while no tray host is
// there, following one that comes and goes, in every interface language.
class TestTrayHostNote : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shownOnlyWithoutATrayHost()
    {
        // No bus and no X display: nothing could show a tray icon.
        TrayHostWatch watch(QDBusConnection(QStringLiteral("none")), nullptr);
        QVERIFY(!watch.available());
        QWidget window;
        auto *note = new TrayHostNote(&watch, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), TrayHostNote::message());
        // The tray menu's entries that no desktop entry action offers are buttons here.
        for (const char *name : {"trayNoteAbout", "trayNoteUpdates", "trayNoteFeedback", "trayNoteQuit"})
            QVERIFY2(note->findChild<QPushButton *>(QLatin1String(name)), name);

        Q_EMIT watch.availableChanged(true);
        QVERIFY(!note->isVisible());
        Q_EMIT watch.availableChanged(false);
        QVERIFY(note->isVisible());
    }

    void saidInEveryLanguage()
    {
        QSet<QString> texts;
        for (AppLanguage language : {AppLanguage::en, AppLanguage::it, AppLanguage::es, AppLanguage::fr,
                                     AppLanguage::de, AppLanguage::zh, AppLanguage::ja}) {
            L::setLanguage(language);
            const QString text = TrayHostNote::message();
            QVERIFY(!text.isEmpty());
            // Names Wrenhollow and the entries it points to in that language.
            QVERIFY2(text.contains(QLatin1String("Wrenhollow")), qPrintable(text));
            QVERIFY2(text.contains(L::quit()) && text.contains(L::settings()), qPrintable(text));
            texts.insert(text);
        }
        L::setLanguage(AppLanguage::system);
        QCOMPARE(texts.size(), 7);
    }
};

QTEST_MAIN(TestTrayHostNote)
#include "tst_tray_host_note.moc"
