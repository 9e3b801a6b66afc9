/*
 * Drives one number through a QVariantAnimation whose ticks update m_value and are passed on as
 * valueChanged(); setValue() stops any run and jumps.
 */
#include "launcher/look/EasedValue.h"

#include "launcher/look/Easing.h"

EasedValue::EasedValue(double value, QObject *parent)
    : QObject(parent)
    , m_value(value)
    , m_target(value)
{
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_value = v.toDouble();
        Q_EMIT valueChanged(m_value);
    });
}

void EasedValue::setValue(double value)
{
    m_animation.stop();
    m_target = value;
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged(value);
}

void EasedValue::animateTo(double target, double seconds, const QEasingCurve &curve)
{
    // Asking again for the target already being approached must not restart the run, or repeated
    // calls would keep delaying its end.
    if (target == m_target && (isRunning() || target == m_value))
        return;
    m_animation.stop();
    m_target = target;
    if (seconds <= 0 || target == m_value) {
        setValue(target);
        return;
    }
    m_animation.setDuration(Easing::msecs(seconds));
    m_animation.setEasingCurve(curve);
    // Stopping leaves m_value where the last tick put it, so the new run continues from there.
    m_animation.setStartValue(m_value);
    m_animation.setEndValue(target);
    m_animation.start();
}
