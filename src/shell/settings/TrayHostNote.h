#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class TrayHostWatch;

// Shown in the settings window while the desktop has no tray host: the tray icon and its
// menu cannot be seen, so the note says where their entries are instead and offers the
// menu's About, Check for Updates, Send Feedback and Quit as buttons. Hidden while a tray
// host is present; follows the host as it comes and goes.
class TrayHostNote : public QWidget
{
    Q_OBJECT
public:
    // Follows `watch`, or the program's own watch when none is given.
    explicit TrayHostNote(TrayHostWatch *watch = nullptr, QWidget *parent = nullptr);

    // The note's text in the interface language, read afresh.
    static QString message();
    QString text() const;

private:
    QPushButton *addButton(const QString &text, const QString &objectName);
    void follow(bool trayAvailable);

    QLabel *m_text = nullptr;
};
