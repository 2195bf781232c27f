/*
 * Puts pay in order for queries, and finds the lowest point of a balance over its later changes.
 */
#include "payroll/pay_order.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorin::payroll {

std::string came_before(std::string_view date, std::string_view entry) {
    // Entries are numbered as they are posted.
    return fmt::format("(?3 IS NULL OR ({}, {}) < (?3, coalesce((SELECT journal_entry_id FROM pay_runs WHERE id = ?2), "
                       "9223372036854775807)))",
                       date, entry);
}

// A balance of 100 followed by -80 and +50 stands at 100, 20 and 70, so the answer is 20.
Cents lowest_from(Cents balance, std::span<const Cents> later_changes) {
    auto lowest = balance;
    for (const auto change : later_changes) {
        balance += change;
        lowest = std::min(lowest, balance);
    }
    return lowest;
}

} // namespace quorin::payroll
