/*
 * Puts something unusable where the settings file belongs, lets Preferences meet it, and checks
 * the alert that SettingsFileAlerts raises. Alerts come up from the event loop, so a timer that
 * runs for the whole test case looks for a visible message box, records its texts in m_shown and
 * accepts it. Tests therefore wait on m_shown and never handle a box themselves. init() gives
 * every test an empty settings folder and an empty record, and cleanup() puts the language back.
 */
#include "support/ScratchHome.h"
#include "shell/dialogs/SettingsFileAlerts.h"
#include "l10n/L10n.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

// What the user is told about a settings file that cannot be used: one alert, in the chosen
// language, naming the place.
class TestSettingsFileAlerts : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

    // Has to be the path Preferences uses under the scratch home, because the tests plant their
    // link or pipe exactly here.
    QString settingsFile() const { return m_home.filePath(QStringLiteral("config/Wrenhollow/Wrenhollow.conf")); }

    // The texts are copied out because the box has been answered by the time they are compared.
    struct Shown
    {
        QString name, text, informative;
    };
    // Every alert that comes up, each answered with OK.
    QList<Shown> m_shown;
    // Polls all the time instead of waiting for one alert, so a second, unwanted one is counted
    // too and does not block the run.
    QTimer m_answer;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        useAsHome(m_home);
        m_answer.setInterval(10);
        connect(&m_answer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Recorded before accept(), while the box is still up.
            m_shown.append({box->objectName(), box->text(),
                            box->informativeText()});
            box->accept();
        });
        m_answer.start();
    }

    void init()
    {
        // Clears away the link or pipe that the row before left behind, which would make the next
        // link() or mkfifo() fail.
        QDir(m_home.filePath(QStringLiteral("config"))).removeRecursively();
        // The folder itself must exist again, since neither a link nor a pipe can be made without
        // its parent.
        QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).absolutePath()));
        m_shown.clear();
    }

    void cleanup() { L::setLanguage(AppLanguage::system); }

    // %1 in a message stands for the place, which is known only once the test has run. A dangling
    // link stays where it is and is named by the settings path; a pipe is moved aside and named by
    // its new path.
    void toldOnceInTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("inPlace");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("dangling link, English")
            << "dangling link" << int(AppLanguage::en) << "SettingsNotSavedAlert" << "Wrenhollow can’t save your settings"
            << "Changes to the settings last only until you quit. (%1 is not a regular file or a link to one, so "
               "nothing is written there)";
        QTest::newRow("dangling link, Japanese")
            << "dangling link" << int(AppLanguage::ja) << "SettingsNotSavedAlert" << "Wrenhollow は設定を保存できません"
            << "設定の変更は終了するまでしか保持されません。（%1 は通常のファイルでも通常のファイルへのリンクでもないため、何も書き込みません）";
        QTest::newRow("pipe, German")
            << "pipe" << int(AppLanguage::de) << "SettingsSetAsideAlert" << "Wrenhollow kann deine Einstellungen nicht lesen"
            << "Stattdessen werden die Standardeinstellungen verwendet. Deine Einstellungsdatei wurde unverändert "
               "aufbewahrt als %1";
    }
    void toldOnceInTheChosenLanguage()
    {
        QFETCH(QString, inPlace);
        QFETCH(int, language);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // mkfifo takes the path as bytes in the file system's encoding, not as a QString.
        const QByteArray native = QFile::encodeName(settingsFile());
        if (inPlace == "pipe")
            QVERIFY(::mkfifo(native.constData(), 0600) == 0);
        else
            QVERIFY(QFile::link(m_home.filePath("nowhere"), settingsFile()));
        // Announced before reopen(), which is where the warning comes. QTest fails the test if an
        // expected message never arrives, so this also checks that the warning is logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[Wrenhollow\\] "));
        Preferences::reopen();
        L::setLanguage(AppLanguage::Value(language));

        QObject context;
        SettingsFileAlerts::follow(&context);
        QVERIFY(m_shown.isEmpty()); // after the current work
        QTRY_COMPARE(m_shown.size(), 1);
        // The name of the file set aside varies, so it is found by pattern. QDir::System is needed
        // because a pipe is not listed as an ordinary file. With no match, value(0) is an empty
        // QFileInfo and the check below fails on the empty path.
        const QString place = inPlace == "pipe"
                                  ? QDir(QFileInfo(settingsFile()).absolutePath())
                                        .entryInfoList({"Wrenhollow-corrupt-*.conf"}, QDir::System)
                                        .value(0)
                                        .filePath()
                                  : settingsFile();
        QVERIFY(!place.isEmpty());
        QCOMPARE(m_shown[0].name, name);
        QCOMPARE(m_shown[0].text, title);
        QCOMPARE(m_shown[0].informative, message.arg(place));

        // Later writes say nothing more.
        Preferences::set(PreferenceKeys::launcherShortcut, "none");
        // Differs from the value just written, so this is a second real change.
        Preferences::set(PreferenceKeys::launcherShortcut, "optZ");
        // A fixed time on purpose: it checks that nothing more is shown.
        QTest::qWait(50);
        QCOMPARE(m_shown.size(), 1);
    }

    // A file that turns into a link to elsewhere while the program runs is reported when a
    // write first finds it.
    void toldWhenAWriteFindsItLater()
    {
        // init() has left the folder empty, so nothing is wrong yet when the alerts begin to
        // follow.
        Preferences::reopen();
        QObject context;
        SettingsFileAlerts::follow(&context);
        Preferences::set(PreferenceKeys::launcherShortcut, "none");
        // A fixed time on purpose: it checks that nothing is shown.
        QTest::qWait(50);
        QVERIFY(m_shown.isEmpty());

        // Also shows that the write above created the file, since removing a missing one fails.
        QVERIFY(QFile::remove(settingsFile()));
        QVERIFY(QFile::link(m_home.filePath("nowhere"), settingsFile()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not lead to a regular file"));
        // The first write after the swap meets the link and the second meets it again, yet one
        // alert is expected for both.
        Preferences::set(PreferenceKeys::launcherShortcut, "optZ");
        Preferences::set(PreferenceKeys::launcherShortcut, "none");
        QTRY_COMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].name, "SettingsNotSavedAlert");
        // A fixed time on purpose: it checks that nothing more is shown.
        QTest::qWait(50);
        QCOMPARE(m_shown.size(), 1);
        // The link's target must not have come into being, which it would have if a write had
        // followed the link.
        QVERIFY(!QFileInfo::exists(m_home.filePath("nowhere")));
    }
};

QTEST_MAIN(TestSettingsFileAlerts)
#include "tst_settings_file_alerts.moc"
