// An exact decimal number: a sign, a 96-bit mantissa and up to 28 decimal places.
//
// A result with more digits than that is rounded to the nearest, ties to even, at the most places that fit. Payroll
// depends on this very precision: with more or less of it, some deductions move by a cent.
#pragma once

#include "base/money.h"
#include "base/text.h"

#include <optional>
#include <string_view>

namespace quorin {

class Decimal {
public:
    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t whole) : mantissa_(whole) {} // NOLINT(google-explicit-constructor)
    template <std::floating_point Inexact>
    Decimal(Inexact) = delete;

    static constexpr Decimal dollars(Cents amount) { return {amount.count(), 2}; }

    /// An optional sign, then digits with at most one point. Nothing for other text, or for more digits than fit.
    static constexpr std::optional<Decimal> parse(std::string_view text) {
        const bool is_negative = text.starts_with('-');
        text.remove_prefix(is_negative || text.starts_with('+') ? 1 : 0);

        Decimal number;
        bool has_digit = false;
        bool has_point = false;
        for (const char c : text) {
            if (c == '.' && !has_point) {
                has_point = true;
                continue;
            }
            number.mantissa_ = number.mantissa_ * 10 + (c - '0');
            number.scale_ += has_point ? 1 : 0;
            if (!text::is_digit(c) || number.mantissa_ > max_mantissa || number.scale_ > max_scale) {
                return std::nullopt;
            }
            has_digit = true;
        }
        number.mantissa_ *= is_negative ? -1 : 1;
        return has_digit ? std::optional{number} : std::nullopt;
    }

    /// The same, with or without an exponent: "1.5e3".
    static std::optional<Decimal> parse_scientific(std::string_view text);

    /// To at most `places` decimal places.
    Decimal rounded(int places, Rounding rounding) const;
    /// The nearest cent of this many dollars, halves away from zero.
    Cents to_cents() const;

    // A result whose whole part doesn't fit fails with "Amounts are too large.". The divisor must not be zero.
    constexpr Decimal operator-() const { return {-mantissa_, scale_}; }
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b) { return a + -b; }
    friend Decimal operator*(Decimal a, Decimal b);
    friend Decimal operator/(Decimal a, Decimal b);
    /// By value: 1.50 equals 1.5.
    friend std::weak_ordering operator<=>(Decimal a, Decimal b);
    friend bool operator==(Decimal a, Decimal b) { return std::is_eq(a <=> b); }

private:
    struct Wide;
    using Mantissa = __int128;
    static constexpr Mantissa max_mantissa = (Mantissa{1} << 96) - 1;
    static constexpr int max_scale = 28;

    constexpr Decimal(Mantissa mantissa, int scale) : mantissa_(mantissa), scale_(scale) {}

    Mantissa mantissa_ = 0;
    int scale_ = 0;
};

/// `0.0595_dec`, read from its digits and never through a `double`.
consteval Decimal operator""_dec(const char* digits) {
    return Decimal::parse(digits).value();
}

} // namespace quorin
