#pragma once

#include "shell/updates/UpdateVerdict.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The window of a check the user asked for: "checking" while the feed is fetched, then a newer
// version with its notes (plain text) and a button that opens its release page, or up to date,
// or why the check failed. Its texts follow the interface language. The feed's version text
// and notes are shown cut to a length a person reads.
class UpdateWindow : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateWindow(const QString &runningVersion, QWidget *parent = nullptr);

    void showChecking();
    void showVerdict(const UpdateVerdict &verdict);
    // Brings the window to the front and gives it the keyboard.
    void present();

    QLabel *heading() const { return m_heading; }
    QLabel *message() const { return m_message; }
    QPlainTextEdit *notes() const { return m_notes; }
    QPushButton *openReleasePageButton() const { return m_openPage; }

private:
    void render();
    // As high as what it says needs at its width; a shown window keeps its centre.
    void fitToContent();
    void centreOnScreen();

    QString m_runningVersion;
    std::optional<UpdateVerdict> m_verdict;   // none while checking
    QLabel *m_heading = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_notesLabel = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QPushButton *m_openPage = nullptr;
    QPushButton *m_close = nullptr;
};
