#pragma once

#include "common/PrivateSessionBus.h"
#include "support/RecordingTrayWatcher.h"

#include <QMap>
#include <QString>

class ProgramUnderTest;

// A tray host on a private session bus, as far as a test needs one to use the tray menu: it
// takes the program's tray item when it registers and chooses menu entries by their label,
// through the same D-Bus calls a desktop's tray host makes.
class TrayMenuHost
{
public:
    TrayMenuHost();
    ~TrayMenuHost();
    TrayMenuHost(const TrayMenuHost &) = delete;
    TrayMenuHost &operator=(const TrayMenuHost &) = delete;

    // Starts the bus and the host; false when either did not come up.
    bool start();
    // Gives the program this bus, for its next start.
    void serve(ProgramUnderTest &program) const;
    // Waits for the program's item and reads its menu; false when it never came.
    bool waitForItem();
    // The menu's entries by label.
    QMap<QString, int> entries() const { return m_entries; }
    // Chooses the entry with this label, as a click on it in the host's menu does.
    bool choose(const QString &label);

private:
    QString m_connectionName;
    PrivateSessionBus m_bus;
    RecordingTrayWatcher m_watcher;
    QString m_item;
    QString m_menuPath;
    QMap<QString, int> m_entries;
};
