#pragma once

#include <QPointF>

// Where a list row dragged up or down in the ring's centre lands. Plain arithmetic, so the
// rules can be checked without a window.
struct ListRowDrop
{
    int from = 0;       // where the dragged list stands now
    int target = 0;     // where it goes; always a valid index (0 with no lists)
    double offset = 0;  // the row's offset from its new place, so it stays where it was let go
    bool moves() const { return target != from; }
};

class ListRowReorder
{
public:
    // A press that travels this far (points, in any direction) is a drag, never a click.
    static constexpr double minimumDistance = 6;
    // After the release the row keeps its dragged look this long, while it settles.
    static constexpr int settleMs = 320;

    static bool isDrag(QPointF translation);

    // currentIndex: where the dragged list stands now (-1 when it is gone, then the drag's
    // start counts); startIndex: the row the drag began on; offset: the row's vertical
    // distance from its place (positive down); pitch: row to row. The offset is counted in
    // whole rows, halves away from zero, from the start row and kept within the lists.
    static ListRowDrop drop(int currentIndex, int startIndex, double offset, double pitch, int listCount);
};
