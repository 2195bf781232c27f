// The lock date closes a period: nothing dated on or before it can be posted, changed or voided.
#pragma once

#include "db/connection.h"

namespace quorin::ledger {

/// Nothing, or a blank, clears the lock. Returns the date now stored.
std::optional<Date> set_locked_through(db::Connection& books, const std::optional<std::string>& date);

void check_lock_date(db::Connection& books, Date date);

/// The lock date, when `date` falls on or before it: for a refusal in a rule's own words.
std::optional<Date> lock_covering(db::Connection& books, Date date);

} // namespace quorin::ledger
