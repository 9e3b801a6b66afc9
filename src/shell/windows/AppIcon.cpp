#include "shell/windows/AppIcon.h"

#include <QIconEngine>
#include <QPainter>

static void loadAppIconResource()
{
    // The resource lives in a static library: name it, so the linker keeps it.
    Q_INIT_RESOURCE(AppIcon);
}

namespace {
// Looks the icon up only when something first draws or measures it. The application's window
// icon is set before anything is shown, and the theme lookup, the SVG icon plugin and its
// renderer would otherwise all run on the way to the first window.
class DeferredAppIconEngine : public QIconEngine
{
public:
    QIconEngine *clone() const override { return new DeferredAppIconEngine; }
    QString key() const override { return QStringLiteral("DeferredAppIcon"); }
    QString iconName() override { return AppIcon::id(); }
    // The carried SVG is there whatever the theme holds.
    bool isNull() override { return false; }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        resolved().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return resolved().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return resolved().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return resolved().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return resolved().availableSizes(mode, state);
    }

private:
    static const QIcon &resolved()
    {
        // Kept to the end of the run, like Qt's own icon caches.
        static const QIcon *icon = new QIcon(QIcon::fromTheme(AppIcon::id(), AppIcon::bundled()));
        return *icon;
    }
};

// Draws nothing, yet is no null icon, which a window would replace by the application's.
class BlankIconEngine : public QIconEngine
{
public:
    QIconEngine *clone() const override { return new BlankIconEngine; }
    QString key() const override { return QStringLiteral("BlankIcon"); }
    bool isNull() override { return false; }
    void paint(QPainter *, const QRect &, QIcon::Mode, QIcon::State) override {}
    QPixmap pixmap(const QSize &, QIcon::Mode, QIcon::State) override { return {}; }
    QPixmap scaledPixmap(const QSize &, QIcon::Mode, QIcon::State, qreal) override { return {}; }
};
} // namespace

QString AppIcon::id()
{
    return QStringLiteral("org.wrenhollow.Wrenhollow");
}

QIcon AppIcon::bundled()
{
    loadAppIconResource();
    return QIcon(QStringLiteral(":/icons/org.wrenhollow.Wrenhollow.svg"));
}

QIcon AppIcon::icon()
{
    return QIcon(new DeferredAppIconEngine);
}

QIcon AppIcon::blank()
{
    return QIcon(new BlankIconEngine);
}
