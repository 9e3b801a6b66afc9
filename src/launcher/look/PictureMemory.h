#pragma once

#include <QImage>
#include <QSize>

// A premultiplied ARGB picture of `devicePixels`, blank (all zero), for a picture that is painted
// whole as soon as it is made (a layer of the ring, its background). From about 2 MB on, its
// memory is asked of the kernel in 2 MB pages where the system allows it: the first frame then
// takes a handful of page faults instead of one per 4 KB, which are most of the cost of a new
// picture that size. Smaller, and where the system refuses, it is an ordinary QImage.
QImage newPictureImage(QSize devicePixels);
