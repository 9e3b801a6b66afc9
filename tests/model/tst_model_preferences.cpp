#include "model/HotCornerPosition.h"
#include "model/LauncherAppearance.h"
#include "model/LauncherPalette.h"
#include "model/LauncherScale.h"
#include "model/LauncherShortcut.h"
#include "preferences/Preferences.h"

#include <QtTest>

// Stored choices, the accent colour and the effective launcher scale, read through the
// real settings file in a private config folder.
class TestModelPreferences : public QObject
{
    Q_OBJECT
    QTemporaryDir m_config;

    // Writes the value as it would sit in the settings file; a null variant removes the key.
    static void store(const QString &key, const QVariant &value)
    {
        if (value.isNull())
            Preferences::remove(key);
        else
            Preferences::setValue(key, value);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }

    void storedChoices_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        const QVariant missing;
        QTest::newRow("corner missing") << "hotCornerPosition" << missing << "topRight";
        QTest::newRow("corner empty") << "hotCornerPosition" << QVariant("") << "topRight";
        QTest::newRow("corner wrong case") << "hotCornerPosition" << QVariant("TopRight") << "topRight";
        QTest::newRow("corner with space") << "hotCornerPosition" << QVariant("bottomLeft ") << "topRight";
        QTest::newRow("corner bottomLeft") << "hotCornerPosition" << QVariant("bottomLeft") << "bottomLeft";
        QTest::newRow("shortcut missing") << "launcherShortcut" << missing << "optZ";
        QTest::newRow("shortcut none") << "launcherShortcut" << QVariant("none") << "none";
        QTest::newRow("shortcut ctrlOptSpace") << "launcherShortcut" << QVariant("ctrlOptSpace") << "ctrlOptSpace";
        QTest::newRow("shortcut unknown") << "launcherShortcut" << QVariant("cmdZ") << "optZ";
        QTest::newRow("appearance missing") << "launcherAppearance" << missing << "auto";
        QTest::newRow("appearance Dark") << "launcherAppearance" << QVariant("Dark") << "auto";
        QTest::newRow("appearance dark") << "launcherAppearance" << QVariant("dark") << "dark";
        QTest::newRow("appearance light") << "launcherAppearance" << QVariant("light") << "light";
    }
    void storedChoices()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QString, expected);
        store(key, stored);
        QString read;
        if (key == HotCornerPosition::key)
            read = HotCornerPosition::current().rawValue();
        else if (key == LauncherShortcut::key)
            read = LauncherShortcut::current().rawValue();
        else
            read = LauncherAppearance::stored().rawValue();
        QCOMPARE(read, expected);
    }

    void rawValuesRoundTrip()
    {
        QStringList raws;
        for (auto c : HotCornerPosition::allCases())
            raws << c.rawValue();
        for (auto c : LauncherShortcut::allCases())
            raws << c.rawValue();
        for (auto c : LauncherAppearance::allCases())
            raws << c.rawValue();
        QCOMPARE(raws, QStringList({"topRight", "topLeft", "bottomRight", "bottomLeft", "optZ", "ctrlOptZ",
                                    "shiftOptZ", "ctrlOptSpace", "none", "auto", "light", "dark"}));
        for (auto c : HotCornerPosition::allCases())
            QCOMPARE(HotCornerPosition::fromRawValue(c.rawValue()), c);
        for (auto c : LauncherShortcut::allCases())
            QCOMPARE(LauncherShortcut::fromRawValue(c.rawValue()), c);
        for (auto c : LauncherAppearance::allCases())
            QCOMPARE(LauncherAppearance::fromRawValue(c.rawValue()), c);
        QVERIFY(!LauncherAppearance::fromRawValue(u"auto_"));
    }

    void cornerSides_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<bool>("isRight");
        QTest::addColumn<bool>("isTop");
        QTest::newRow("topRight") << int(HotCornerPosition::topRight) << true << true;
        QTest::newRow("topLeft") << int(HotCornerPosition::topLeft) << false << true;
        QTest::newRow("bottomRight") << int(HotCornerPosition::bottomRight) << true << false;
        QTest::newRow("bottomLeft") << int(HotCornerPosition::bottomLeft) << false << false;
    }
    void cornerSides()
    {
        QFETCH(int, corner);
        QFETCH(bool, isRight);
        QFETCH(bool, isTop);
        const HotCornerPosition p(static_cast<HotCornerPosition::Value>(corner));
        QCOMPARE(p.isRight(), isRight);
        QCOMPARE(p.isTop(), isTop);
    }

    void accent()
    {
        for (ListTheme t : ListTheme::allCases()) {
            QCOMPARE(LauncherPalette{true}.accent(t), t.primary());
            QCOMPARE(LauncherPalette{false}.accent(t), t.deep());
        }
        QCOMPARE(LauncherPalette{}.accent(ListTheme::blue), QColor::fromRgbF(0.38f, 0.62f, 1.0f));
    }

    void launcherScale_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("expected");
        QTest::newRow("missing") << QVariant() << 1.0;
        QTest::newRow("0") << QVariant(0.0) << 1.0;
        QTest::newRow("-3") << QVariant(-3.0) << 1.0;
        QTest::newRow("0.5") << QVariant(0.5) << 0.8;
        QTest::newRow("0.8") << QVariant(0.8) << 0.8;
        QTest::newRow("1.25") << QVariant(1.25) << 1.25;
        QTest::newRow("1.4") << QVariant(1.4) << 1.4;
        QTest::newRow("2") << QVariant(2.0) << 1.4;
        QTest::newRow("text nan") << QVariant("nan") << 1.0;
        QTest::newRow("text inf") << QVariant("inf") << 1.0;
        QTest::newRow("text -inf") << QVariant("-inf") << 1.0;
        QTest::newRow("not a number") << QVariant("big") << 1.0;
    }
    void launcherScale()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, expected);
        store(launcherScaleKey, stored);
        QCOMPARE(::launcherScale(), expected);
    }

    // The one scale rule every view and the shell go through.
    void effectiveScale_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("scale");
        QTest::newRow("zero") << 0.0 << 1.0;
        QTest::newRow("negative") << -3.0 << 1.0;
        QTest::newRow("NaN") << qQNaN() << 1.0;
        QTest::newRow("infinite") << qInf() << 1.0;
        QTest::newRow("minus infinite") << -qInf() << 1.0;
        QTest::newRow("below the range") << 0.5 << 0.8;
        QTest::newRow("above the range") << 2.0 << 1.4;
        QTest::newRow("inside") << 1.15 << 1.15;
        QTest::newRow("inside, near the top") << 1.05 << 1.05;
    }

    void effectiveScale()
    {
        QFETCH(double, stored);
        QFETCH(double, scale);
        QCOMPARE(effectiveLauncherScale(stored), scale);
    }
};

QTEST_GUILESS_MAIN(TestModelPreferences)
#include "tst_model_preferences.moc"
