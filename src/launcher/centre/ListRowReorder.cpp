#include "launcher/centre/ListRowReorder.h"

#include <algorithm>
#include <cmath>

bool ListRowReorder::isDrag(QPointF translation)
{
    return std::hypot(translation.x(), translation.y()) >= minimumDistance;
}

ListRowDrop ListRowReorder::drop(int currentIndex, int startIndex, double offset, double pitch, int listCount)
{
    ListRowDrop d;
    d.from = currentIndex >= 0 ? currentIndex : startIndex;
    d.offset = offset;
    // A pitch that is not a positive number cannot place anything: the row springs back.
    const double rows = pitch > 0 && std::isfinite(offset) ? std::clamp(offset / pitch, -1e6, 1e6) : 0;
    const long steps = std::lround(rows); // halves away from zero
    const int last = std::max(0, listCount - 1);
    d.target = int(std::clamp<long>(startIndex + steps, 0, last));
    if (d.moves())
        d.offset -= pitch * (d.target - d.from);
    return d;
}
