/*
 * Moves a value along the exact solution of a damped spring. animateTo records the distance from
 * the target and the current velocity; each clock tick then evaluates a SpringCurve at the time
 * since that moment, so no error builds up between frames. Once the curve settles, the target
 * itself is published and the clock stops.
 */
#include "launcher/look/Spring.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double pi = 3.14159265358979323846;
}

SpringCurve::SpringCurve(Spring spring, double displacement, double velocity)
    : m_omega0(2.0 * pi / std::max(spring.response, 0.001))
    , m_zeta(std::max(spring.damping, 0.0))
    , m_u0(displacement)
    , m_v0(velocity)
{
}

double SpringCurve::displacement(double t) const
{
    const double w0 = m_omega0;
    if (m_zeta < 1.0) {
        // Real and above zero only for damping below 1, which the branch ensures; damping 0.75
        // gives 0.66 of w0.
        const double wd = w0 * std::sqrt(1.0 - m_zeta * m_zeta);
        return std::exp(-m_zeta * w0 * t)
               * (m_u0 * std::cos(wd * t) + ((m_v0 + m_zeta * w0 * m_u0) / wd) * std::sin(wd * t));
    }
    // Critically damped (and anything stiffer is treated as critical).
    return std::exp(-w0 * t) * (m_u0 + (m_v0 + w0 * m_u0) * t);
}

double SpringCurve::velocity(double t) const
{
    const double w0 = m_omega0;
    if (m_zeta < 1.0) {
        const double wd = w0 * std::sqrt(1.0 - m_zeta * m_zeta);
        const double a = m_u0;
        const double b = (m_v0 + m_zeta * w0 * m_u0) / wd;
        const double e = std::exp(-m_zeta * w0 * t);
        const double c = std::cos(wd * t), s = std::sin(wd * t);
        // The time derivative of displacement() by the product rule; the two must change together.
        return e * (-m_zeta * w0 * (a * c + b * s) + wd * (b * c - a * s));
    }
    const double b = m_v0 + w0 * m_u0;
    return std::exp(-w0 * t) * (b - w0 * (m_u0 + b * t));
}

bool SpringCurve::settled(double t, double tolerance) const
{
    // The velocity is compared per response period, so slow springs are not cut short.
    return std::abs(displacement(t)) < tolerance && std::abs(velocity(t)) / m_omega0 < tolerance;
}

SpringAnimation::SpringAnimation(QObject *parent)
    : QAbstractAnimation(parent)
{
}

void SpringAnimation::setValue(double value)
{
    stop();
    m_target = value;
    m_velocity = 0;
    publish(value);
}

void SpringAnimation::animateTo(double target, Spring spring)
{
    m_spring = spring;
    animateTo(target);
}

void SpringAnimation::animateTo(double target)
{
    m_target = target;
    m_startDisplacement = m_value - target;
    m_startVelocity = m_velocity;
    // Already there and almost still: land on the target without starting the clock.
    if (std::abs(m_startDisplacement) < m_tolerance && std::abs(m_startVelocity) < m_tolerance) {
        stop();
        m_velocity = 0;
        publish(target);
        return;
    }
    // A running clock is not restarted; its present time becomes the new curve's zero. Retargeted
    // at 200 ms, a tick at 216 ms gives t = 0.016.
    if (state() == Running) {
        m_startTime = currentTime();
    } else {
        m_startTime = 0;
        start();
    }
}

void SpringAnimation::updateCurrentTime(int currentTime)
{
    const double t = (currentTime - m_startTime) / 1000.0;
    const SpringCurve curve(m_spring, m_startDisplacement, m_startVelocity);
    if (curve.settled(t, m_tolerance)) {
        m_velocity = 0;
        publish(m_target);
        stop();
        return;
    }
    m_velocity = curve.velocity(t);
    publish(m_target + curve.displacement(t));
}

void SpringAnimation::publish(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged(value);
}
