#pragma once

#include <QString>
#include <optional>

// Where a file of ours may be written, so that a save never replaces anything else through it.
namespace WritableTarget {

// The file a save to `path` writes: `path` itself when nothing or a regular file is there;
// when `path` is a link (or a chain of links) that ends at a regular file, that file, so that
// settings kept as links to elsewhere go on working. Nothing for anything else: a device,
// pipe, socket or folder, a link to one, a link that leads nowhere or round in a loop.
std::optional<QString> of(const QString &path);

} // namespace WritableTarget
