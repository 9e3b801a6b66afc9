/*
 * Checks the small values that items and lists are built from: what kind of thing a path is, when
 * two items are equal, theme and tint colours, and how loose text becomes a colour or a web
 * address. The parsing tests feed in untidy input and state the exact result, including for text
 * that makes no sense. The tests are independent except for the interface language, which is
 * global and is set back to English after use.
 */
#include "l10n/L10n.h"
#include "model/AppItem.h"
#include "model/AppList.h"
#include "model/ColorFromHex.h"
#include "model/FolderTintPreset.h"
#include "model/ListTheme.h"
#include "model/NotificationNames.h"
#include "model/WebURL.h"

#include <QtTest>

// The shared values: item kinds and equality, themes, tints, hex colours, web addresses.
class TestModelValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void itemKinds_data()
    {
        QTest::addColumn<QString>("appPath");
        QTest::addColumn<bool>("isFolder");
        QTest::addColumn<bool>("isApplication");
        QTest::newRow("desktop entry") << "/usr/share/applications/org.gnome.Nautilus.desktop" << false << true;
        QTest::newRow("macOS bundle") << "/Applications/Safari.app" << false << true;
        // The extension is compared with its case, so .APP and .DESKTOP count as plain files.
        QTest::newRow("upper-case extension") << "/x/Safari.APP" << false << false;
        QTest::newRow("upper-case desktop") << "/x/a.DESKTOP" << false << false;
        QTest::newRow("plain file") << "/home/u/notes.txt" << false << false;
        QTest::newRow("app inside the name") << "/x/my.app.txt" << false << false;
        // The folder flag wins over the extension, so a folder called Tools.app is not taken for
        // an application.
        QTest::newRow("folder named like an app") << "/home/u/Tools.app" << true << false;
    }
    void itemKinds()
    {
        QFETCH(QString, appPath);
        QFETCH(bool, isFolder);
        QFETCH(bool, isApplication);
        AppItem item;
        item.appPath = appPath;
        item.isFolder = isFolder;
        QCOMPARE(item.isApplication(), isApplication);
        // Ties the kinds together: an item that is neither a folder nor an application must be a
        // file, and it cannot be two of them at once.
        QCOMPARE(item.isFile(), !isApplication && !isFolder);
    }

    void itemEqualityCoversEveryField()
    {
        AppItem a;
        a.name = QStringLiteral("Group");
        a.isSubList = true;
        // Starts from a group whose member list is present but empty. Each step below copies it
        // again and changes one thing, so a failure points to a single field.
        a.subItems = QList<AppItem>{};
        AppItem b = a;
        QCOMPARE(a, b);
        b.subItems.reset();
        QVERIFY(a != b); // empty member list is not the same as none
        b = a;
        b.folderTint = QStringLiteral("#3B82F6");
        QVERIFY(a != b);
        b = a;
        b.bookmarkData = QByteArray();
        QVERIFY(a != b); // empty bookmark is not the same as none
        b = a;
        AppItem member;
        b.subItems->append(member);
        QVERIFY(a != b);
        // Appends the very same member, id included. Two separately made items would not do, since
        // each new item gets its own id.
        a.subItems->append(member);
        QCOMPARE(a, b);
        QVERIFY(AppItem().id != AppItem().id);
    }

    void themes()
    {
        QStringList raws;
        for (ListTheme t : ListTheme::allCases())
            raws << t.rawValue();
        // Pins the order and the spelling of the theme names.
        QCOMPARE(raws, QStringList({"blue", "purple", "green", "orange", "red", "teal", "silver"}));
        for (ListTheme t : ListTheme::allCases())
            QCOMPARE(ListTheme::fromRawValue(t.rawValue()), t);
        // Reading a theme name back is exact: an unknown name, a capital letter or a leading space
        // gives no theme, not a default.
        QVERIFY(!ListTheme::fromRawValue(u"pink"));
        QVERIFY(!ListTheme::fromRawValue(u"Blue"));
        QVERIFY(!ListTheme::fromRawValue(u" blue"));
        QCOMPARE(AppList().theme, ListTheme::blue);
        QCOMPARE(ListTheme(ListTheme::teal).englishName(), QStringLiteral("Teal"));
    }

    void themeDisplayNameFollowsTheLanguage()
    {
        const ListTheme teal = ListTheme::teal;
        L::setLanguage(AppLanguage::en);
        QCOMPARE(teal.displayName(), QStringLiteral("Teal"));
        L::setLanguage(AppLanguage::de);
        // The English name is the key for the translation. The next check makes sure that German
        // has a word of its own here, as falling back to the English text would satisfy this line.
        QCOMPARE(teal.displayName(), L::colorName(QStringLiteral("Teal")));
        QVERIFY(teal.displayName() != QStringLiteral("Teal"));
        // The language is shared by the whole process, so it is put back for the tests that come
        // later.
        L::setLanguage(AppLanguage::en);
    }

    void themeColours_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<QList<double>>("primary");
        QTest::addColumn<QList<double>>("holeOuter");
        QTest::newRow("blue") << int(ListTheme::blue) << QList<double>{0.38, 0.62, 1.0} << QList<double>{0.10, 0.22, 0.55};
        QTest::newRow("silver") << int(ListTheme::silver) << QList<double>{0.80, 0.83, 0.89} << QList<double>{0.26, 0.28, 0.34};
        QTest::newRow("orange") << int(ListTheme::orange) << QList<double>{1.0, 0.62, 0.22} << QList<double>{0.50, 0.20, 0.04};
    }
    void themeColours()
    {
        QFETCH(int, theme);
        QFETCH(QList<double>, primary);
        QFETCH(QList<double>, holeOuter);
        const ListTheme t(static_cast<ListTheme::Value>(theme));
        // QColor keeps each component as a 16-bit integer, in steps of about 0.000015, so 0.38
        // does not come back exactly. The tolerance of 0.0001 covers that rounding and still
        // catches a wrong digit. Full opacity is stored exactly and can be compared directly.
        auto near = [](const QColor &c, const QList<double> &rgb) {
            return qAbs(c.redF() - rgb[0]) < 1e-4 && qAbs(c.greenF() - rgb[1]) < 1e-4
                && qAbs(c.blueF() - rgb[2]) < 1e-4 && c.alphaF() == 1.0;
        };
        QVERIFY(near(t.primary(), primary));
        QVERIFY(near(t.holeOuter(), holeOuter));
    }

    void tintPresets()
    {
        const auto &presets = folderTintPresets();
        QCOMPARE(presets.size(), 9);
        QStringList names, hexes;
        QSet<QUuid> ids;
        for (const auto &p : presets) {
            names << p.name;
            hexes << p.hex;
            ids.insert(p.id);
            // Parsing a preset and printing it again must give the same text, so presets have to
            // be written as a number sign and six upper-case digits.
            QCOMPARE(::colorFromHex(p.hex).name(QColor::HexRgb).toUpper(), p.hex);
        }
        QCOMPARE(names, QStringList({"Blue", "Cyan", "Green", "Yellow", "Orange", "Red", "Pink", "Purple", "Grey"}));
        QCOMPARE(hexes.first(), QStringLiteral("#3B82F6"));
        // Index 3 is Yellow and index 8 is Grey, as in the list of names above, so reordering the
        // presets breaks these checks too. A saturation of 0 is what makes the last one grey.
        QCOMPARE(presets[3].hueRotation, -158.0);
        QCOMPARE(presets[3].saturation, 1.2);
        QCOMPARE(presets[8].saturation, 0.0);
        QCOMPARE(ids.size(), 9);
        QCOMPARE(&folderTintPresets(), &presets); // built once
    }

    void colorFromHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rgb");
        QTest::newRow("upper") << "#3B82F6" << "#3b82f6";
        QTest::newRow("lower") << "#3b82f6" << "#3b82f6";
        QTest::newRow("no number sign") << "3B82F6" << "#3b82f6";
        QTest::newRow("white space") << "  #3B82F6 \n" << "#3b82f6";
        QTest::newRow("0x prefix") << "0x3B82F6" << "#3b82f6";
        QTest::newRow("0X prefix") << "0X3B82F6" << "#3b82f6";
        // The digits are read as one number, so FFF is 0x000FFF: red 0, green 15, blue 255, and
        // not white.
        QTest::newRow("three digits is no short form") << "#FFF" << "#000fff";
        // Only the lowest 24 bits are used, so the leading FF drops out and 000080 remains.
        QTest::newRow("alpha pair: low six digits count") << "#FF000080" << "#000080";
        QTest::newRow("no hex digits") << "#zzzzzz" << "#000000";
        QTest::newRow("empty") << "" << "#000000";
        // Reading stops at G with the value 0x12, which lands in the blue component.
        QTest::newRow("stops at a non-hex character") << "#12G456" << "#000012";
        QTest::newRow("inner space stops reading") << "#12 3456" << "#000012";
        // Too large a number sticks at the highest value, whose low 24 bits are ffffff. Wrapping
        // round would have kept the last six digits and given ef0123.
        QTest::newRow("more digits than 64 bits saturate") << "#123456789ABCDEF0123" << "#ffffff";
        QTest::newRow("punctuation around") << "(#3B82F6);" << "#3b82f6";
    }
    void colorFromHex()
    {
        QFETCH(QString, text);
        QFETCH(QString, rgb);
        // The leading colons reach the free function, which this method of the same name hides.
        const QColor c = ::colorFromHex(text);
        QCOMPARE(c.name(QColor::HexRgb), rgb);
        // The colour is opaque even when the text had eight digits.
        QCOMPARE(c.alpha(), 255);
    }

    void webURLNormalized_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare host") << "  example.com \n" << "https://example.com";
        QTest::newRow("https kept") << " https://example.com/a " << "https://example.com/a";
        QTest::newRow("any scheme") << "ftp://host/x" << "ftp://host/x";
        // The three characters count wherever they stand, so this text is left alone although it
        // is no address.
        QTest::newRow(":// anywhere") << "go to ://here" << "go to ://here";
        QTest::newRow("mailto") << "mailto:a@b.c" << "mailto:a@b.c";
        // The prefix is recognised in any case, but the text keeps the case it was typed in.
        QTest::newRow("MAILTO any case") << " MailTo:a@b.c " << "MailTo:a@b.c";
        QTest::newRow("white space only") << " \t\n " << "";
        QTest::newRow("empty") << "" << "";
        // Without the two slashes, http: is not seen as a scheme, so the whole text is treated
        // like a bare host.
        QTest::newRow("http without slashes") << "http:example.com" << "https://http:example.com";
    }
    void webURLNormalized()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(::webURLNormalized(text), expected);
    }

    void notificationNames()
    {
        // Each name's text must equal its identifier, so a change to the string alone fails here.
        QCOMPARE(QString(wrenhollowActiveListChanged), QStringLiteral("wrenhollowActiveListChanged"));
        QCOMPARE(QString(wrenhollowLauncherWillShow), QStringLiteral("wrenhollowLauncherWillShow"));
        QCOMPARE(QString(wrenhollowLauncherWillHide), QStringLiteral("wrenhollowLauncherWillHide"));
    }
};

QTEST_GUILESS_MAIN(TestModelValues)
#include "tst_model_values.moc"
