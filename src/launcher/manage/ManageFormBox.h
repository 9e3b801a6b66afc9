#pragma once

#include <QWidget>

// The dark rounded backing of the manage panel's open form.
class ManageFormBox : public QWidget
{
    Q_OBJECT
public:
    explicit ManageFormBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
