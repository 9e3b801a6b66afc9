/*
 * Shortens a name by character count first and by measured width second, so the cost of measuring
 * stays bounded however long the name is. The count cuts avoid splitting surrogate pairs.
 */
#include "launcher/look/ElidedName.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace {
const QChar ellipsis(0x2026);
}

QString ElidedName::head(const QString &name)
{
    if (name.size() <= shownCharacters)
        return name;
    qsizetype cut = shownCharacters;
    // If the character at index 399 is the first half of a pair, the cut moves to 399 and drops
    // the whole pair.
    if (name.at(cut - 1).isHighSurrogate())
        --cut;
    return name.left(cut) + ellipsis;
}

QString ElidedName::oneLine(const QString &name, const QFontMetricsF &metrics, double width, Qt::TextElideMode mode)
{
    if (name.size() <= shownCharacters || mode == Qt::ElideRight)
        return metrics.elidedText(head(name), mode, width);
    // Cut in the middle: keep the name's two ends.
    qsizetype half = shownCharacters / 2;
    // A name of 1000 characters keeps 0 to 199 and 800 to 999; either end gives up one more
    // character if its cut would split a pair.
    qsizetype tail = name.size() - half;
    if (name.at(half - 1).isHighSurrogate())
        --half;
    if (name.at(tail).isLowSurrogate())
        ++tail;
    return metrics.elidedText(name.left(half) + ellipsis + name.mid(tail), mode, width);
}

QString ElidedName::lines(const QString &name, const QFont &font, double width, int maxLines)
{
    const QString text = head(name);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList out;
    layout.beginLayout();
    for (int n = 0; n < maxLines; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const bool last = n == maxLines - 1;
        const QString rest = text.mid(line.textStart());
        // The last allowed line is given all the remaining text, not just its wrapped part, so
        // that the elision sees the overflow and adds the "…".
        if (last && line.textStart() + line.textLength() < text.size()) {
            out << QFontMetricsF(font).elidedText(rest.simplified(), Qt::ElideRight, width);
            break;
        }
        out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out.join(QChar(QChar::LineSeparator));
}
