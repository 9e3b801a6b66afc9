#include "shell/settings/HotCornerPicker.h"

#include "l10n/L10n.h"
#include "model/HotCornerPosition.h"
#include "preferences/Preferences.h"

#include <QSignalBlocker>

HotCornerPicker::HotCornerPicker(QWidget *parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("hotCornerPicker"));
    addItem(L::cornerOff(), offTag);
    addItem(L::cornerTopRight(), HotCornerPosition(HotCornerPosition::topRight).rawValue());
    addItem(L::cornerTopLeft(), HotCornerPosition(HotCornerPosition::topLeft).rawValue());
    addItem(L::cornerBottomRight(), HotCornerPosition(HotCornerPosition::bottomRight).rawValue());
    addItem(L::cornerBottomLeft(), HotCornerPosition(HotCornerPosition::bottomLeft).rawValue());
    showStored();
    connect(this, &QComboBox::activated, this, [this](int index) { store(itemData(index).toString()); });
    connect(Preferences::notifier(), &PreferencesNotifier::changed, this, [this](const QString &key) {
        if (key == enabledKey || key == HotCornerPosition::key)
            showStored();
    });
}

QString HotCornerPicker::storedTag()
{
    if (!Preferences::boolValue(enabledKey, true))
        return offTag;
    return HotCornerPosition::current().rawValue();
}

void HotCornerPicker::store(const QString &tag)
{
    if (tag == offTag) {
        Preferences::setBool(enabledKey, false);
        return;
    }
    Preferences::setString(HotCornerPosition::key, tag);
    Preferences::setBool(enabledKey, true);
}

void HotCornerPicker::showStored()
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(findData(storedTag()));
}
