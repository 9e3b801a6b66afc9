/*
 * Trims by moving two indexes inward and copying what lies between.
 */
#include "model/SpaceTrimming.h"

static bool isSpaceOrTab(QChar c)
{
    // Separator_Space takes in the no-break space too; line breaks belong to other categories.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimmedOfSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text[begin]))
        ++begin;
    while (end > begin && isSpaceOrTab(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}
