#pragma once

#include <QAbstractButton>

// One of the manage panel's add buttons: a symbol over a one-line caption on a faint rounded
// tile that stretches to the width it is given. Dimmed to 35 % while disabled.
class ManageAddButton : public QAbstractButton
{
    Q_OBJECT
public:
    ManageAddButton(const QString &symbol, const QString &caption, QWidget *parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setCaption(const QString &caption);
    // The label's opacity: 1 while enabled, 0.35 while disabled.
    double foregroundOpacity() const { return isEnabled() ? 1.0 : 0.35; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
};
