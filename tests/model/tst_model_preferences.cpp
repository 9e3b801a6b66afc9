/*
 * Checks how stored preferences turn into typed choices, defaults and a usable launcher scale, and
 * that the key names and value formats in the settings file stay fixed. initTestCase points the
 * configuration folder at a temporary one before the other tests touch Preferences. The file tests
 * write raw text and reopen Preferences, while the table tests go through store(). Stored values
 * outlive a row, so a row for a missing value has to remove the key itself.
 */
#include "model/HotCornerPosition.h"
#include "model/LauncherAppearance.h"
#include "model/LauncherPalette.h"
#include "model/LauncherScale.h"
#include "model/LauncherShortcut.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QtTest>

#include <functional>

namespace {
// Hides the key's type, so that keys of different types fit in one table. The lambda holds a copy
// of the key and reads only when called, so the same reader serves both files that
// earlierFilesReadTheSame writes.
template <typename T>
std::function<QVariant()> reader(const PreferenceKey<T> &key)
{
    return [key] { return QVariant::fromValue(Preferences::get(key)); };
}

// Each preference as a settings file of an earlier version holds it: the line, what it reads
// as, and what a file without it reads as.
struct FileLine
{
    // Goes into the file unchanged and also serves as the failure message, so a failed check names
    // its preference.
    const char *line;
    std::function<QVariant()> read;
    QVariant stored;
    QVariant missing;
};

QList<FileLine> earlierFileLines()
{
    using namespace PreferenceKeys;
    // launcherScale needs its namespace spelled out because a free function of the same name
    // exists, and the using directive would make the bare name ambiguous. In the launcherApps
    // entry the file holds a quoted value with escaped inner quotes, which must read back as the
    // plain JSON bytes [{"name":"P"}].
    return {
        {"showInMenuBar=false", reader(showInMenuBar), false, true},
        {"hideDockIcon=false", reader(hideDockIcon), false, true},
        {"openAtLogin=true", reader(openAtLogin), true, false},
        {"launcherShortcut=ctrlOptSpace", reader(launcherShortcut), "ctrlOptSpace", "optZ"},
        {"hotCornerEnabled=false", reader(hotCornerEnabled), false, true},
        {"hotCornerPosition=bottomLeft", reader(hotCornerPosition), "bottomLeft", "topRight"},
        {"launcherAppearance=dark", reader(launcherAppearance), "dark", "auto"},
        {"launcherScale=1.25", reader(PreferenceKeys::launcherScale), 1.25, 1.0},
        {"launcherSoundsEnabled=false", reader(launcherSoundsEnabled), false, true},
        {"activeListIndex=3", reader(activeListIndex), qint64(3), qint64(0)},
        {"appLanguage=it", reader(appLanguage), "it", ""},
        {"AppleLanguages=it", reader(appleLanguages), QStringList{"it"}, QStringList{}},
        {"languageStepShown=true", reader(languageStepShown), true, false},
        {"showLanguageStep=true", reader(showLanguageStep), true, false},
        {"updateAutomaticChecks=false", reader(updateAutomaticChecks), false, true},
        {"updateAutomaticInstall=true", reader(updateAutomaticInstall), true, false},
        {"updateCheckInterval=3600", reader(updateCheckInterval), qint64(3600), qint64(86400)},
        {"updateLastCheck=1700000000", reader(updateLastCheck), qint64(1700000000), qint64(0)},
        {"feedbackAddress=help@example.net", reader(feedbackAddress), "help@example.net", ""},
        {"faviconServiceHost=icons.example.net", reader(faviconServiceHost), "icons.example.net", "www.google.com"},
        {"launcherApps=\"[{\\\"name\\\":\\\"P\\\"}]\"", reader(legacyLauncherApps),
         QByteArray(R"([{"name":"P"}])"), QByteArray()},
    };
}

// Replaces the whole file, so keys set by an earlier test do not survive into the next one.
void writeSettingsFile(const QByteArray &text)
{
    QFile file(Preferences::filePath());
    // The folder for the settings file may not exist yet, and opening a file for writing does not
    // create it.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(text) == text.size());
    // Closing flushes the text to disk before Preferences reads the file again; the other way
    // round it could read an empty or partial file.
    file.close();
    Preferences::reopen();
}
} // namespace

// Stored choices, the accent colour and the effective launcher scale, read through the
// real settings file in a private config folder.
class TestModelPreferences : public QObject
{
    Q_OBJECT
    QTemporaryDir m_config;

    // Writes the value as it would sit in the settings file; a null variant removes the key.
    static void store(const QString &key, const QVariant &value)
    {
        // An empty string is not a null variant, so QVariant("") is stored as an empty value while
        // QVariant() removes the key. The "corner empty" and "corner missing" rows rely on that
        // difference.
        if (value.isNull())
            Preferences::remove(key);
        else
            Preferences::setValue(key, value);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // Has to happen before the first use of Preferences, or the settings would be looked up in
        // the real configuration folder of whoever runs the tests.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }

    // The names and value formats of the settings files already written.
    void earlierFilesReadTheSame()
    {
        const QList<FileLine> lines = earlierFileLines();
        // The keys carry no group of their own, so they all sit under the General section.
        QByteArray text = "[General]\n";
        for (const FileLine &l : lines)
            text += QByteArray(l.line) + '\n';
        writeSettingsFile(text);
        for (const FileLine &l : lines)
            QVERIFY2(l.read() == l.stored, l.line);

        // A file with only the section header must give every default. A value still remembered
        // from the first pass would fail here.
        writeSettingsFile("[General]\n");
        for (const FileLine &l : lines)
            QVERIFY2(l.read() == l.missing, l.line);
    }

    // Each written value is the line an earlier version wrote, so an earlier version reads it too.
    void writesAsEarlierVersions()
    {
        // Starts from an empty file, so the lines found below can only come from the calls that
        // follow.
        writeSettingsFile("[General]\n");
        Preferences::set(PreferenceKeys::showInMenuBar, false);
        Preferences::set(PreferenceKeys::openAtLogin, true);
        Preferences::set(PreferenceKeys::launcherScale, 1.25);
        Preferences::set(PreferenceKeys::activeListIndex, 3);
        Preferences::set(PreferenceKeys::launcherShortcut, "ctrlOptSpace");
        Preferences::set(PreferenceKeys::appleLanguages, QStringList{"it"});
        // The file is read straight after the last set with no flush in between, so the values
        // must already have reached the disk by then.
        QFile file(Preferences::filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Whole lines are compared, so quotes around a word, a scale written as 1.250 or a list
        // with extra punctuation would each fail.
        const QList<QByteArray> written = file.readAll().split('\n');
        for (const char *line : {"showInMenuBar=false", "openAtLogin=true", "launcherScale=1.25", "activeListIndex=3",
                                 "launcherShortcut=ctrlOptSpace", "AppleLanguages=it"})
            QVERIFY2(written.contains(line), line);
        // Leaves no stored values behind for the tests that follow.
        writeSettingsFile("[General]\n");
    }

    void storedChoices_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expected");
        const QVariant missing;
        // Stored text must match a known value exactly. Wrong case or a trailing space is neither
        // folded nor trimmed and gives the default, just like a missing key.
        QTest::newRow("corner missing") << "hotCornerPosition" << missing << "topRight";
        QTest::newRow("corner empty") << "hotCornerPosition" << QVariant("") << "topRight";
        QTest::newRow("corner wrong case") << "hotCornerPosition" << QVariant("TopRight") << "topRight";
        QTest::newRow("corner with space") << "hotCornerPosition" << QVariant("bottomLeft ") << "topRight";
        QTest::newRow("corner bottomLeft") << "hotCornerPosition" << QVariant("bottomLeft") << "bottomLeft";
        QTest::newRow("shortcut missing") << "launcherShortcut" << missing << "optZ";
        // "none" is a choice of its own and must not be mistaken for a missing value, which gives
        // optZ.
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
        // The key decides which type does the reading. Anything but the corner and the shortcut
        // goes to the appearance, so rows for another preference need a branch of their own.
        if (PreferenceKeys::hotCornerPosition.is(key))
            read = HotCornerPosition::current().rawValue();
        else if (PreferenceKeys::launcherShortcut.is(key))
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
        // Pins both spelling and order: four corners, five shortcuts, then three appearances. The
        // spellings are what the settings file holds, so changing one would turn a stored choice
        // into the default.
        QCOMPARE(raws, QStringList({"topRight", "topLeft", "bottomRight", "bottomLeft", "optZ", "ctrlOptZ",
                                    "shiftOptZ", "ctrlOptSpace", "none", "auto", "light", "dark"}));
        for (auto c : HotCornerPosition::allCases())
            QCOMPARE(HotCornerPosition::fromRawValue(c.rawValue()), c);
        for (auto c : LauncherShortcut::allCases())
            QCOMPARE(LauncherShortcut::fromRawValue(c.rawValue()), c);
        for (auto c : LauncherAppearance::allCases())
            QCOMPARE(LauncherAppearance::fromRawValue(c.rawValue()), c);
        // A known value followed by one more character is rejected, so matching is not by prefix.
        QVERIFY(!LauncherAppearance::fromRawValue(u"auto_"));
    }

    void cornerSides_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<bool>("isRight");
        QTest::addColumn<bool>("isTop");
        // The corner travels through the table as an int, and the test casts it back to the enum.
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
            // The palette's flag picks between two shades of the same theme: primary when true,
            // deep when false.
            QCOMPARE(LauncherPalette{true}.accent(t), t.primary());
            QCOMPARE(LauncherPalette{false}.accent(t), t.deep());
        }
        // A palette made without the flag gives the primary shade of blue, as one made with true
        // does.
        QCOMPARE(LauncherPalette{}.accent(ListTheme::blue), QColor::fromRgbF(0.38f, 0.62f, 1.0f));
    }

    void launcherScale_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("expected");
        QTest::newRow("missing") << QVariant() << 1.0;
        // Zero and negative values count as no choice and give 1.0, while a positive value that is
        // too small, such as 0.5, is raised to the lower limit of 0.8.
        QTest::newRow("0") << QVariant(0.0) << 1.0;
        QTest::newRow("-3") << QVariant(-3.0) << 1.0;
        QTest::newRow("0.5") << QVariant(0.5) << 0.8;
        QTest::newRow("0.8") << QVariant(0.8) << 0.8;
        QTest::newRow("1.25") << QVariant(1.25) << 1.25;
        QTest::newRow("1.4") << QVariant(1.4) << 1.4;
        QTest::newRow("2") << QVariant(2.0) << 1.4;
        // Text such as "nan" or "inf" converts to a double without an error, so a failed
        // conversion is not enough to catch it. NaN also compares false with both limits and could
        // slip through a plain clamp.
        QTest::newRow("text nan") << QVariant("nan") << 1.0;
        QTest::newRow("text inf") << QVariant("inf") << 1.0;
        QTest::newRow("text -inf") << QVariant("-inf") << 1.0;
        QTest::newRow("not a number") << QVariant("big") << 1.0;
    }
    void launcherScale()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, expected);
        store(PreferenceKeys::launcherScale.key(), stored);
        // The leading colons are needed because this test method has the same name as the free
        // function and hides it.
        QCOMPARE(::launcherScale(), expected);
    }

    // The one scale rule every view and the shell go through.
    void effectiveScale_data()
    {
        // Feeds the numbers straight to the rule, with no settings file or text conversion in
        // between, so a failure here points at the clamping itself.
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("scale");
        QTest::newRow("zero") << 0.0 << 1.0;
        QTest::newRow("negative") << -3.0 << 1.0;
        QTest::newRow("NaN") << qQNaN() << 1.0;
        QTest::newRow("infinite") << qInf() << 1.0;
        // Minus infinity gives 1.0 and not the lower limit: values that are not finite are
        // discarded before the range is applied.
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
