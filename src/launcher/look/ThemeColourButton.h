#pragma once

#include <QAbstractButton>
#include <QColor>

// The current list's colour in the manage panel: a 14 px dot of the theme's colour on a faint
// rounded tile; clicking it shows or hides the theme swatches.
class ThemeColourButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ThemeColourButton(QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    QSize sizeHint() const override { return {30, 30}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};
