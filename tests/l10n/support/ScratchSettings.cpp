/*
 * Moves a test program's settings to a temporary folder, and swaps the session's language
 * variables for the length of a scope.
 */
#include "support/ScratchSettings.h"

#include <QtGlobal>

ScratchSettings::ScratchSettings()
{
    qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
}

namespace {
// The constructor's `values` array must keep this order, since both are read by the same index.
const char *const kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
}

LanguageEnvironment::LanguageEnvironment(const QByteArray &language, const QByteArray &lcAll,
                                         const QByteArray &lcMessages, const QByteArray &lang)
{
    const QByteArray values[] = {language, lcAll, lcMessages, lang};
    for (int i = 0; i < 4; ++i) {
        if (qEnvironmentVariableIsSet(kNames[i]))
            m_saved.append({kNames[i], qgetenv(kNames[i])});
        else
            m_unset.append(kNames[i]);
        // Null means unset; an empty but non-null array sets the variable to nothing.
        if (values[i].isNull())
            qunsetenv(kNames[i]);
        else
            qputenv(kNames[i], values[i]);
    }
}

LanguageEnvironment::~LanguageEnvironment()
{
    for (const auto &[name, value] : m_saved)
        qputenv(name.constData(), value);
    for (const QByteArray &name : m_unset)
        qunsetenv(name.constData());
}
