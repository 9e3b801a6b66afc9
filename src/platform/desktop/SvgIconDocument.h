#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// Drawing an SVG icon from a file nobody vouched for: a compressed file is unpacked only up to
// a limit, and the drawing keeps nothing that would make the SVG renderer read another file or
// address (images, scripts, foreign content, links that do not stay inside the document, style
// imports, entity declarations). Reads only memory; safe on any thread.
namespace SvgIconDocument {

// Largest SVG document, once unpacked, that is drawn.
constexpr qint64 maxUnpackedBytes = 8 * 1024 * 1024;

bool isCompressed(const QByteArray &bytes);

// The document in `bytes`, unpacked when it is gzip-compressed; nothing when it is, or unpacks
// to, more than `maxBytes`, or is broken.
std::optional<QByteArray> unpacked(const QByteArray &bytes, qint64 maxBytes = maxUnpackedBytes);

// The document without its external references; empty when it is not well-formed XML.
QByteArray selfContained(const QByteArray &svg);

// The icon drawn to fit a pixels × pixels square (keeping its proportions), from the bytes of
// an .svg or .svgz file; null when they are not a drawable SVG within the limits.
QImage render(const QByteArray &fileBytes, int pixels);

} // namespace SvgIconDocument
