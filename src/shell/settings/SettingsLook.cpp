/*
 * Supplies the window's colours and fonts and builds its small parts: labels, headings, dividers
 * and symbols. These come back without a parent, so the caller has to place them in a layout or
 * own them. applyPalette() colours everything below a root widget by inheritance, while label()
 * sets the text colour on the label itself, which therefore keeps its own opacity.
 */
#include "shell/settings/SettingsLook.h"

#include "launcher/look/LauncherFont.h"
#include "shell/settings/SettingsSymbols.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace {
// A one-pixel line: the standard separator (white at 0.45 on a dark window) at opacity 0.35.
class DividerLine : public QWidget
{
public:
    DividerLine()
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The two opacities multiply to about 0.16.
        p.fillRect(rect(), SettingsLook::white(0.35 * 0.45));
    }
};
} // namespace

QColor SettingsLook::gradientTop()
{
    return QColor::fromRgbF(0.16f, 0.26f, 0.54f);
}

QColor SettingsLook::gradientBottom()
{
    return QColor::fromRgbF(0.10f, 0.18f, 0.40f);
}

QColor SettingsLook::accent()
{
    return QColor::fromRgbF(0.38f, 0.62f, 1.0f);
}

QColor SettingsLook::white(double opacity)
{
    // Keep the opacity within 0 to 1: outside it fromRgbF() returns an invalid colour.
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

QFont SettingsLook::font(double pixels, QFont::Weight weight, bool monospaced)
{
    QFont f = launcherFont(pixels, weight);
    if (monospaced) {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // The size is carried over in points, so launcherFont() must return a font sized in
        // points; pointSizeF() is -1 for one sized in pixels.
        fixed.setPointSizeF(f.pointSizeF());
        fixed.setWeight(weight);
        return fixed;
    }
    return f;
}

QLabel *SettingsLook::label(const QString &text, double pixels, double opacity, QFont::Weight weight)
{
    auto *l = new QLabel(text);
    // QLabel's default is to guess the format, and text that looks like markup would then be
    // rendered as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setFont(font(pixels, weight));
    QPalette pal = l->palette();
    // Without a group this sets the colour for all of them, so a disabled label does not dim.
    pal.setColor(QPalette::WindowText, white(opacity));
    l->setPalette(pal);
    return l;
}

QLabel *SettingsLook::sectionLabel(const QString &text)
{
    // Upper-cased for the interface language (German "ß" and the like follow its rules).
    QLabel *l = label(QLocale().toUpper(text), 11, 0.5, QFont::DemiBold);
    l->setObjectName(QStringLiteral("sectionLabel"));
    return l;
}

QWidget *SettingsLook::sectionDivider()
{
    return new DividerLine;
}

QLabel *SettingsLook::symbol(const QString &name, double pixels, double opacity)
{
    auto *l = new QLabel;
    // The square is a fifth larger than the asked size, rounded up: 12 gives 14.4 and so 15.
    const int side = int(std::ceil(pixels * 1.2));
    l->setFixedSize(side, side);
    l->setPixmap(SettingsSymbols::pixmap(name, side, white(opacity), l->devicePixelRatioF()));
    return l;
}

void SettingsLook::applyPalette(QWidget *root)
{
    QPalette pal = root->palette();
    const QColor text = white(0.85);
    // Disabled is left out here because its text colours are set separately at the end, at 0.3.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::WindowText, text);
        pal.setColor(group, QPalette::Text, Qt::white);
        pal.setColor(group, QPalette::ButtonText, Qt::white);
    }
    // Backgrounds, bevels and highlight include Disabled, so a disabled control keeps its blue and
    // only its text fades.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, gradientBottom());
        pal.setColor(group, QPalette::Base, QColor::fromRgbF(0.12f, 0.20f, 0.44f));
        pal.setColor(group, QPalette::AlternateBase, QColor::fromRgbF(0.14f, 0.23f, 0.49f));
        pal.setColor(group, QPalette::Button, QColor::fromRgbF(0.22f, 0.31f, 0.58f));
        pal.setColor(group, QPalette::Light, QColor::fromRgbF(0.34f, 0.43f, 0.68f));
        pal.setColor(group, QPalette::Midlight, QColor::fromRgbF(0.28f, 0.37f, 0.63f));
        pal.setColor(group, QPalette::Mid, QColor::fromRgbF(0.16f, 0.24f, 0.48f));
        pal.setColor(group, QPalette::Dark, QColor::fromRgbF(0.07f, 0.12f, 0.28f));
        pal.setColor(group, QPalette::Shadow, QColor::fromRgbF(0.03f, 0.05f, 0.14f));
        pal.setColor(group, QPalette::Highlight, accent());
        pal.setColor(group, QPalette::HighlightedText, Qt::white);
        pal.setColor(group, QPalette::ToolTipBase, QColor::fromRgbF(0.10f, 0.18f, 0.40f));
        pal.setColor(group, QPalette::ToolTipText, Qt::white);
    }
    pal.setColor(QPalette::Disabled, QPalette::WindowText, white(0.3));
    pal.setColor(QPalette::Disabled, QPalette::Text, white(0.3));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, white(0.3));
    // Child widgets inherit these colours except for roles they have set themselves.
    root->setPalette(pal);
}
