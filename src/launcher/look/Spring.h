#pragma once

#include <QAbstractAnimation>

// A damped spring given as response (seconds for one undamped period) and damping fraction.
// SpringCurve is its closed-form motion from a start displacement and velocity; it has no
// clock of its own, so tests can sample it.
struct Spring
{
    double response = 0.3;
    double damping = 0.75;
};

class SpringCurve
{
public:
    SpringCurve(Spring spring, double displacement, double velocity);
    // Displacement from the target and velocity, t seconds after the start.
    double displacement(double t) const;
    double velocity(double t) const;
    // Close enough to the target, and slow enough, to stop.
    bool settled(double t, double tolerance) const;

private:
    double m_omega0;
    double m_zeta;
    double m_u0;
    double m_v0;
};

// A value that follows its target on a spring. Retargeting while it moves keeps the current
// position and velocity, so an interrupted motion bends smoothly instead of jumping.
// It runs until it settles, then stops and lands exactly on the target.
class SpringAnimation : public QAbstractAnimation
{
    Q_OBJECT
public:
    explicit SpringAnimation(QObject *parent = nullptr);

    void setSpring(Spring spring) { m_spring = spring; }
    Spring spring() const { return m_spring; }
    // Distance from the target below which the motion counts as finished.
    void setTolerance(double tolerance) { m_tolerance = tolerance; }

    double value() const { return m_value; }
    double target() const { return m_target; }
    double velocity() const { return m_velocity; }

    // Jumps to value at once, stopping any motion.
    void setValue(double value);
    // Moves toward target on the spring, starting from where the value is now.
    void animateTo(double target);
    void animateTo(double target, Spring spring);

    int duration() const override { return -1; }

Q_SIGNALS:
    void valueChanged(double value);

protected:
    void updateCurrentTime(int currentTime) override;

private:
    void publish(double value);

    Spring m_spring;
    double m_tolerance = 0.001;
    double m_value = 0;
    double m_target = 0;
    double m_velocity = 0;
    double m_startDisplacement = 0;
    double m_startVelocity = 0;
    int m_startTime = 0;
};
