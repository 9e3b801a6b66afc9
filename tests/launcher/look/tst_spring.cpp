/*
 * Tests SpringCurve at chosen times without any clock, and SpringAnimation as it runs in real
 * time, which is why those checks wait with a timeout. The last test samples the easing curves and
 * the conversion to milliseconds.
 */
#include <QtTest>

#include "launcher/look/Easing.h"
#include "launcher/look/Spring.h"

// The spring's motion and its behaviour when retargeted, and the eased curves' shapes.
class TestSpring : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void curveStartsWhereItIsAndSettles_data()
    {
        QTest::addColumn<double>("response");
        QTest::addColumn<double>("damping");
        QTest::newRow("ring change") << 0.32 << 0.78;
        QTest::newRow("back") << 0.3 << 0.75;
        QTest::newRow("row") << 0.22 << 0.825;
        // With damping 1 the formula for an overshooting spring would divide by sqrt(1 - 1) = 0,
        // so this row covers a case of its own.
        QTest::newRow("critical") << 0.3 << 1.0;
    }
    void curveStartsWhereItIsAndSettles()
    {
        QFETCH(double, response);
        QFETCH(double, damping);
        // Starts at displacement -1 with velocity 2, that is, already moving towards the target at
        // 0.
        const SpringCurve curve({response, damping}, -1.0, 2.0);
        QCOMPARE(curve.displacement(0), -1.0);
        QVERIFY(std::abs(curve.velocity(0) - 2.0) < 1e-9);
        // The velocity is the slope of the displacement.
        const double t = response / 3, h = 1e-6;
        // Compares with the slope measured between two points 2e-6 apart. The tolerance covers the
        // rounding that dividing by so small a step magnifies.
        QVERIFY(std::abs((curve.displacement(t + h) - curve.displacement(t - h)) / (2 * h) - curve.velocity(t)) < 1e-4);
        QVERIFY(!curve.settled(0, 0.001));
        QVERIFY(curve.settled(response * 3, 0.01));
    }

    void underdampedOvershootsOnce()
    {
        const SpringCurve curve({0.3, 0.75}, -1.0, 0.0);
        // The negated displacement starts at 1 and falls, so a value below 0 is past the target.
        // For a damping ratio of 0.75 the overshoot is exp(-pi * 0.75 / sqrt(1 - 0.75 * 0.75)),
        // about 0.028, which lies between the two bounds.
        double lowest = 0;
        for (double t = 0; t < 1; t += 0.001)
            lowest = std::min(lowest, -curve.displacement(t));
        QVERIFY(lowest < -0.01); // passes the target ...
        QVERIFY(lowest > -0.1);  // ... but only a little
    }

    void retargetKeepsVelocity()
    {
        SpringAnimation spring;
        spring.setSpring({0.4, 0.8});
        spring.setValue(0);
        spring.animateTo(100);
        // Waits until the spring is well on its way, so there is a velocity to keep.
        QTRY_VERIFY_WITH_TIMEOUT(spring.value() > 20, 2000);
        const double before = spring.value();
        const double velocity = spring.velocity();
        QVERIFY(velocity > 0);
        spring.animateTo(0);
        // No events are processed since the readings above, so value and velocity must be
        // unchanged by the new target.
        QCOMPARE(spring.velocity(), velocity);
        QCOMPARE(spring.value(), before);
        // Still moving up for a moment, then back down to rest on the new target.
        QTRY_VERIFY_WITH_TIMEOUT(spring.value() > before || spring.velocity() < velocity, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(spring.state(), QAbstractAnimation::Stopped, 3000);
        // A comparison with 0 leaves no tolerance, so the animation must end exactly on its
        // target.
        QCOMPARE(spring.value(), 0.0);
    }

    void settledTargetNeedsNoAnimation()
    {
        SpringAnimation spring;
        spring.setValue(5);
        // The spy is made after setValue, so that change is not counted.
        QSignalSpy changed(&spring, &SpringAnimation::valueChanged);
        spring.animateTo(5);
        QCOMPARE(spring.state(), QAbstractAnimation::Stopped);
        QCOMPARE(changed.count(), 0);
    }

    void easedCurves()
    {
        QVERIFY(std::abs(Easing::easeInOut().valueForProgress(0.5) - 0.5) < 0.01);
        QVERIFY(Easing::easeOut().valueForProgress(0.3) > 0.4);
        QVERIFY(Easing::easeIn().valueForProgress(0.3) < 0.2);
        for (const QEasingCurve &c : {Easing::easeInOut(), Easing::easeOut(), Easing::easeIn()}) {
            // Whatever their shape, the curves must begin at 0 and end at 1, or an animation would
            // jump at its ends.
            QCOMPARE(c.valueForProgress(0), 0.0);
            QCOMPARE(c.valueForProgress(1), 1.0);
        }
        QCOMPARE(Easing::msecs(0.14), 140);
        // A negative duration becomes 0.
        QCOMPARE(Easing::msecs(-1), 0);
    }
};

QTEST_GUILESS_MAIN(TestSpring)
#include "tst_spring.moc"
