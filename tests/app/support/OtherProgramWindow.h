#pragma once

#include <QtGlobal>

struct xcb_connection_t;

// An ordinary window of another program, on a connection of its own: the one that has the
// keyboard before the program under test is asked for a window, as on a desktop in use.
class OtherProgramWindow
{
public:
    OtherProgramWindow();
    ~OtherProgramWindow();
    OtherProgramWindow(const OtherProgramWindow &) = delete;
    OtherProgramWindow &operator=(const OtherProgramWindow &) = delete;

    // Maps it (the first time), brings it to the top and gives it the keyboard, through the
    // window manager when one runs, as a click on it would; waits until it has the keyboard, and
    // then marks it used just now.
    bool showWithFocus();
    quint32 id() const { return m_window; }

private:
    quint32 atom(const char *name);
    // Marks the window as just used (_NET_WM_USER_TIME), as a program does on each key press.
    void noteUserInput();

    xcb_connection_t *m_c = nullptr;
    quint32 m_window = 0;
    bool m_mapped = false;
};
