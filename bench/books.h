// Generated books, the same on every run.
#pragma once

#include "harness.h"

namespace quorin::bench {

/// Both hold 10,000 entries a year and end with 2026, and are built when first asked for.
test::App& small_books(); ///< 10,000 entries.
test::App& large_books(); ///< 100,000 entries.

/// The large books' first month, alone: what a report of that month reads of them.
test::App& first_month_books();

/// The large books' last year, alone: what a report of a month of it, or of the year so far, reads of them.
test::App& last_year_books();

/// The same numbers of entries, all within last year and this year so far.
test::App& small_recent_books();
test::App& large_recent_books();

/// Opens a new company in the app and fills its journal.
void generate_books(test::App& app, int entry_count);

/// The yardstick of most rows: a trial balance of the large books.
inline constexpr const char* trial_balance = "ledger/trial balance";

} // namespace quorin::bench
