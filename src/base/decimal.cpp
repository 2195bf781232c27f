/*
 * Computes on mantissas widened to 512-bit integers, then brings the result back to 96 bits and 28
 * places. Sums and products are exact until `Wide::nearest` rounds them, and a division passes its
 * dividend and divisor on undivided, so each operator rounds once. Comparison only aligns the two
 * scales and doesn't round.
 */
#include "base/decimal.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <array>
#include <limits>

namespace quorin {
namespace {

/// Holds a mantissa times 10^56, the most that a quotient needs.
using Integer = boost::multiprecision::checked_int512_t;

// The table runs from 10^0 to 10^56, since a division can raise its dividend by 28 + 28 places. An
// exponent outside it makes `at` throw.
const Integer& power_of_ten(int exponent) {
    static const auto powers = [] {
        std::array<Integer, 57> table{1};
        for (std::size_t i = 1; i < table.size(); ++i) {
            table[i] = table[i - 1] * 10;
        }
        return table;
    }();
    return powers.at(static_cast<std::size_t>(exponent));
}

Integer divide_to_even(const Integer& dividend, const Integer& divisor) {
    Integer quotient;
    Integer remainder;
    divide_qr(dividend, divisor, quotient, remainder);
    // `divide_qr` cuts toward zero, so twice the remainder against the divisor tells whether to
    // step away from zero. The signs of the operands give the direction, as the quotient may be 0.
    const int against_half = abs(remainder * 2).compare(abs(divisor));
    if (against_half > 0 || (against_half == 0 && quotient % 2 != 0)) {
        quotient += dividend.sign() * divisor.sign();
    }
    return quotient;
}

} // namespace

/// The arithmetic that needs more bits than a `Decimal` has.
struct Decimal::Wide {
    // `scale` must be at least the number's own, as this can add places but not drop them.
    static Integer at_scale(Decimal number, int scale) {
        return Integer{number.mantissa_} * power_of_ten(scale - number.scale_);
    }

    /// The nearest decimal to dividend ÷ divisor ÷ 10^scale. Each try starts from the exact value, so that it is
    /// rounded only once.
    static Decimal nearest(const Integer& dividend, const Integer& divisor, int scale) {
        static const Integer largest{max_mantissa};
        // Gives up one place at a time until the mantissa fits. 100 / 3 at 28 places needs about
        // 3.3 * 10^29, above the limit of about 7.9 * 10^28, so it is kept at 27 places.
        for (int places = std::min(scale, max_scale); places >= 0; --places) {
            const auto mantissa = divide_to_even(dividend, divisor * power_of_ten(scale - places));
            if (abs(mantissa) <= largest) {
                return {mantissa.convert_to<Mantissa>(), places};
            }
        }
        throw amounts_too_large_error();
    }
};

std::optional<Decimal> Decimal::parse_scientific(std::string_view text) {
    const auto mark = text.find_first_of("eE");
    const auto number = parse(text.substr(0, mark));
    if (!number || mark == std::string_view::npos) {
        return number;
    }
    const auto exponent = parse(text.substr(mark + 1));
    // The exponent must be a whole number from -28 to 28, which also keeps the cast and the table
    // look-up below in range.
    if (!exponent || exponent->scale_ > 0 || *exponent < -max_scale || *exponent > max_scale) {
        return std::nullopt;
    }
    // "1.5e3" has mantissa 15 and scale 1 - 3 = -2, so it becomes 1500 at scale 0; "1.5e-3"
    // becomes 15 at scale 4.
    const int scale = number->scale_ - static_cast<int>(exponent->mantissa_);
    const auto mantissa = Integer{number->mantissa_} * power_of_ten(std::max(-scale, 0));
    // Past this check `nearest` can't throw, because dropping places only shrinks the mantissa.
    if (abs(mantissa) > Integer{max_mantissa}) {
        return std::nullopt;
    }
    return Wide::nearest(mantissa, 1, std::max(scale, 0));
}

Decimal Decimal::rounded(int places, Rounding rounding) const {
    // Zeros aren't added: 1.5 rounded to 2 places stays 1.5.
    if (scale_ <= places) {
        return *this;
    }
    const auto unit = power_of_ten(scale_ - places).convert_to<Mantissa>();
    return {checked::divide(mantissa_, unit, rounding), places};
}

Cents Decimal::to_cents() const {
    using Limits = std::numeric_limits<std::int64_t>;
    // Rounding first leaves at most 2 places, and `at_scale` then fills up the missing ones: 1.5
    // becomes 150 cents.
    const auto count = Wide::at_scale(rounded(2, Rounding::half_away_from_zero), 2);
    if (count < Limits::min() || count > Limits::max()) {
        throw amounts_too_large_error();
    }
    return Cents{count.convert_to<std::int64_t>()};
}

Decimal operator+(Decimal a, Decimal b) {
    using Wide = Decimal::Wide;
    const int scale = std::max(a.scale_, b.scale_);
    return Wide::nearest(Wide::at_scale(a, scale) + Wide::at_scale(b, scale), 1, scale);
}

Decimal operator*(Decimal a, Decimal b) {
    return Decimal::Wide::nearest(Integer{a.mantissa_} * Integer{b.mantissa_}, 1, a.scale_ + b.scale_);
}

Decimal operator/(Decimal a, Decimal b) {
    using Wide = Decimal::Wide;
    // Raising the dividend by 28 places plus the divisor's scale makes the integer quotient a
    // count of units of 10^-28.
    return Wide::nearest(Wide::at_scale(a, Decimal::max_scale + b.scale_), Integer{b.mantissa_}, Decimal::max_scale);
}

std::weak_ordering operator<=>(Decimal a, Decimal b) {
    const int scale = std::max(a.scale_, b.scale_);
    return Decimal::Wide::at_scale(a, scale).compare(Decimal::Wide::at_scale(b, scale)) <=> 0;
}

} // namespace quorin
