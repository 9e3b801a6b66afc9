#pragma once

#include <QEasingCurve>
#include <QVariantAnimation>

// A number that moves to a new target along an eased curve over a given time, starting from
// wherever it is now (so a reversed hover does not jump).
class EasedValue : public QObject
{
    Q_OBJECT
public:
    explicit EasedValue(double value = 0, QObject *parent = nullptr);

    double value() const { return m_value; }
    double target() const { return m_target; }
    void setValue(double value);
    void animateTo(double target, double seconds, const QEasingCurve &curve);
    bool isRunning() const { return m_animation.state() == QAbstractAnimation::Running; }

Q_SIGNALS:
    void valueChanged(double value);

private:
    double m_value;
    double m_target;
    QVariantAnimation m_animation;
};
