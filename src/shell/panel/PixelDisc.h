#pragma once

#include <QPointF>
#include <QRegion>

// The pixels whose centres lie within `radius` of `centre` (window coordinates, where pixel
// (x, y) covers x…x+1, y…y+1): a disc as a one-bit shape sees it, centred exactly where a
// painter draws a circle about the same point, half-pixel centres included.
QRegion pixelDisc(QPointF centre, double radius);
