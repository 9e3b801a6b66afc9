#pragma once

#include <QImage>
#include <QObject>
#include <QString>

// One caller's wait for a link's site icon. The favicon cache answers it once through
// finished(), with a null image when it found nothing; deleting it gives the answer up (and
// stops the download when nobody else waits for the same host).
class FaviconLookup : public QObject
{
    Q_OBJECT
public:
    explicit FaviconLookup(const QString &host, QObject *parent = nullptr)
        : QObject(parent), m_host(host) {}

    QString host() const { return m_host; }
    bool isFinished() const { return m_finished; }
    QImage image() const { return m_image; }

    // Called by the cache.
    void deliver(const QImage &image)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_image = image;
        Q_EMIT finished(image);
    }

Q_SIGNALS:
    void finished(const QImage &image);

private:
    QString m_host;
    QImage m_image;
    bool m_finished = false;
};
