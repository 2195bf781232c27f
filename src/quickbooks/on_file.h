// What the books already hold, as an import asks it.
#pragma once

#include "subledger/side.h"

namespace quorin::quickbooks {

/// The vendor or the customer of that name, by the rule that keeps two from sharing one.
std::optional<RowId> contact_id_by_name(db::Connection& books, const subledger::Side& side, std::string_view name);
bool employee_exists(db::Connection& books, std::string_view first_name, std::string_view last_name);

std::int64_t count_entries(db::Connection& books);
/// Whether opening balances have come from QuickBooks before.
bool already_imported(db::Connection& books);
bool has_opening_bills(db::Connection& books);

} // namespace quorin::quickbooks
