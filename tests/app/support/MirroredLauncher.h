#pragma once

#include "model/UnconfiguredStore.h"

#include <QPoint>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class AppState;
class CircularLauncherView;
class ProgramUnderTest;
class QWidget;

// The program's ring and manage panel built again here, off screen, from a copy of its lists
// file: where a part of them is in the test's own copy is where it is on the screen, since the
// launcher window is exactly the ring view. Build it after each change that moves them.
class MirroredLauncher
{
public:
    // From the lists file at `listsFile`, in a window the size of the shown launcher.
    explicit MirroredLauncher(const QString &listsFile);
    ~MirroredLauncher();

    bool isValid() const { return m_ring != nullptr; }
    CircularLauncherView *ring() const { return m_ring.get(); }
    AppState *state() const { return m_state.get(); }
    // Opens the manage panel in the copy and waits until it has slid in; false if it did not.
    bool openManagePanel();
    // Opens it in the program as well, by a click on its pencil, and waits until the program
    // says it is shown.
    bool openManagePanelIn(ProgramUnderTest &program);
    // A part of the manage panel by its object name, or null.
    QWidget *managePart(const char *name) const;
    // The middle of a part on the screen.
    QPoint onScreen(const QWidget *part) const;

private:
    QTemporaryDir m_dir;
    UnconfiguredStoreServices m_services;
    UnconfiguredStorePrompts m_prompts;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<CircularLauncherView> m_ring;
};
