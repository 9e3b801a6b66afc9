/*
 * Turns hex text into an opaque colour in one pass: trim both ends, drop the prefix, gather digits
 * four bits at a time, then split the low 24 bits.
 */
#include "model/ColorFromHex.h"

#include <limits>

static int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

QColor colorFromHex(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && !text[begin].isLetterOrNumber())
        ++begin;
    while (end > begin && !text[end - 1].isLetterOrNumber())
        --end;
    QStringView rest = text.mid(begin, end - begin);
    if (rest.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        rest = rest.mid(2);

    // Like a text scanner's unsigned 64-bit read: a value too large for 64 bits saturates.
    quint64 value = 0;
    for (QChar c : rest) {
        const int digit = hexDigit(c);
        if (digit < 0)
            break;
        // Above this bound a shift would lose the top bits. Once saturated the value stays there,
        // so a 17-digit text starting with 1 gives white.
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            value = std::numeric_limits<quint64>::max();
        else
            value = (value << 4) | quint64(digit);
    }
    // "#3B82F6" gives 59, 130 and 246.
    return QColor::fromRgb(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}
