#include "shell/windows/AppIcon.h"

static void loadAppIconResource()
{
    // The resource lives in a static library: name it, so the linker keeps it.
    Q_INIT_RESOURCE(AppIcon);
}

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
    return QIcon::fromTheme(id(), bundled());
}
