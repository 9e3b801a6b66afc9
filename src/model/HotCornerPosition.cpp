/*
 * Turns a corner to and from its stored text, and reads the current choice from the preferences.
 * Text that matches no case comes back as an empty optional, which current() replaces with the
 * default.
 */
#include "model/HotCornerPosition.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

// Indexed by the enum value, so the order must be that of Value.
static const char *const raws[] = {"topRight", "topLeft", "bottomRight", "bottomLeft"};

QString HotCornerPosition::rawValue() const { return QString::fromLatin1(raws[m_value]); }

std::optional<HotCornerPosition> HotCornerPosition::fromRawValue(QStringView raw)
{
    for (HotCornerPosition p : allCases()) {
        if (raw == QLatin1String(raws[p.value()]))
            return p;
    }
    return std::nullopt;
}

const QList<HotCornerPosition> &HotCornerPosition::allCases()
{
    static const QList<HotCornerPosition> cases{topRight, topLeft, bottomRight, bottomLeft};
    return cases;
}

HotCornerPosition HotCornerPosition::current()
{
    return fromRawValue(Preferences::get(PreferenceKeys::hotCornerPosition)).value_or(topRight);
}
