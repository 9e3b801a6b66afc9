#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;

// Says which of the global shortcut, the hot corner and clicks in other programs this desktop
// session cannot give the launcher (Wayland without the shortcuts portal, no X server), and
// that starting Wrenhollow again shows or hides it. Hidden when everything works.
class SessionInputNote : public QWidget
{
    Q_OBJECT
public:
    explicit SessionInputNote(QWidget *parent = nullptr);

    // The lines for what the running program reports; empty before start-up has run.
    static QStringList lines();
    QString text() const;

private:
    void refresh();

    QLabel *m_text;
};
