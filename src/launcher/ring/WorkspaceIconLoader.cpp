/*
 * Turns picture requests into images on a private pool of two threads and delivers them on the
 * loader's own thread. A request marks its key as pending, a worker reads the picture, and a
 * queued call clears the key and emits loaded(). Workers share ownership of the mailbox and the
 * theme lookup, so both outlive the loader for as long as a worker needs them.
 */
#include "launcher/ring/WorkspaceIconLoader.h"

#include "platform/desktop/IconThemeLookup.h"
#include "platform/desktop/WorkspaceIcons.h"

#include <QFileInfo>
#include <QMutex>
#include <QThreadPool>

struct WorkspaceIconLoader::Mailbox
{
    QMutex mutex;
    WorkspaceIconLoader *loader = nullptr;
};

WorkspaceIconLoader::WorkspaceIconLoader(QObject *parent)
    : QObject(parent)
    , m_mailbox(std::make_shared<Mailbox>())
    , m_themes(std::make_shared<IconThemeLookup>(WorkspaceIcons::themeNames()))
    , m_workers(new QThreadPool)
{
    m_mailbox->loader = this;
    m_workers->setMaxThreadCount(2);
}

WorkspaceIconLoader::~WorkspaceIconLoader()
{
    {
        QMutexLocker lock(&m_mailbox->mutex);
        // Once this is null, a worker that finishes drops its picture. Calls already queued are
        // discarded by Qt together with their receiver.
        m_mailbox->loader = nullptr;
    }
    // Reading is bounded, but a stuck file system can hold a worker for ever: a busy one is
    // left to the end of the process rather than waited for.
    m_workers->clear();
    // A zero timeout only asks whether the pool is idle. Deleting a busy pool would block, because
    // QThreadPool's destructor waits for its threads.
    if (m_workers->waitForDone(0))
        delete m_workers;
}

void WorkspaceIconLoader::load(const Request &request)
{
    if (m_pending.contains(request.key))
        return;
    m_pending.insert(request.key);
    m_workers->start([request, mailbox = m_mailbox, themes = m_themes] {
        QImage image;
        // Only a vanished folder falls back to the themed name; a missing file still goes through
        // image() with its path.
        if (request.path.isEmpty() || (request.folder && !QFileInfo::exists(request.path)))
            image = WorkspaceIcons::themedImage(request.themedName, request.pixels, *themes);
        else
            image = WorkspaceIcons::image(request.path, request.desktopID, request.pixels, *themes);
        QMutexLocker lock(&mailbox->mutex);
        // The lock is held until the call is posted, so the destructor cannot finish between this
        // check and the use of the pointer.
        if (WorkspaceIconLoader *loader = mailbox->loader)
            QMetaObject::invokeMethod(loader, [loader, key = request.key, image = std::move(image)] {
                // The key is cleared before the signal, so a slot may ask for the same key again
                // at once.
                loader->m_pending.remove(key);
                Q_EMIT loader->loaded(key, image);
            }, Qt::QueuedConnection);
    });
}
