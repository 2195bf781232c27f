// Money: a whole number of cents whose arithmetic can't overflow unnoticed.
#pragma once

#include "base/checked.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

namespace quorin {

using checked::Rounding;

class Cents {
public:
    constexpr Cents() = default;
    constexpr explicit Cents(std::int64_t count) : count_(count) {}

    constexpr std::int64_t count() const { return count_; }
    constexpr bool is_zero() const { return count_ == 0; }
    constexpr bool is_positive() const { return count_ > 0; }
    constexpr bool is_negative() const { return count_ < 0; }

    Cents abs() const { return is_negative() ? -*this : *this; }
    Cents scaled(std::int64_t numerator, std::int64_t denominator, Rounding rounding) const {
        return Cents{checked::scale(count_, numerator, denominator, rounding)};
    }

    Cents operator-() const { return Cents{} - *this; }
    Cents& operator+=(Cents other) { return *this = *this + other; }
    Cents& operator-=(Cents other) { return *this = *this - other; }
    friend Cents operator+(Cents a, Cents b) { return Cents{checked::add(a.count_, b.count_)}; }
    friend Cents operator-(Cents a, Cents b) { return Cents{checked::subtract(a.count_, b.count_)}; }
    friend constexpr auto operator<=>(Cents, Cents) = default;

private:
    std::int64_t count_ = 0;
};

/// A sum of amounts in 128 bits, which no count of 64-bit amounts that a file can hold overflows. Only the figure
/// that is shown must fit in `Cents`: an entry and its reversal may pass through a total that wouldn't.
class CentsTotal {
public:
    constexpr CentsTotal() = default;

    bool is_zero() const { return count_ == 0; }
    /// Fails with "Amounts are too large." when the total doesn't fit.
    Cents cents() const { return Cents{checked::narrow(count_)}; }

    CentsTotal& operator+=(Cents amount) {
        count_ += amount.count();
        return *this;
    }
    CentsTotal& operator-=(Cents amount) {
        count_ -= amount.count();
        return *this;
    }
    friend CentsTotal operator+(CentsTotal a, CentsTotal b) {
        a.count_ += b.count_;
        return a;
    }
    friend CentsTotal operator-(CentsTotal a, CentsTotal b) {
        a.count_ -= b.count_;
        return a;
    }

private:
    __int128 count_ = 0;
};

/// `12'50_cents` is twelve dollars and fifty cents.
consteval Cents operator""_cents(unsigned long long count) {
    return Cents{static_cast<std::int64_t>(count)};
}

namespace money {

/// As a spreadsheet reads an amount: "-1234.50".
std::string format_plain(Cents amount);
/// As messages quote an amount: "-$1234.50". This is also how `Cents` fills a "{}".
std::string format_cents(Cents amount);
/// As the screens show an amount, beside which a sentence about one is read: "-$1,234.50".
std::string format_dollars(Cents amount);

/// What a quantity comes to at a unit price, to the nearest cent.
inline Cents line_amount(std::int64_t quantity_hundredths, Cents unit_price) {
    return unit_price.scaled(quantity_hundredths, 100, Rounding::half_away_from_zero);
}

/// `sum(lines, &Line::amount_cents)`
template <class Range, class Amount = std::identity>
Cents sum(const Range& items, Amount amount = {}) {
    Cents total;
    for (const auto& item : items) {
        total += std::invoke(amount, item);
    }
    return total;
}

} // namespace money
} // namespace quorin

template <>
struct fmt::formatter<quorin::Cents> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    format_context::iterator format(quorin::Cents amount, format_context& context) const;
};
