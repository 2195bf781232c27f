#include "base/checked.h"

#include <limits>

namespace quorin::checked {

std::int64_t scale(std::int64_t value, std::int64_t numerator, std::int64_t denominator, Rounding rounding) {
    using Wide = __int128;
    const auto magnitude = [](Wide n) { return n < 0 ? -n : n; };

    const Wide product = Wide{value} * numerator;
    Wide quotient = product / denominator;
    if (rounding == Rounding::half_away_from_zero && 2 * magnitude(product % denominator) >= magnitude(denominator)) {
        quotient += (product < 0) == (denominator < 0) ? 1 : -1;
    }
    if (quotient < std::numeric_limits<std::int64_t>::min() || quotient > std::numeric_limits<std::int64_t>::max()) {
        throw amounts_too_large_error();
    }
    return static_cast<std::int64_t>(quotient);
}

} // namespace quorin::checked
