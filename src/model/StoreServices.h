#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// What the store asks of the desktop: finding and naming applications, opening things and
// keeping bookmarks of files. The real implementation lives in the platform layer (GIO);
// the store only ever talks to this interface, so it stays Qt Core and testable.
class StoreServices
{
public:
    virtual ~StoreServices() = default;

    // The desktop file of the installed application with this desktop ID; none when it is
    // not installed, hidden, or its TryExec fails.
    virtual std::optional<QString> applicationPath(const QString &desktopId) = 0;

    // The desktop ID of the installed application whose desktop file lies at this path;
    // empty when the path is not an installed entry (also for a desktop file outside the
    // applications folders, which is never run).
    virtual QString applicationId(const QString &path) = 0;

    // The name of the installed application at this desktop file: its Name in the interface
    // language, else its plain Name; empty when it has none or is not installed.
    virtual QString applicationName(const QString &path) = 0;

    // The name the file manager shows for any other file or folder; empty when unknown.
    virtual QString displayName(const QString &path) = 0;

    // Opening with the user's default handler, or starting an installed application.
    // The result only tells whether it was handed over; callers do not report failures.
    virtual bool openUrl(const QUrl &url) = 0;
    virtual bool openFile(const QString &path) = 0;
    virtual bool openApplication(const QString &desktopFilePath) = 0;

    // Bookmarks of files: made from a path, resolved back to a path (stale when the record
    // should be made anew). Bytes that are not ours never resolve. Resolving looks only at
    // the recorded path, and is quick: none when nothing is there any more.
    struct ResolvedBookmark
    {
        QString path;
        bool isStale = false;
    };
    virtual std::optional<QByteArray> makeBookmark(const QString &path, bool securityScoped) = 0;
    virtual std::optional<ResolvedBookmark> resolveBookmark(const QByteArray &bookmark,
                                                            bool securityScoped) = 0;
    // Where a bookmarked file whose recorded path is gone went: a search of the file system
    // that may take a second. Called on a thread of its own, one search at a time: it touches
    // nothing but the file system. None when not found (or the bytes are not ours).
    virtual std::optional<ResolvedBookmark> findMovedBookmark(const QByteArray &bookmark)
    {
        Q_UNUSED(bookmark);
        return std::nullopt;
    }
    // Access to a bookmarked file kept for the run; false when the platform grants none.
    virtual bool startAccess(const QString &path) = 0;
    virtual void stopAccess(const QString &path) = 0;
};
