#pragma once

#include <QString>

// What Qt draws on our behalf (standard dialog buttons, context menus of text fields, date
// and number formats) follows the interface language: Qt's own qtbase translations and the
// default QLocale. Only this process is affected; the environment that programs we launch
// inherit stays as the session set it.
class FrameworkTranslations
{
public:
    // `code` is an override code ("de", "zh-Hans", ...); empty means the session's own
    // languages. Installs the matching qtbase translation in place of the previous one.
    static void apply(const QString &code);
    // The file the last apply() loaded; empty when none was installed (English, or none found).
    static QString loadedFile();
};
