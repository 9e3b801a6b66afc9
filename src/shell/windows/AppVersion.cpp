/*
 * Turns the two build settings into optional strings, trimming them so that an empty or blank
 * setting becomes nullopt.
 */
#include "shell/windows/AppVersion.h"

#ifndef WRENHOLLOW_BUILD_NUMBER
#define WRENHOLLOW_BUILD_NUMBER "1"
#endif

namespace {
std::optional<QString> nonEmpty(const char *text)
{
    const QString value = QString::fromUtf8(text).trimmed();
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}
} // namespace

AppVersion AppVersion::running()
{
    return {nonEmpty(WRENHOLLOW_VERSION), nonEmpty(WRENHOLLOW_BUILD_NUMBER)};
}
