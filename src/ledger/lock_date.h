// The lock date closes a period: nothing dated on or before it can be posted, changed or voided, except in an
// accountant's copy, whose entries there go back to the client to be brought in once the client moves it.
#pragma once

#include "db/connection.h"

namespace quorin::ledger {

/// Nothing, or a blank, clears the lock. Returns the date now stored.
std::optional<Date> set_locked_through(db::Connection& books, const std::optional<std::string>& date);

void check_lock_date(db::Connection& books, Date date);

/// The lock date, when `date` falls on or before it: for a refusal in a rule's own words. Never in an accountant's
/// copy.
std::optional<Date> lock_covering(db::Connection& books, Date date);

} // namespace quorin::ledger
