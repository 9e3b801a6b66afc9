/*
 * Maps the icon appearance to and from text; stored() runs the preference through fromRawValue(),
 * which searches allCases() for an exact, case-sensitive match.
 */
#include "model/LauncherAppearance.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

// Entry n is the text of enum value n, so raws[2] is "dark". Reordering only one of the two would
// change what saved choices mean.
static const char *const raws[] = {"auto", "light", "dark"};

QString LauncherAppearance::rawValue() const { return QString::fromLatin1(raws[m_value]); }

std::optional<LauncherAppearance> LauncherAppearance::fromRawValue(QStringView raw)
{
    for (LauncherAppearance a : allCases()) {
        if (raw == QLatin1String(raws[a.value()]))
            return a;
    }
    return std::nullopt;
}

const QList<LauncherAppearance> &LauncherAppearance::allCases()
{
    static const QList<LauncherAppearance> cases{auto_, light, dark};
    return cases;
}

LauncherAppearance LauncherAppearance::stored()
{
    return fromRawValue(Preferences::get(PreferenceKeys::launcherAppearance)).value_or(auto_);
}
