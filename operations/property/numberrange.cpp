/*
 * Parses one floor or room entry into a NumberRange. The shape of the text is checked first, then
 * the text is split at its single dash, and then each part's length and the order of the two
 * values are checked.
 */
#include "operations/property/numberrange.h"

namespace {

constexpr int kMaxPartLength = 8;

} // namespace

NumberRange ParseNumberRange(const QString &text)
{
    const NumberRange refused;
    if (text.isEmpty() || text.startsWith(u'-') || text.endsWith(u'-') || text.count(u'-') > 1)
        return refused;
    for (const QChar c : text) {
        // The unicode() < 128 test keeps ASCII digits only; isDigit alone also accepts digits of
        // other scripts.
        if (!(c.isDigit() && c.unicode() < 128) && c != u'-')
            return refused;
    }
    NumberRange range;
    const int dash = text.indexOf(u'-');
    if (dash < 0) {
        range.kind = 1;
        range.first = range.last = text;
    } else {
        range.kind = 2;
        range.first = text.left(dash);
        range.last = text.mid(dash + 1);
    }
    if (range.first.size() > kMaxPartLength || range.last.size() > kMaxPartLength)
        return refused;
    // "5-5" and "9-3" are refused, while a single number skips this check.
    if (range.kind == 2 && range.lastValue() <= range.firstValue())
        return refused;
    return range;
}
