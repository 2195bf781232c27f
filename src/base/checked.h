// 64-bit arithmetic that fails with "Amounts are too large." where it would overflow.
#pragma once

#include "base/error.h"

#include <cstdint>

namespace quorin::checked {

inline std::int64_t add(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        throw amounts_too_large_error();
    }
    return sum;
}

inline std::int64_t subtract(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        throw amounts_too_large_error();
    }
    return difference;
}

inline std::int64_t multiply(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        throw amounts_too_large_error();
    }
    return product;
}

enum class Rounding { half_away_from_zero, half_to_even, toward_zero };

/// Fails where the value doesn't fit 64 bits.
std::int64_t narrow(__int128 value);

/// The divisor must not be zero.
__int128 divide(__int128 dividend, __int128 divisor, Rounding rounding);

/// value × numerator ÷ denominator, exact until the one rounding at the end. The denominator must not be zero.
std::int64_t scale(std::int64_t value, std::int64_t numerator, std::int64_t denominator, Rounding rounding);

} // namespace quorin::checked
