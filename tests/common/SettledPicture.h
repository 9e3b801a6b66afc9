#pragma once

#include <QImage>
#include <QTest>

#include <utility>

// Waits until what `grab` gives has stopped changing (two pictures a few frames apart are
// the same), and gives that picture: fades and slides have come to rest. Where something
// keeps moving for longer than `timeoutMs`, gives the latest picture.
template <typename Grab>
QImage settledPicture(Grab grab, int timeoutMs = 5000)
{
    QImage last = grab();
    QImage now = last;
    (void)QTest::qWaitFor([&] {
        QTest::qWait(50); // two pictures a frame or more apart
        now = grab();
        return std::exchange(last, now) == now;
    }, timeoutMs);
    return now;
}
