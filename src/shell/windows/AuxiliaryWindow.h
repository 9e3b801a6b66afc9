#pragma once

#include "l10n/ui/LanguageRoot.h"

#include <QWidget>

// One of the program's ordinary windows (settings, About): a titled window whose whole
// content sits in a language root, kept after it is closed and reused. It can take the dark
// blue look those windows share and size itself to its content at a fixed width.
class AuxiliaryWindow : public QWidget
{
    Q_OBJECT
public:
    AuxiliaryWindow(LanguageRoot::ContentFactory content, Qt::WindowFlags buttons, QWidget *parent = nullptr);

    LanguageRoot *root() const { return m_root; }

    // The dark appearance on the windows' blue background (red 0.13, green 0.22, blue 0.48).
    void useDarkLook();
    static QColor darkBackground();
    // Keeps the window `width` wide and as tall as its content wants, never below minHeight;
    // follows the content as it changes (a language change, a row that appears).
    void fitToContent(int width, int minHeight);
    void centreOnScreen() { centreOnScreen(this); }
    // Any window of ours, centred on the screen under the pointer.
    static void centreOnScreen(QWidget *window);
    // Shows the window in front of the others with the keyboard, following the taskbar policy.
    void present();

Q_SIGNALS:
    // The window is about to close (its close button, or close()).
    void willClose();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void refit();

    LanguageRoot *m_root = nullptr;
    int m_fitWidth = 0;
    int m_fitMinHeight = 0;
};
