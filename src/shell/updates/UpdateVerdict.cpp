#include "shell/updates/UpdateVerdict.h"

UpdateVerdict UpdateVerdict::from(const FeedDownload::Result &download, const QString &runningVersion)
{
    UpdateVerdict verdict;
    switch (download.outcome) {
    case FeedDownload::Outcome::notAllowed:
    case FeedDownload::Outcome::unreachable:
    case FeedDownload::Outcome::httpError:
        verdict.kind = Kind::unreachable;
        return verdict;
    case FeedDownload::Outcome::tooLarge:
        verdict.kind = Kind::unreadable;
        return verdict;
    case FeedDownload::Outcome::received:
        break;
    }
    const auto releases = ReleaseFeed::parse(download.body);
    const auto newest = releases ? ReleaseFeed::newest(*releases) : std::nullopt;
    if (!newest) {
        verdict.kind = Kind::unreadable;
        return verdict;
    }
    verdict.release = *newest;
    verdict.kind = ReleaseFeed::compareVersions(newest->version, runningVersion) > 0 ? Kind::newerVersion
                                                                                     : Kind::upToDate;
    return verdict;
}
