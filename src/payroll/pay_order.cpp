#include "payroll/pay_order.h"

#include <fmt/format.h>

namespace quorin::payroll {

std::string came_before(std::string_view date, std::string_view entry) {
    // Entries are numbered as they are posted.
    return fmt::format("(?3 IS NULL OR ({}, {}) < (?3, coalesce((SELECT journal_entry_id FROM pay_runs WHERE id = ?2), "
                       "9223372036854775807)))",
                       date, entry);
}

} // namespace quorin::payroll
