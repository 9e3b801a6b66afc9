/*
 * Builds colour effects as 3×4 matrices, joins them with then() and runs the result over single
 * colours or whole images. The first three columns weigh red, green and blue, and the fourth is an
 * offset on the 0 to 1 scale. Chained matrices are not clamped between steps; only map() and
 * apply() clamp, once at the end.
 */
#include "launcher/look/ColorMatrix.h"

#include <QtMath>
#include <algorithm>

namespace {
// Luminance weights of the filter matrices (sRGB primaries).
constexpr double kR = 0.2126, kG = 0.7152, kB = 0.0722;
}

ColorMatrix::ColorMatrix()
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = r == c ? 1 : 0;
}

ColorMatrix ColorMatrix::hueRotation(double degrees)
{
    const double a = qDegreesToRadians(degrees);
    const double cs = std::cos(a), sn = std::sin(a);
    ColorMatrix h;
    // In each row the factors of cs and of sn sum to zero and the weights sum to 1, so greys keep
    // their value at any angle. At 0 degrees (cs = 1, sn = 0) the rows become the identity.
    const double rows[3][3] = {
        {kR + cs * (1 - kR) + sn * -kR, kG + cs * -kG + sn * -kG, kB + cs * -kB + sn * (1 - kB)},
        {kR + cs * -kR + sn * 0.143, kG + cs * (1 - kG) + sn * 0.140, kB + cs * -kB + sn * -0.283},
        {kR + cs * -kR + sn * -(1 - kR), kG + cs * -kG + sn * kG, kB + cs * (1 - kB) + sn * kB},
    };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            h.m[r][c] = rows[r][c];
    return h;
}

ColorMatrix ColorMatrix::saturation(double s)
{
    ColorMatrix out;
    const double w[3] = {kR, kG, kB};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = (1 - s) * w[c] + (r == c ? s : 0);
    return out;
}

ColorMatrix ColorMatrix::brightness(double amount)
{
    ColorMatrix out;
    for (int r = 0; r < 3; ++r)
        out.m[r][3] = amount;
    return out;
}

ColorMatrix ColorMatrix::then(const ColorMatrix &next) const
{
    ColorMatrix out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // This is the matrix product next × this, with an implied last row of 0, 0, 0, 1. That
            // row is why the offset of next enters only in column 3, while this matrix's own
            // offset passes through the factors of next.
            double v = c == 3 ? next.m[r][3] : 0;
            for (int k = 0; k < 3; ++k)
                v += next.m[r][k] * m[k][c];
            out.m[r][c] = v;
        }
    }
    return out;
}

bool ColorMatrix::isIdentity() const
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (!qFuzzyIsNull(m[r][c] - (r == c ? 1 : 0)))
                return false;
    return true;
}

std::array<double, 3> ColorMatrix::map(double r, double g, double b) const
{
    std::array<double, 3> out;
    for (int row = 0; row < 3; ++row)
        out[row] = std::clamp(m[row][0] * r + m[row][1] * g + m[row][2] * b + m[row][3], 0.0, 1.0);
    return out;
}

QImage ColorMatrix::apply(const QImage &image) const
{
    // The identity returns the image in its own format; any other transform returns premultiplied
    // ARGB32.
    if (isIdentity())
        return image;
    // Premultiplied pixels: the offset scales with alpha so transparent edges stay clean.
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = out.width(), h = out.height();
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb px = line[x];
            const int a = qAlpha(px);
            if (a == 0)
                continue;
            const double alpha = a / 255.0;
            const double r = qRed(px) / 255.0, g = qGreen(px) / 255.0, b = qBlue(px) / 255.0;
            int channel[3];
            for (int row = 0; row < 3; ++row) {
                const double v = m[row][0] * r + m[row][1] * g + m[row][2] * b + m[row][3] * alpha;
                // A premultiplied channel may not exceed its alpha. With alpha 128 and brightness
                // 0.5, a red of 100 would become 100 + 64 = 164 and is held at 128.
                channel[row] = int(std::lround(std::clamp(v, 0.0, alpha) * 255.0));
            }
            line[x] = qRgba(channel[0], channel[1], channel[2], a);
        }
    }
    return out;
}
