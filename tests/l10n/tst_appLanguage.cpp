/*
 * Checks how the interface language is picked and what follows from the pick: parsing, the
 * session's variables, the stored preference, and the translations and locale that Qt uses.
 * Language, preferences and environment belong to the whole process, so cleanup() resets the first
 * two between tests, while a LanguageEnvironment puts the variables back when its scope ends. The
 * ScratchSettings member is built with the test object, before the first test runs, so preferences
 * are written to a temporary folder. Tables that hold a language pass it as an int, which the test
 * turns back into an AppLanguage::Value.
 */
#include "l10n/FrameworkTranslations.h"
#include "l10n/L10n.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "support/ScratchSettings.h"

#include <QLocale>
#include <QSignalSpy>
#include <QtTest>

// The language choice: raw values, the automatic language, the stored choice and the override
// for what Qt draws.
class TestAppLanguage : public QObject
{
    Q_OBJECT
    ScratchSettings m_settings;

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, failed ones included. It does
    // not call applyToFrameworks(), so a test of what Qt draws must apply a language itself first.
    void cleanup()
    {
        L::setLanguage(AppLanguage::system);
        Preferences::remove(PreferenceKeys::appLanguage);
        Preferences::remove(PreferenceKeys::appleLanguages);
    }

    void rawValuesRoundTripInDeclarationOrder()
    {
        QStringList raws;
        for (AppLanguage language : AppLanguage::allCases()) {
            raws << language.rawValue();
            QCOMPARE(AppLanguage::fromRawValue(language.rawValue()), std::optional(language));
        }
        // Pins spelling as well as order. The appLanguage preference holds these strings, so a
        // changed one would no longer match choices already stored.
        QCOMPARE(raws, (QStringList{u"system"_qs, u"en"_qs, u"it"_qs, u"es"_qs, u"fr"_qs, u"de"_qs, u"zh"_qs, u"ja"_qs}));
        // Matching is exact: other letter case, a leading space, and the override code "zh-Hans"
        // in place of "zh" are all refused.
        for (const QString &other : {u"EN"_qs, u"english"_qs, QString(), u" de"_qs, u"zh-Hans"_qs})
            QVERIFY2(!AppLanguage::fromRawValue(other), qPrintable(other));
    }

    void flagsNamesAndOverrideCodes_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("en") << int(AppLanguage::en) << u"🇬🇧"_qs << u"English"_qs << u"en"_qs;
        QTest::newRow("it") << int(AppLanguage::it) << u"🇮🇹"_qs << u"Italiano"_qs << u"it"_qs;
        QTest::newRow("es") << int(AppLanguage::es) << u"🇪🇸"_qs << u"Español"_qs << u"es"_qs;
        QTest::newRow("fr") << int(AppLanguage::fr) << u"🇫🇷"_qs << u"Français"_qs << u"fr"_qs;
        QTest::newRow("de") << int(AppLanguage::de) << u"🇩🇪"_qs << u"Deutsch"_qs << u"de"_qs;
        // The one row whose override code differs from its raw value, "zh".
        QTest::newRow("zh") << int(AppLanguage::zh) << u"🇨🇳"_qs << u"中文"_qs << u"zh-Hans"_qs;
        QTest::newRow("ja") << int(AppLanguage::ja) << u"🇯🇵"_qs << u"日本語"_qs << u"ja"_qs;
    }
    void flagsNamesAndOverrideCodes()
    {
        QFETCH(int, language);
        QFETCH(QString, flag);
        QFETCH(QString, name);
        QFETCH(QString, code);
        const AppLanguage lang = AppLanguage::Value(language);
        QCOMPARE(lang.flag(), flag);
        QCOMPARE(lang.overrideCode(), code);
        // Native names do not follow the interface language.
        for (AppLanguage ui : AppLanguage::interfaceLanguages()) {
            // Leaves the last interface language set; cleanup() returns it to system.
            L::setLanguage(ui);
            QCOMPARE(lang.nativeName(), name);
            QCOMPARE(lang.menuTitle(), flag + u"  "_qs + name);
        }
    }

    void automaticMenuTitleFollowsInterfaceLanguage()
    {
        // No language is set before the first check, so it relies on the choice being system: the
        // German title comes from the session. Setting English then changes the title while the
        // session stays German.
        LanguageEnvironment env("de_DE");
        QCOMPARE(AppLanguage(AppLanguage::system).menuTitle(), u"🌐  Automatisch (System)"_qs);
        L::setLanguage(AppLanguage::en);
        QCOMPARE(AppLanguage(AppLanguage::system).menuTitle(), u"🌐  Automatic (System)"_qs);
        // The automatic choice has no code of its own, which fits applyToFrameworks() removing the
        // stored override for it.
        QVERIFY(AppLanguage(AppLanguage::system).overrideCode().isEmpty());
    }

    void languageListRule_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("expected");
        // "pt-BR" is passed over and "fr-FR" matches by its language part, so "en-US" is not
        // reached.
        QTest::newRow("first supported wins") << QStringList{u"pt-BR"_qs, u"fr-FR"_qs, u"en-US"_qs} << u"fr"_qs;
        // Script and region do not matter: there is one Chinese, and traditional variants get it
        // too.
        QTest::newRow("traditional chinese") << QStringList{u"zh-Hant-TW"_qs} << u"zh"_qs;
        QTest::newRow("locale spelling") << QStringList{u"ja_JP.UTF-8"_qs, u"de"_qs} << u"ja"_qs;
        QTest::newRow("empty list") << QStringList{} << u"en"_qs;
        // If case were ignored, "EN-GB" would match first and the result would be "en".
        QTest::newRow("letter case counts") << QStringList{u"EN-GB"_qs, u"it_IT"_qs} << u"it"_qs;
        // A lone "e" must not count as the start of "en" or "es"; the result comes from the second
        // entry.
        QTest::newRow("one letter") << QStringList{u"e"_qs, u"es"_qs} << u"es"_qs;
        QTest::newRow("nothing supported") << QStringList{u"pt_BR"_qs, u"C"_qs, u"POSIX"_qs} << u"en"_qs;
        QTest::newRow("later entry ignored") << QStringList{u"de"_qs, u"fr"_qs} << u"de"_qs;
    }
    void languageListRule()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, expected);
        QCOMPARE(AppLanguage::fromLanguageList(list).rawValue(), expected);
    }

    void sessionLanguageVariables_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcMessages");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("expected");
        // A null array, which LanguageEnvironment takes as an order to unset the variable.
        const QByteArray unset;
        // The walk skips pt_BR and stops at fr_FR, before the German in LC_ALL is considered.
        QTest::newRow("LANGUAGE list walked") << QByteArray("pt_BR:fr_FR:en_US") << QByteArray("de_DE.UTF-8") << unset << unset << u"fr"_qs;
        QTest::newRow("LANGUAGE before LC_ALL") << QByteArray("ja") << QByteArray("de_DE.UTF-8") << unset << unset << u"ja"_qs;
        QTest::newRow("empty LANGUAGE is unset") << QByteArray("") << unset << unset << QByteArray("it_IT.UTF-8") << u"it"_qs;
        QTest::newRow("LC_ALL before LC_MESSAGES") << unset << QByteArray("es_ES.UTF-8") << QByteArray("de_DE") << QByteArray("fr_FR") << u"es"_qs;
        QTest::newRow("LC_MESSAGES before LANG") << unset << unset << QByteArray("zh_CN.UTF-8") << QByteArray("fr_FR") << u"zh"_qs;
        QTest::newRow("LANG alone") << unset << unset << unset << QByteArray("de_AT.UTF-8") << u"de"_qs;
        QTest::newRow("C locale") << unset << unset << unset << QByteArray("C.UTF-8") << u"en"_qs;
        QTest::newRow("nothing set") << unset << unset << unset << unset << u"en"_qs;
        // A LANGUAGE with content is the only source asked. When nothing in it is supported the
        // answer is English, not the German that LANG names.
        QTest::newRow("unsupported LANGUAGE does not fall back") << QByteArray("pt_BR") << unset << unset << QByteArray("de_DE") << u"en"_qs;
    }
    void sessionLanguageVariables()
    {
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcMessages);
        QFETCH(QByteArray, lang);
        QFETCH(QString, expected);
        LanguageEnvironment env(language, lcAll, lcMessages, lang);
        QCOMPARE(AppLanguage::fromSystem().rawValue(), expected);
    }

    // The automatic language is read again on every lookup: a session change shows at once.
    void automaticChoiceIsNeverCached()
    {
        // Set once for all three blocks. Only the environment changes between them, so a
        // remembered result would fail the second block.
        L::setLanguage(AppLanguage::system);
        {
            LanguageEnvironment env("it_IT");
            QCOMPARE(L::effectiveLanguage(), AppLanguage::it);
            QCOMPARE(L::cancel(), u"Annulla"_qs);
        }
        {
            LanguageEnvironment env("ja_JP");
            QCOMPARE(L::effectiveLanguage(), AppLanguage::ja);
            QCOMPARE(L::cancel(), u"キャンセル"_qs);
        }
        {
            // Neither entry is supported, so the lookup ends at English.
            LanguageEnvironment env("pt_BR:ko");
            QCOMPARE(L::effectiveLanguage(), AppLanguage::en);
            QCOMPARE(L::cancel(), u"Cancel"_qs);
            QCOMPARE(L::colorName(u"Teal"_qs), u"Teal"_qs);
        }
    }

    void chosenLanguageOverridesSession()
    {
        // The session differs from the choice on purpose: falling back to it would give German and
        // not "Annuler".
        LanguageEnvironment env("de_DE");
        L::setLanguage(AppLanguage::fr);
        QCOMPARE(L::effectiveLanguage(), AppLanguage::fr);
        QCOMPARE(L::cancel(), u"Annuler"_qs);
    }

    void storedChoice_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absent") << QString() << u"system"_qs;
        QTest::newRow("system") << u"system"_qs << u"system"_qs;
        QTest::newRow("de") << u"de"_qs << u"de"_qs;
        QTest::newRow("zh") << u"zh"_qs << u"zh"_qs;
        QTest::newRow("upper case") << u"EN"_qs << u"system"_qs;
        QTest::newRow("word") << u"english"_qs << u"system"_qs;
        QTest::newRow("empty") << u""_qs << u"system"_qs;
        // The code written for the frameworks is not a valid choice; only the raw value "zh" is.
        QTest::newRow("override code") << u"zh-Hans"_qs << u"system"_qs;
    }
    void storedChoice()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // The "absent" row passes a null string, and for it the key is left out of the preferences
        // altogether.
        if (!stored.isNull())
            Preferences::set(PreferenceKeys::appLanguage, stored);
        QCOMPARE(AppLanguage::storedChoice().rawValue(), expected);
    }

    void overrideIsStoredAndRemoved()
    {
        AppLanguage::applyToFrameworks(AppLanguage::zh);
        QCOMPARE(Preferences::get(PreferenceKeys::appleLanguages), QStringList{u"zh-Hans"_qs});
        // Applied over the Chinese override to show that the list is replaced, not added to.
        AppLanguage::applyToFrameworks(AppLanguage::de);
        QCOMPARE(Preferences::get(PreferenceKeys::appleLanguages), QStringList{u"de"_qs});
        AppLanguage::applyToFrameworks(AppLanguage::system);
        // For system the key itself must go; an empty list left behind would fail here.
        QVERIFY(!Preferences::contains(PreferenceKeys::appleLanguages));
    }

    // What Qt draws follows the override: its own translations and the default locale. The
    // environment stays as the session set it, since launched programs inherit it.
    void overrideReachesQt_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("qtLanguage");
        QTest::addColumn<QString>("file");
        QTest::newRow("de") << int(AppLanguage::de) << int(QLocale::German) << u"qtbase_de.qm"_qs;
        // Qt names its Chinese catalogue by territory, so the file is not simply "qtbase_" and the
        // raw value.
        QTest::newRow("zh") << int(AppLanguage::zh) << int(QLocale::Chinese) << u"qtbase_zh_CN.qm"_qs;
        QTest::newRow("ja") << int(AppLanguage::ja) << int(QLocale::Japanese) << u"qtbase_ja.qm"_qs;
        QTest::newRow("fr") << int(AppLanguage::fr) << int(QLocale::French) << u"qtbase_fr.qm"_qs;
    }
    void overrideReachesQt()
    {
        QFETCH(int, language);
        QFETCH(int, qtLanguage);
        QFETCH(QString, file);
        // Italian is not among the rows, so a pass cannot come from the session's own language.
        LanguageEnvironment env("it_IT", {}, {}, "it_IT.UTF-8");
        // The separators keep the three values apart, so text moving from one variable to another
        // would show in the comparison below.
        const QByteArray before = qgetenv("LANGUAGE") + '|' + qgetenv("LANG") + '|' + qgetenv("LC_ALL");

        AppLanguage::applyToFrameworks(AppLanguage::Value(language));
        QCOMPARE(int(QLocale().language()), qtLanguage);
        // The leading slash makes the whole file name count, not just its ending.
        QVERIFY2(FrameworkTranslations::loadedFile().endsWith(u'/' + file),
                 qPrintable(FrameworkTranslations::loadedFile()));
        QVERIFY(!QCoreApplication::translate("QPlatformTheme", "Cancel").isEmpty());
        QCOMPARE(qgetenv("LANGUAGE") + '|' + qgetenv("LANG") + '|' + qgetenv("LC_ALL"), before);
    }

    void translatedStandardButtonText()
    {
        AppLanguage::applyToFrameworks(AppLanguage::de);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Abbrechen"_qs);
        // "Cancel" is also the source text, so this shows that the German translation no longer
        // applies after the switch to English.
        AppLanguage::applyToFrameworks(AppLanguage::en);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel"_qs);
        QCOMPARE(QLocale().language(), QLocale::English);
    }

    void automaticOverrideFollowsSession()
    {
        LanguageEnvironment env("ja_JP", {}, {}, "ja_JP.UTF-8");
        AppLanguage::applyToFrameworks(AppLanguage::system);
        // No override is stored, yet Qt is still translated: the file is picked from the Japanese
        // session.
        QVERIFY(!Preferences::contains(PreferenceKeys::appleLanguages));
        QVERIFY2(FrameworkTranslations::loadedFile().endsWith(u"/qtbase_ja.qm"_qs),
                 qPrintable(FrameworkTranslations::loadedFile()));
    }

    // The store's change: choice, then "appLanguage", then the override; one notice per new value.
    void applyingAChoice()
    {
        // German is neither the language chosen below nor the English fallback, so the last check
        // can only be met by reading the session.
        LanguageEnvironment env("de_DE");
        // Connected before the first change, so that the first notice is counted.
        QSignalSpy spy(L::notifier(), &LanguageNotifier::languageChanged);

        L::applyChoice(AppLanguage::zh);
        QCOMPARE(L::language(), AppLanguage::zh);
        QCOMPARE(Preferences::get(PreferenceKeys::appLanguage), u"zh"_qs);
        QCOMPARE(Preferences::get(PreferenceKeys::appleLanguages), QStringList{u"zh-Hans"_qs});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<AppLanguage>(), AppLanguage::zh);

        // Choosing again what is chosen still stores it, without a notice.
        L::applyChoice(AppLanguage::zh);
        QCOMPARE(spy.count(), 1);

        L::applyChoice(AppLanguage::system);
        // The automatic choice is stored by name, while the override key is removed.
        QCOMPARE(Preferences::get(PreferenceKeys::appLanguage), u"system"_qs);
        QVERIFY(!Preferences::contains(PreferenceKeys::appleLanguages));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(L::effectiveLanguage(), AppLanguage::de);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestAppLanguage)
#include "tst_appLanguage.moc"
