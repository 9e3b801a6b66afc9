#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class IconThemeLookup;
class QThreadPool;

// Reads the desktop's pictures of files, folders and applications on worker threads of its
// own, so a slow disk or a hostile entry or icon never holds up the launcher. Each picture is
// loaded once per key; the answer comes later through loaded(). Going away never waits for a
// worker: one that ends later finds no one to deliver to and drops its picture.
class WorkspaceIconLoader : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QString key;
        QString path;        // a desktop file, a file or a folder; empty for a themed name
        QString desktopID;   // an application's desktop file ID
        QString themedName;  // used when `path` is empty, or names a folder that is gone
        bool folder = false; // the item is a folder
        int pixels = 0;
    };

    explicit WorkspaceIconLoader(QObject *parent = nullptr);
    ~WorkspaceIconLoader() override;

    // Starts loading unless the same key is already under way.
    void load(const Request &request);
    bool isLoading() const { return !m_pending.isEmpty(); }

Q_SIGNALS:
    // The picture for a key; null when there is none to be had.
    void loaded(const QString &key, const QImage &image);

private:
    struct Mailbox;

    QSet<QString> m_pending;
    std::shared_ptr<Mailbox> m_mailbox;
    std::shared_ptr<IconThemeLookup> m_themes;
    QThreadPool *m_workers;
};
