#include <QtTest>

// Placeholder so CTest has something to run until the model's own tests land.
class TestSmoke : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void builds() { QVERIFY(true); }
};

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
