#pragma once

#include <QString>

class QFont;
class QFontMetricsF;

// Names cut to the room they are shown in, ending in "…". A name may be of any length (an
// imported file can hold one of 100 000 characters), and measuring, laying out or drawing
// all of it on every frame would freeze the ring and fill its picture caches; only its
// first `shownCharacters` are ever measured.
namespace ElidedName {

constexpr qsizetype shownCharacters = 400;

// The name's start, cut after shownCharacters (never inside a character) and then ending
// in "…"; the name itself when it is not longer.
QString head(const QString &name);

// The name on one line at most `width` wide.
QString oneLine(const QString &name, const QFontMetricsF &metrics, double width,
                Qt::TextElideMode mode = Qt::ElideRight);

// The name broken at word boundaries into at most `maxLines` lines of at most `width`, the
// last one cut with "…" when the name does not fit; lines apart by QChar::LineSeparator.
QString lines(const QString &name, const QFont &font, double width, int maxLines);

} // namespace ElidedName
