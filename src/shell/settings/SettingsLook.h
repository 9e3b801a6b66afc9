#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The settings window's look: a blue gradient behind white text at a few opacities, with a
// light blue accent on checkboxes and the slider. Sizes are in device-independent pixels.
class SettingsLook
{
public:
    static constexpr int contentWidth = 440;

    static QColor gradientTop();
    static QColor gradientBottom();
    static QColor accent();
    // White at the given opacity.
    static QColor white(double opacity);

    // The desktop's interface font at a pixel size, optionally fixed-pitch digits.
    static QFont font(double pixels, QFont::Weight weight = QFont::Normal, bool monospaced = false);

    // A plain-text label in white at an opacity.
    static QLabel *label(const QString &text, double pixels, double opacity,
                         QFont::Weight weight = QFont::Normal);
    // A section heading: small, semibold, upper case, white at 0.5.
    static QLabel *sectionLabel(const QString &text);
    // A thin line between the sections.
    static QWidget *sectionDivider();
    // A small symbol drawn in white at an opacity, as a fixed-size label.
    static QLabel *symbol(const QString &name, double pixels, double opacity);

    // Light-on-dark colours for the controls inside root, and the accent for their marks.
    static void applyPalette(QWidget *root);
};
