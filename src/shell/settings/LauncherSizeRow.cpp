/*
 * Lets the user size the launcher with a slider and shows the size as a percentage. The row keeps
 * no copy of the size: a slider move writes the preference, the observer calls showStored(), and
 * that sets the text and the slider from the stored value. A write made elsewhere reaches the row
 * by the same path.
 */
#include "shell/settings/LauncherSizeRow.h"

#include "l10n/L10n.h"
#include "model/LauncherScale.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "shell/settings/SettingsLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

namespace {
// The slider works in steps of 0.05: positions 16 ... 28 stand for 0.80 ... 1.40.
constexpr int stepsPerUnit = 20;
constexpr int minimumStep = 16;
constexpr int maximumStep = 28;

double storedOrDefault()
{
    return Preferences::get(PreferenceKeys::launcherScale);
}
} // namespace

LauncherSizeRow::LauncherSizeRow(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(SettingsLook::symbol(QStringLiteral("circle.dashed"), 12, 0.55), 0, Qt::AlignVCenter);
    row->addWidget(SettingsLook::label(L::launcherSize(), 13, 0.85), 0, Qt::AlignVCenter);

    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setObjectName(QStringLiteral("launcherSizeSlider"));
    m_slider->setRange(minimumStep, maximumStep);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(2);
    m_slider->setAccessibleName(L::launcherSize());
    row->addWidget(m_slider, 1, Qt::AlignVCenter);

    m_percent = SettingsLook::label(QString(), 12, 0.75, QFont::Medium);
    m_percent->setObjectName(QStringLiteral("launcherSizePercent"));
    m_percent->setFont(SettingsLook::font(12, QFont::Medium, true));
    // A fixed width keeps the slider from changing length when the text goes from "95%" to "100%".
    m_percent->setFixedWidth(46);
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_percent, 0, Qt::AlignVCenter);

    showStored();
    connect(m_slider, &QSlider::valueChanged, this, [](int step) {
        // The cast matters: step 17 gives 17 / 20 = 0.85, while an integer division would give 0
        // or 1.
        Preferences::set(PreferenceKeys::launcherScale, double(step) / stepsPerUnit);
    });
    Preferences::observe(PreferenceKeys::launcherScale, this, [this] { showStored(); });
}

QString LauncherSizeRow::percentText(std::optional<double> stored)
{
    double value = stored.value_or(1.0);
    // Anything that cannot be written as a whole number of percent shows the effective size.
    if (!std::isfinite(value) || std::fabs(value * 100) > 1e9)
        value = effectiveLauncherScale(value);
    // The test above keeps a huge or non-finite stored value out of this conversion to an integer;
    // 1.125 becomes 112.5 and shows as "113%".
    return QString::number(qint64(std::round(value * 100))) + QLatin1Char('%');
}

void LauncherSizeRow::showStored()
{
    const double stored = storedOrDefault();
    m_percent->setText(percentText(stored));
    // Without the blocker, setValue() would emit valueChanged and write the rounded, clamped step
    // back: a stored 1.5 would turn into 1.4 just by being shown.
    const QSignalBlocker quiet(m_slider);
    // NaN or infinity puts the slider at 20, the step for 1.0. A stored 0.87 gives 17.4 and so
    // step 17, while the text still says "87%".
    const double step = std::isfinite(stored) ? std::round(stored * stepsPerUnit) : stepsPerUnit;
    m_slider->setValue(int(std::clamp(step, double(minimumStep), double(maximumStep))));
}
