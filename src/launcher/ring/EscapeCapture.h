#pragma once

#include <QWidget>
#include <functional>

// An invisible layer behind the ring that takes the keyboard focus when it is shown in a
// window and turns Escape into a callback. It only sees Escape when nothing before it (the
// shell's own key handling, a text field, a dialog) has taken the key; other keys go on.
class EscapeCapture : public QWidget
{
    Q_OBJECT
public:
    explicit EscapeCapture(QWidget *parent = nullptr);

    std::function<void()> onEscape;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
