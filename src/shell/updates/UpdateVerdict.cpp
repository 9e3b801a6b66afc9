/*
 * Turns the feed's answer into a verdict: failed fetches are sorted out first, then the body is
 * parsed and its newest release compared with the running version.
 */
#include "shell/updates/UpdateVerdict.h"

UpdateVerdict UpdateVerdict::from(const FeedResult &download, const QString &runningVersion)
{
    UpdateVerdict verdict;
    switch (download.outcome) {
    case FeedResult::Outcome::notAllowed:
    case FeedResult::Outcome::unreachable:
    case FeedResult::Outcome::httpError:
        verdict.kind = Kind::unreachable;
        return verdict;
    case FeedResult::Outcome::tooLarge:
        verdict.kind = Kind::unreadable;
        return verdict;
    case FeedResult::Outcome::received:
        break;
    }
    const auto releases = ReleaseFeed::parse(download.body);
    // An unparsable body and an empty list both end as no release, hence unreadable.
    const auto newest = releases ? ReleaseFeed::newest(*releases) : std::nullopt;
    if (!newest) {
        verdict.kind = Kind::unreadable;
        return verdict;
    }
    verdict.release = *newest;
    // Numbers compare as numbers, so 1.10.0 is newer than 1.9.0; equal versions give 0 and count
    // as up to date.
    verdict.kind = ReleaseFeed::compareVersions(newest->version, runningVersion) > 0 ? Kind::newerVersion
                                                                                     : Kind::upToDate;
    return verdict;
}
