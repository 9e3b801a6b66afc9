#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What a start of the program asks for. A start while the program already runs hands its
// request to the running program as one word (see SingleInstance); a first start does it
// itself once it is up. The desktop entry's actions start the program with these options.
enum class StartRequest {
    toggle,      // no option: show or hide the launcher (a first start just starts)
    toggleTray,  // --toggle-tray: show or remove the tray icon
    settings,    // --settings: open the settings window
    quit,        // --quit: end the running program
};

// The program's command line.
struct CommandLine
{
    enum class Outcome { run, help, invalid };

    Outcome outcome = Outcome::run;
    StartRequest request = StartRequest::toggle;

    // The arguments after the program's name: none, or exactly one option.
    static CommandLine parse(const QStringList &arguments);
    // "Usage: wrenhollow [--toggle-tray | --settings | --quit]"
    static QString usage();
};

// The word that carries a request to the running program, and back.
QByteArray startRequestWord(StartRequest request);
std::optional<StartRequest> startRequestFromWord(const QByteArray &word);

// What the desktop gave a start to let the window it shows have the focus: the Wayland
// activation token or the X11 startup notification id ($XDG_ACTIVATION_TOKEN, else
// $DESKTOP_STARTUP_ID); empty when there is none, or it is not a plausible one (1 to 255
// printable ASCII characters without spaces). A later start hands it on with its request.
QByteArray activationTokenFromEnvironment();
bool isPlausibleActivationToken(const QByteArray &token);
