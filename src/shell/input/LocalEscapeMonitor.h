#pragma once

#include <QObject>

#include <optional>

// Sees Escape before any window of this program while the launcher is shown and consumes it,
// so the ring and other windows never act on it themselves. A modal dialog or a popup of
// ours (an alert over the panel, a menu) still gets its Escape, and that Escape never
// dismisses anything.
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
    // The time of the last Escape stroke a popup or modal dialog of ours had.
    std::optional<quint64> m_keptStroke;
};
