#pragma once

#include <QWidget>
#include <optional>

class QLabel;
class QSlider;

// The launcher size: a slider from 80 % to 140 % in steps of 5 % that writes "launcherScale"
// as it moves, and the stored size as a whole percentage beside it.
class LauncherSizeRow : public QWidget
{
    Q_OBJECT
public:
    explicit LauncherSizeRow(QWidget *parent = nullptr);

    QSlider *slider() const { return m_slider; }
    QLabel *percentLabel() const { return m_percent; }

    // The percentage shown for a stored size (1.0 while none is stored), rounded half away from
    // zero. A stored value that is not a finite number or too large to show shows the size the
    // launcher really uses.
    static QString percentText(std::optional<double> stored);

private:
    void showStored();

    QSlider *m_slider;
    QLabel *m_percent;
};
