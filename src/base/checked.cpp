/*
 * Divides in 128 bits under a chosen rounding and narrows the result to 64, so that `scale` holds
 * its product exactly and fails only when the final value doesn't fit.
 */
#include "base/checked.h"

#include <limits>

namespace quorin::checked {

__int128 divide(__int128 dividend, __int128 divisor, Rounding rounding) {
    const auto magnitude = [](__int128 n) { return n < 0 ? -n : n; };
    const auto quotient = dividend / divisor;
    // Zero means a tie: 7 / 2 leaves 1, and 2 * 1 - 2 = 0, so `half_to_even` moves the odd
    // quotient 3 to 4.
    const auto past_half = 2 * magnitude(dividend % divisor) - magnitude(divisor);
    const bool half_stays = rounding == Rounding::half_to_even && quotient % 2 == 0;
    if (rounding == Rounding::toward_zero || past_half < 0 || (past_half == 0 && half_stays)) {
        return quotient;
    }
    // The quotient may be 0 and carry no sign, so the operands give the direction: -2 / 3 goes
    // from 0 to -1.
    return quotient + ((dividend < 0) == (divisor < 0) ? 1 : -1);
}

std::int64_t narrow(__int128 value) {
    if (value < std::numeric_limits<std::int64_t>::min() || value > std::numeric_limits<std::int64_t>::max()) {
        throw amounts_too_large_error();
    }
    return static_cast<std::int64_t>(value);
}

std::int64_t scale(std::int64_t value, std::int64_t numerator, std::int64_t denominator, Rounding rounding) {
    return narrow(divide(__int128{value} * numerator, denominator, rounding));
}

} // namespace quorin::checked
