/*
 * Rounds one amount by the shop's rule, working on its magnitude in 64 bits so the sign never
 * affects the digits, and turns a result beyond the 32-bit range into nullopt.
 */
#include "core/rounding.h"

#include "platform/forms/msgbox.h"

#include <limits>

std::optional<int32_t> RoundAmount(int32_t amount, int16_t pos, int16_t mode)
{
    if (pos <= 0) return amount;
    if (pos >= 3) {
        vb::MsgBox(QStringLiteral("指定数は１０の位までです。"), vb::vbOKOnly);
        return 0;
    }
    const bool negative = amount < 0;
    // The magnitude is 64-bit because the negative of the smallest 32-bit value does not fit 32
    // bits.
    const int64_t magnitude = negative ? -static_cast<int64_t>(amount) : amount;
    int64_t rounded = magnitude;
    if (pos == 1) {
        const int64_t d = magnitude % 10;
        // For example, 1234 gives 1230 and 1235 gives 1240.
        if (mode == 1) rounded = d >= 5 ? magnitude + (10 - d) : magnitude - d;
        else if (mode == 2) rounded = d != 0 ? magnitude + (10 - d) : magnitude;
        else rounded = magnitude - d;
    } else {
        const int64_t t = magnitude % 100;
        // Half up at pos 2 looks at the tens digit: 1250 gives 1300, 1249 gives 1200.
        const int64_t d = t / 10;
        switch (mode) {
        case 1: rounded = d >= 5 ? magnitude + (100 - t) : magnitude - t; break;
        case 2: rounded = t != 0 ? magnitude + (100 - t) : magnitude; break;
        case 3: rounded = magnitude - t; break;
        default:
            vb::MsgBox(QStringLiteral("指定数は３までです。"), vb::vbOKOnly);
            return 0;
        }
    }
    const int64_t result = negative ? -rounded : rounded;
    // For example, 2147483645 rounded up at pos 1 becomes 2147483650, which exceeds the maximum,
    // so the result is nullopt.
    if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(result);
}
