// The one bound on every amount, rate and quantity that the books take in, by whatever route. It leaves room for
// every sum that a report or a running balance of such books makes: ninety million lines at the bound still fit in
// 64 bits, and ninety thousand in the page's exact numbers.
#pragma once

#include "base/money.h"
#include "base/record.h"
#include "base/text_length.h"

#include <algorithm>
#include <optional>

namespace quorin::money {

/// $999,999,999.99, or as many hundredths of a unit or an hour.
inline constexpr std::int64_t largest_count = 99'999'999'999;

constexpr bool is_within_bound(std::int64_t count) {
    return count >= -largest_count && count <= largest_count;
}

/// Whether a whole number of that column counts hundredths of a unit or of an hour, which the bound holds too.
bool is_quantity(std::string_view column);

/// A rate in basis points, such as a tax's: from nothing to the whole.
inline constexpr std::int64_t largest_rate_bp = 100'00;
/// A number that a document takes in its series, such as an invoice's or a cheque's, and the counter of the next one:
/// above zero and within the bound, so that the one after it can be counted too.
inline constexpr std::int64_t largest_number = largest_count;

struct Range {
    std::int64_t least;
    std::int64_t most;
};
/// What a whole number that the books keep in that column keeps to, whichever route it comes in by: an amount or a
/// quantity, a rate, or a number of a series. Nothing for ids, flags, and the few that the schema bounds itself.
std::optional<Range> range_of(std::string_view column);
/// As a sentence quotes a whole number: "99,999,999,999".
std::string grouped(std::int64_t count);

/// Refuses, in a sentence that names it, an amount or a quantity beyond the bound.
void require_within_bound(std::string_view column, std::int64_t count);

/// Whether the check holds for every amount and quantity of a record, in its nested records and lists too.
template <class T, class Check>
bool every_amount(std::string_view column, const T& value, const Check& check) {
    if constexpr (std::same_as<T, Cents>) {
        return check(column, value.count());
    } else if constexpr (std::same_as<T, std::int64_t>) {
        return !is_quantity(column) || check(column, value);
    } else if constexpr (record::Record<T>) {
        bool holds = true;
        record::for_each_field(value, [&](const record::Field& field, const auto& member) {
            holds = holds && every_amount(field.column, member, check);
        });
        return holds;
    } else if constexpr (record::is_list<T>) {
        return std::ranges::all_of(value, [&](const auto& item) { return every_amount(column, item, check); });
    } else if constexpr (record::is_a<T, std::optional>) {
        return !value || every_amount(column, *value, check);
    } else {
        return true;
    }
}

template <class T>
bool all_within_bound(const T& value) {
    return every_amount({}, value, [](std::string_view, std::int64_t count) { return is_within_bound(count); });
}

/// `require_within_bound` for every amount and quantity of a value that comes in under the name `column`.
template <class T>
void require_all_within_bound(std::string_view column, const T& value) {
    every_amount(column, value, [](std::string_view name, std::int64_t count) {
        require_within_bound(name, count);
        return true;
    });
}

} // namespace quorin::money
