#pragma once

#include "platform/network/WebClient.h"
#include "shell/updates/ReleaseFeed.h"

// What one update check found out, from the feed's answer and the running version.
struct UpdateVerdict
{
    enum class Kind {
        newerVersion,  // `release` is newer than what runs
        upToDate,      // the feed's newest release is not newer
        unreachable,   // no usable answer from the feed's address
        unreadable,    // an answer that is not a releases feed (or too large to be one)
    };

    Kind kind = Kind::unreachable;
    ReleaseFeed::Release release;   // the feed's newest release, when it was read

    static UpdateVerdict from(const FeedResult &download, const QString &runningVersion);
};

Q_DECLARE_METATYPE(UpdateVerdict)
