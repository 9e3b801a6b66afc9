#pragma once

#include <QObject>

// Sees Escape before any window of this program while the launcher is shown and consumes it,
// so the ring and other windows never act on it themselves. A modal dialog or a popup of
// ours (an alert over the panel, a menu) still gets its Escape.
class LocalEscapeMonitor : public QObject
{
    Q_OBJECT
public:
    explicit LocalEscapeMonitor(QObject *parent = nullptr);
    ~LocalEscapeMonitor() override;

    void install();
    void remove();
    bool isInstalled() const { return m_installed; }

Q_SIGNALS:
    void escapePressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_installed = false;
};
