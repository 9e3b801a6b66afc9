#pragma once

#include <QAbstractButton>

// The manage panel's notice that the ring is full: an orange mark and a text that wraps over
// as many lines as it needs, on a faint orange tile. Clicking it offers the group form.
class RingFullNotice : public QAbstractButton
{
    Q_OBJECT
public:
    explicit RingFullNotice(QWidget *parent = nullptr);

    void setNotice(const QString &text);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect(int width) const;
};
