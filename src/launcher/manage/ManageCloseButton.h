#pragma once

#include <QAbstractButton>

// The manage panel's close button: a bold cross on a faint disc, 26 px across.
class ManageCloseButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ManageCloseButton(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {26, 26}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};
