/*
 * Folds two preferences, whether the hot corner is on and which corner it is, into one list with
 * an extra entry for off. A pick is written by store, while observers on both keys call
 * showStored, so the list also follows changes made elsewhere.
 */
#include "shell/settings/HotCornerPicker.h"

#include "l10n/L10n.h"
#include "model/HotCornerPosition.h"
#include "preferences/PreferenceKeys.h"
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
    Preferences::observe(PreferenceKeys::hotCornerEnabled, this, [this] { showStored(); });
    Preferences::observe(PreferenceKeys::hotCornerPosition, this, [this] { showStored(); });
}

QString HotCornerPicker::storedTag()
{
    // The enabled flag wins: while it is false, the stored position is not looked at.
    if (!Preferences::get(PreferenceKeys::hotCornerEnabled))
        return offTag;
    return HotCornerPosition::current().rawValue();
}

void HotCornerPicker::store(const QString &tag)
{
    if (tag == offTag) {
        // The position is left as it was, so switching off does not forget the corner.
        Preferences::set(PreferenceKeys::hotCornerEnabled, false);
        return;
    }
    // The position goes first, so the corner is not switched on while the previous position is
    // still stored.
    Preferences::set(PreferenceKeys::hotCornerPosition, tag);
    Preferences::set(PreferenceKeys::hotCornerEnabled, true);
}

void HotCornerPicker::showStored()
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(findData(storedTag()));
}
