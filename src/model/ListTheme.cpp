/*
 * Keeps each theme's raw text, English name and four colours in one constant table, and answers
 * the accessors by indexing it with m_value. fromRawValue() goes the other way: it walks
 * allCases() and compares raw texts. The table, the enum in the header and the list in allCases()
 * must therefore change together.
 */
#include "model/ListTheme.h"

#include "l10n/L10n.h"

// Colour components are red, green and blue from 0 to 1; rgb() adds full opacity.
struct ThemeRow
{
    // ListsCodec writes this text into lists files, so renaming one makes files that hold the old
    // text unreadable.
    const char *raw;
    const char *english;
    float primary[3], deep[3], holeInner[3], holeOuter[3];
};

// Indexed by ListTheme::Value.
static constexpr ThemeRow rows[] = {
    {"blue", "Blue", {0.38f, 0.62f, 1.00f}, {0.18f, 0.40f, 0.85f}, {0.06f, 0.14f, 0.38f}, {0.10f, 0.22f, 0.55f}},
    {"purple", "Purple", {0.72f, 0.42f, 1.00f}, {0.45f, 0.18f, 0.80f}, {0.16f, 0.06f, 0.34f}, {0.30f, 0.12f, 0.55f}},
    {"green", "Green", {0.22f, 0.85f, 0.50f}, {0.10f, 0.52f, 0.28f}, {0.04f, 0.20f, 0.10f}, {0.08f, 0.35f, 0.18f}},
    {"orange", "Orange", {1.00f, 0.62f, 0.22f}, {0.78f, 0.35f, 0.05f}, {0.26f, 0.10f, 0.02f}, {0.50f, 0.20f, 0.04f}},
    {"red", "Red", {1.00f, 0.32f, 0.28f}, {0.72f, 0.12f, 0.10f}, {0.26f, 0.04f, 0.04f}, {0.50f, 0.08f, 0.08f}},
    {"teal", "Teal", {0.20f, 0.82f, 0.88f}, {0.08f, 0.50f, 0.62f}, {0.04f, 0.18f, 0.24f}, {0.08f, 0.35f, 0.45f}},
    {"silver", "Silver", {0.80f, 0.83f, 0.89f}, {0.42f, 0.46f, 0.54f}, {0.09f, 0.10f, 0.13f}, {0.26f, 0.28f, 0.34f}},
};

static QColor rgb(const float (&c)[3]) { return QColor::fromRgbF(c[0], c[1], c[2], 1.0f); }

QString ListTheme::rawValue() const { return QString::fromLatin1(rows[m_value].raw); }

std::optional<ListTheme> ListTheme::fromRawValue(QStringView raw)
{
    for (ListTheme theme : allCases()) {
        if (raw == QLatin1String(rows[theme.value()].raw))
            return theme;
    }
    return std::nullopt;
}

const QList<ListTheme> &ListTheme::allCases()
{
    // A theme left out here would still have a rawValue(), but fromRawValue() could not turn it
    // back.
    static const QList<ListTheme> cases{blue, purple, green, orange, red, teal, silver};
    return cases;
}

QString ListTheme::englishName() const { return QString::fromLatin1(rows[m_value].english); }

QString ListTheme::displayName() const { return L::colorName(englishName()); }

QColor ListTheme::primary() const { return rgb(rows[m_value].primary); }
QColor ListTheme::deep() const { return rgb(rows[m_value].deep); }
QColor ListTheme::holeInner() const { return rgb(rows[m_value].holeInner); }
QColor ListTheme::holeOuter() const { return rgb(rows[m_value].holeOuter); }
