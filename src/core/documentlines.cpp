/*
 * Turns a line's amount text into whole yen for the totals, and back into the text a line shows.
 */
#include "core/documentlines.h"

#include "platform/vb/convert.h"
#include "platform/vb/format.h"

#include <cmath>

namespace document {

std::optional<qint64> lineAmount(const QString& text)
{
    const auto n = vb::parseNumber(text);
    // A limit of 1e15 keeps the cast within qint64.
    if (!n || !std::isfinite(*n) || std::fabs(*n) > 1e15) return std::nullopt;
    // Halves go to even: "2.5" gives 2 and "3.5" gives 4.
    return static_cast<qint64>(vb::roundHalfEven(*n));
}

QString shownLineAmount(const QString& text)
{
    const auto n = lineAmount(text);
    return n ? vb::amountText(*n) : text;
}

}  // namespace document
