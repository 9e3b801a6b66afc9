/*
 * Swaps the process's default locale and its one installed qtbase translator in the same call, so
 * number formats and dialog texts change language together.
 */
#include "l10n/FrameworkTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
QTranslator *installedTranslator = nullptr;
}

void FrameworkTranslations::apply(const QString &code)
{
    const QLocale locale = code.isEmpty() ? QLocale::system() : QLocale(code);
    QLocale::setDefault(locale);

    // The old translator goes before the new one is tried, so a failed load leaves Qt's built-in
    // texts rather than the previous language.
    if (installedTranslator) {
        QCoreApplication::removeTranslator(installedTranslator);
        delete installedTranslator;
        installedTranslator = nullptr;
    }
    // Without an application object only the default locale is set; the translations need another
    // call once it exists.
    if (!QCoreApplication::instance())
        return;
    // QTranslator walks the locale's UI languages ("zh-Hans-CN" finds qtbase_zh_CN.qm; the
    // session's locale also brings LANGUAGE's list). English finds Qt's empty English file.
    auto *translator = new QTranslator;
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        installedTranslator = translator;
    } else {
        delete translator;
    }
}

QString FrameworkTranslations::loadedFile()
{
    return installedTranslator ? installedTranslator->filePath() : QString();
}
