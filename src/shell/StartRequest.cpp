/*
 * Translates between StartRequest values, command-line options and the words sent over the socket,
 * and vets activation tokens. The three lookups share the kKnown table, so a new request needs a
 * row there; the text in usage() is separate and has to be changed alongside.
 */
#include "shell/StartRequest.h"

#include <QtGlobal>

#include <array>
#include <utility>

namespace {
struct Known
{
    StartRequest request;
    const char *word;
    const char *option;
};

constexpr std::array<Known, 4> kKnown{{
    {StartRequest::toggle, "toggle", nullptr},
    {StartRequest::toggleTray, "toggle-tray", "--toggle-tray"},
    {StartRequest::settings, "settings", "--settings"},
    {StartRequest::quit, "quit", "--quit"},
}};
} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    if (arguments.isEmpty())
        return line;
    // Even two valid options together, such as --settings --quit, are invalid.
    if (arguments.size() > 1) {
        line.outcome = Outcome::invalid;
        return line;
    }
    const QString &option = arguments.first();
    if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
        line.outcome = Outcome::help;
        return line;
    }
    for (const Known &known : kKnown) {
        // The null check keeps an empty argument from matching toggle, which has no option.
        if (known.option && option == QLatin1String(known.option)) {
            line.request = known.request;
            return line;
        }
    }
    line.outcome = Outcome::invalid;
    return line;
}

QString CommandLine::usage()
{
    return QStringLiteral("Usage: wrenhollow [--toggle-tray | --settings | --quit]");
}

QByteArray startRequestWord(StartRequest request)
{
    for (const Known &known : kKnown) {
        if (known.request == request)
            return QByteArray(known.word);
    }
    return {};
}

// The match is exact and case-sensitive: "Quit" gives nullopt.
std::optional<StartRequest> startRequestFromWord(const QByteArray &word)
{
    for (const Known &known : kKnown) {
        if (word == known.word)
            return known.request;
    }
    return std::nullopt;
}

bool isPlausibleActivationToken(const QByteArray &token)
{
    if (token.isEmpty() || token.size() > 255)
        return false;
    for (const char c : token) {
        // Printable ASCII without the space, so a token cannot break the one-line request. The
        // longest request, "toggle-tray" with a 255-byte token, is 11 + 7 + 255 = 273 bytes,
        // within the receiver's 320.
        if (c < 0x21 || c > 0x7e)
            return false;
    }
    return true;
}

QByteArray activationTokenFromEnvironment()
{
    // The first plausible value wins; an unset or unfit variable falls through to the next.
    for (const char *name : {"XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"}) {
        const QByteArray token = qgetenv(name);
        if (isPlausibleActivationToken(token))
            return token;
    }
    return {};
}
