#pragma once

#include <QAbstractButton>

// The manage panel's "New list" button: a plus and the caption on a faint rounded tile,
// dimmed to 35 % while no further list fits.
class NewListButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit NewListButton(QWidget *parent = nullptr);

    double foregroundOpacity() const { return isEnabled() ? 1.0 : 0.35; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
};
