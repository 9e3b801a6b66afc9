#pragma once

#include <QImage>
#include <array>

// A colour transform on red, green and blue: three rows of three factors and an offset.
// Hue rotation and saturation follow the usual luminance-preserving filter matrices;
// brightness adds to every channel. Transforms compose like the filters they stand for,
// so the icon effects are applied to an image in a single pass.
class ColorMatrix
{
public:
    ColorMatrix(); // identity

    static ColorMatrix hueRotation(double degrees);
    static ColorMatrix saturation(double amount);
    static ColorMatrix brightness(double amount);

    // The transform that applies this one first, then `next`.
    ColorMatrix then(const ColorMatrix &next) const;
    bool isIdentity() const;

    // Each colour channel in 0 … 1; the result is clamped.
    std::array<double, 3> map(double r, double g, double b) const;
    // A copy of image with the transform applied to every pixel; alpha is kept.
    QImage apply(const QImage &image) const;

    double at(int row, int column) const { return m[row][column]; }

private:
    double m[3][4];
};
