#pragma once

#include "shell/windows/AppVersion.h"

#include <QPoint>
#include <QWidget>
#include <optional>

class QLabel;

// The About window's content: a blue gradient card with the program's icon on a glassy disc,
// its name, the maker line, the version and build, and a line of small print under a faint
// divider. Its texts are read when it is built; the window's language root builds it again
// after a language change. Dragging its background moves the window.
class AboutView : public QWidget
{
    Q_OBJECT
public:
    explicit AboutView(const AppVersion &version = AppVersion::running(), QWidget *parent = nullptr);

    // "Version 2.3 (41)" in the interface language; "1.0" and "1" stand in for what is missing.
    static QString versionText(const AppVersion &version);

    QLabel *makerLabel() const { return m_maker; }
    QLabel *versionLabel() const { return m_version; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_logoSlot = nullptr;
    QLabel *m_maker = nullptr;
    QLabel *m_version = nullptr;
    // Moving the window by hand where the window system cannot do it for us.
    std::optional<QPoint> m_dragOffset;
};
