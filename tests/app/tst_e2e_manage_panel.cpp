#include "support/MirroredLauncher.h"
#include "support/ProgramUnderTest.h"
#include "support/ScreenSteps.h"

#include "l10n/L10n.h"
#include "model/AppState.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

// The manage panel in the running program: the ring's pencil opens it, Escape leaves the
// launcher open while it is there, and a link typed into its form lands in lists.json.
//
// Where to click is read from the same views built here off screen with the same lists, font
// and scale: the launcher panel is exactly the ring view, so a point of the view is the same
// point of the panel window.
class TestE2eManagePanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramUnderTest> program;
    QTemporaryDir mirrorDir;
    QByteArray listsJson;

    QString home(const QString &rel) const { return program->home(rel); }

    void write(const QString &path, const QByteArray &bytes) { QVERIFY(ProgramUnderTest::writeFile(path, bytes)); }

    static QJsonObject link(const QString &name, const QString &address)
    {
        return {{"id", newID()}, {"name", name},
                {"appPath", address}, {"bundleIdentifier", ""}, {"isFolder", false}, {"isURL", true},
                {"isSubList", false}};
    }

    QJsonArray storedItems() const
    {
        QFile f(program->homePath() + "/data/Wrenhollow/lists.json");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).array().at(0).toObject().value("items").toArray();
    }

    static void click(QPoint p) { QVERIFY(ProgramUnderTest::click(p)); }

private Q_SLOTS:
    void initTestCase()
    {
        // The mirror reads preferences too: keep them away from the user's own.
        qputenv("XDG_CONFIG_HOME", mirrorDir.filePath("config").toLocal8Bit());
        L::setLanguage(AppLanguage::en);
    }

    void init()
    {
        program = std::make_unique<ProgramUnderTest>();
        QVERIFY(program->isValid());
        write(home("config/Wrenhollow/Wrenhollow.conf"),
              "[General]\nlanguageStepShown=true\nappLanguage=en\nlauncherScale=1\n");
        const QJsonArray items{link("Example", "https://example.org"), link("Docs", "https://docs.example.org")};
        const QJsonArray lists{QJsonObject{{"id", newID()},
                                           {"name", "Test"}, {"theme", "blue"}, {"items", items},
                                           {"snapshot", QJsonArray{}}}};
        listsJson = QJsonDocument(lists).toJson();
        write(home("data/Wrenhollow/lists.json"), listsJson);
        QVERIFY(program->start());
        QVERIFY(program->showLauncher());
    }
    void cleanup() { program.reset(); }

    void addLinkFromThePanel()
    {
        // The mirror: the same lists, the same ring, the same panel.
        MirroredLauncher mirror(home("data/Wrenhollow/lists.json"));
        QVERIFY(mirror.isValid());

        // The pencil opens the panel; while it is open Escape keeps the launcher.
        QVERIFY(mirror.openManagePanelIn(*program));
        QVERIFY(ProgramUnderTest::xdotool({"key", "Escape"}));
        QCOMPARE(program->traceUntil("wrenhollow.panel: kept open (escape)").filter(QRegularExpression("wrenhollow.(panel|manage):")),
                 QStringList{"wrenhollow.panel: kept open (escape)"});
        QVERIFY(!ProgramUnderTest::visiblePanel().isEmpty());

        // The Link button opens the form; type the address and the name, then Add.
        auto part = [&mirror](const char *name) { return mirror.managePart(name); };
        click(mirror.onScreen(part("addLink")));
        QTest::mouseClick(part("addLink"), Qt::LeftButton, {}, part("addLink")->rect().center());
        QTRY_VERIFY(part("urlField") && part("urlField")->isVisible() && !part("formBox")->graphicsEffect());
        QVERIFY(program->waitForTrace("wrenhollow.manage: form shown"));
        click(mirror.onScreen(part("urlField")));
        QVERIFY(ProgramUnderTest::xdotool({"type", "--delay", "20", "wiki.example.org"}));
        click(mirror.onScreen(part("nameField")));
        QVERIFY(ProgramUnderTest::xdotool({"type", "--delay", "20", "Wiki"}));
        ProgramUnderTest::screenshot(QDir::temp().filePath("e2e-manage-link-form.png"));
        click(mirror.onScreen(part("formAddButton")));

        auto added = [this] {
            for (const QJsonValue &v : storedItems())
                if (v.toObject().value("appPath").toString() == QLatin1String("https://wiki.example.org"))
                    return v.toObject();
            return QJsonObject();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!added().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QCOMPARE(added().value("name").toString(), QStringLiteral("Wiki"));
        QCOMPARE(added().value("isURL").toBool(), true);
        QCOMPARE(storedItems().size(), 3);

        // Closing the panel gives the suspension back: Escape now hides the launcher. The
        // mirror adds the same link first, so its panel shrinks and re-centres as the real one.
        static_cast<QLineEdit *>(part("urlField"))->setText(QStringLiteral("wiki.example.org"));
        QTest::mouseClick(part("formAddButton"), Qt::LeftButton, {}, part("formAddButton")->rect().center());
        QTRY_VERIFY(!part("formBox")->isVisible());
        QCOMPARE(mirror.state()->currentItems().size(), 3);
        click(mirror.onScreen(part("closeButton")));
        QCOMPARE(ProgramUnderTest::showHideSteps(program->traceUntil("wrenhollow.manage: hidden")), QStringList());
        QVERIFY(!ProgramUnderTest::visiblePanel().isEmpty());
        QVERIFY(ProgramUnderTest::xdotool({"key", "Escape"}));
        QVERIFY(program->waitForTrace("wrenhollow.panel: hidden"));
        QVERIFY(ProgramUnderTest::visiblePanel().isEmpty());
    }
};

QTEST_MAIN(TestE2eManagePanel)
#include "tst_e2e_manage_panel.moc"
