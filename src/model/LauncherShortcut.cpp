/*
 * Converts the shortcut choice to and from its preference text; no key is registered here.
 */
#include "model/LauncherShortcut.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

// Positions follow Value: ctrlOptSpace is 3 and finds its text at raws[3].
static const char *const raws[] = {"optZ", "ctrlOptZ", "shiftOptZ", "ctrlOptSpace", "none"};

QString LauncherShortcut::rawValue() const { return QString::fromLatin1(raws[m_value]); }

std::optional<LauncherShortcut> LauncherShortcut::fromRawValue(QStringView raw)
{
    for (LauncherShortcut s : allCases()) {
        if (raw == QLatin1String(raws[s.value()]))
            return s;
    }
    return std::nullopt;
}

const QList<LauncherShortcut> &LauncherShortcut::allCases()
{
    // fromRawValue() searches this list, so a value left out here would be read back by current()
    // as optZ.
    static const QList<LauncherShortcut> cases{optZ, ctrlOptZ, shiftOptZ, ctrlOptSpace, none};
    return cases;
}

LauncherShortcut LauncherShortcut::current()
{
    return fromRawValue(Preferences::get(PreferenceKeys::launcherShortcut)).value_or(optZ);
}
