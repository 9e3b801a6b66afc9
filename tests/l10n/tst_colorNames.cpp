/*
 * Checks L::colorName() from two sides: eleven English names must give their translation in each
 * interface language, and other texts must come back untouched. Both tests set the shared language
 * first, and cleanup() resets it after each row.
 */
#include "l10n/L10n.h"

#include "support/ScratchSettings.h"

#include <QtTest>

// Colour names of the list themes and tint presets, and the texts that pass through unchanged.
class TestColorNames : public QObject
{
    Q_OBJECT
    ScratchSettings m_settings;

private Q_SLOTS:
    void cleanup() { L::setLanguage(AppLanguage::system); }

    // Builds 77 rows, eleven names in seven languages, from one table.
    void translatesKnownNames_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("expected");
        const QList<AppLanguage> langs = AppLanguage::interfaceLanguages();
        const QStringList names{u"Blue"_qs, u"Purple"_qs, u"Green"_qs, u"Orange"_qs, u"Red"_qs, u"Teal"_qs,
                                u"Cyan"_qs, u"Yellow"_qs, u"Pink"_qs, u"Silver"_qs, u"Grey"_qs};
        // Each line belongs to the name at the same index above, and its columns follow the order
        // of interfaceLanguages(). Reordering either list alone would pair names with wrong
        // translations. Some translations equal the English word, such as “Orange” in French and
        // German.
        const QList<QStringList> table{
            {u"Blue"_qs, u"Blu"_qs, u"Azul"_qs, u"Bleu"_qs, u"Blau"_qs, u"蓝色"_qs, u"ブルー"_qs},
            {u"Purple"_qs, u"Viola"_qs, u"Morado"_qs, u"Violet"_qs, u"Lila"_qs, u"紫色"_qs, u"パープル"_qs},
            {u"Green"_qs, u"Verde"_qs, u"Verde"_qs, u"Vert"_qs, u"Grün"_qs, u"绿色"_qs, u"グリーン"_qs},
            {u"Orange"_qs, u"Arancione"_qs, u"Naranja"_qs, u"Orange"_qs, u"Orange"_qs, u"橙色"_qs, u"オレンジ"_qs},
            {u"Red"_qs, u"Rosso"_qs, u"Rojo"_qs, u"Rouge"_qs, u"Rot"_qs, u"红色"_qs, u"レッド"_qs},
            {u"Teal"_qs, u"Verde acqua"_qs, u"Verde azulado"_qs, u"Bleu sarcelle"_qs, u"Blaugrün"_qs, u"蓝绿色"_qs, u"ティール"_qs},
            {u"Cyan"_qs, u"Ciano"_qs, u"Cian"_qs, u"Cyan"_qs, u"Cyan"_qs, u"青色"_qs, u"シアン"_qs},
            {u"Yellow"_qs, u"Giallo"_qs, u"Amarillo"_qs, u"Jaune"_qs, u"Gelb"_qs, u"黄色"_qs, u"イエロー"_qs},
            {u"Pink"_qs, u"Rosa"_qs, u"Rosa"_qs, u"Rose"_qs, u"Rosa"_qs, u"粉色"_qs, u"ピンク"_qs},
            {u"Silver"_qs, u"Argento"_qs, u"Plata"_qs, u"Argent"_qs, u"Silber"_qs, u"银色"_qs, u"シルバー"_qs},
            {u"Grey"_qs, u"Grigio"_qs, u"Gris"_qs, u"Gris"_qs, u"Grau"_qs, u"灰色"_qs, u"グレー"_qs},
        };
        for (int n = 0; n < names.size(); ++n) {
            for (int l = 0; l < langs.size(); ++l) {
                // table[n][l] picks the translation: n = 4 and l = 3 give “Rouge” for “Red” in
                // French.
                QTest::addRow("%s/%s", qPrintable(names[n]), qPrintable(langs[l].rawValue()))
                    << int(langs[l].value()) << names[n] << table[n][l];
            }
        }
    }
    void translatesKnownNames()
    {
        QFETCH(int, language);
        QFETCH(QString, english);
        QFETCH(QString, expected);
        L::setLanguage(AppLanguage::Value(language));
        QCOMPARE(L::colorName(english), expected);
    }

    // Anything that is not exactly one of the eleven names comes back as it was.
    void passesOtherTextsThrough_data()
    {
        QTest::addColumn<QString>("text");
        // Matching is exact: case, a trailing space or the spelling “Gray” is enough to miss.
        QTest::newRow("lower case") << u"teal"_qs;
        QTest::newRow("upper case") << u"TEAL"_qs;
        QTest::newRow("trailing space") << u"Teal "_qs;
        QTest::newRow("empty") << QString();
        QTest::newRow("hex code") << u"#FF9500"_qs;
        QTest::newRow("american spelling") << u"Gray"_qs;
        // A translated name is no key, so translating twice does no harm.
        QTest::newRow("already translated") << u"Blau"_qs;
    }
    void passesOtherTextsThrough()
    {
        QFETCH(QString, text);
        // Loops over the languages here, so each row covers them all.
        for (AppLanguage language : AppLanguage::interfaceLanguages()) {
            L::setLanguage(language);
            QCOMPARE(L::colorName(text), text);
        }
    }
};

QTEST_GUILESS_MAIN(TestColorNames)
#include "tst_colorNames.moc"
