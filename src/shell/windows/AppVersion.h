#pragma once

#include <QString>
#include <optional>

// The running program's version and build number, as the build set them. Either may be
// missing (an empty build setting), and each reader says what stands in for it.
struct AppVersion
{
    std::optional<QString> shortVersion;
    std::optional<QString> build;

    static AppVersion running();
};
