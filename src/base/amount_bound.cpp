/*
 * Tells from a column's name what kind of number it holds, and from that its range and the wording
 * of a refusal. The names are matched by their endings, so a new column gets its bound by how it
 * is named.
 */
#include "base/amount_bound.h"

#include "base/error.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorin::money {
namespace {

/// "pay_rate_cents" reads as "pay rate", and "debitCents", as a command's key, as "debit".
std::string label_of(std::string_view column) {
    std::string label{column};
    for (const std::string_view unit : {"_cents", "Cents", "_hundredths"}) {
        if (label.ends_with(unit)) {
            label.resize(label.size() - unit.size());
        }
    }
    // A column that was only a unit, or had no name, leaves nothing here and reads as "amount".
    std::ranges::replace(label, '_', ' ');
    return label.empty() ? "amount" : label;
}

} // namespace

bool is_quantity(std::string_view column) {
    return column == "quantity" || column == "hours" || column.ends_with("_hours") || column.ends_with("_hundredths");
}

std::optional<Range> range_of(std::string_view column) {
    if (column.ends_with("_cents") || is_quantity(column)) {
        return Range{-largest_count, largest_count};
    }
    if (column.ends_with("_bp") || column.ends_with("basis_points")) {
        return Range{0, largest_rate_bp};
    }
    if (column == "next_number" || column.ends_with("_next_number") || column == "cheque_number") {
        return Range{1, largest_number};
    }
    return std::nullopt;
}

std::string grouped(std::int64_t count) {
    auto text = fmt::format("{}", count);
    const std::size_t first_digit = count < 0 ? 1 : 0;
    // Works from the right, so an insertion doesn't shift the places still to come. The minus sign
    // isn't counted as a digit: -1234567 becomes -1234,567, then -1,234,567, and -123 stays as it
    // is.
    for (auto group = text.size(); group > first_digit + 3; group -= 3) {
        text.insert(group - 3, ",");
    }
    return text;
}

void require_within_bound(std::string_view column, std::int64_t count) {
    if (is_within_bound(count)) {
        return;
    }
    // The sentences show the count divided by 100, so 99,999,999,999 reads as 999,999,999.99.
    static_assert(largest_count == 99'999'999'999, "The sentences below quote the bound.");
    if (is_quantity(column)) {
        refuse("Keep the {} between -999,999,999.99 and 999,999,999.99.", label_of(column));
    }
    refuse("Keep the {} between -$999,999,999.99 and $999,999,999.99.", label_of(column));
}

} // namespace quorin::money
