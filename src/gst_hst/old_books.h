// Where the books were kept before they were kept here. The returns of the days before were the other program's to
// file, and what its books left owing to the CRA comes in as a balance of GST/HST Payable, owed by no return here.
#pragma once

#include "reports/periods.h"

namespace quorin::gst_hst {

struct OldBooks {
    std::optional<std::string> program; ///< "QuickBooks" or "Wave", for the import that brought the books in.
    /// The last day kept in the other program: an import's cut-off, or the day before the first entry.
    std::optional<Date> last_day;
    /// QuickBooks' cut-off, when its balances came in as of a day and not as the history behind them.
    std::optional<Date> balances_as_of;
    Cents owed_cents; ///< What the other books left owing to the CRA; due back when negative.
    Cents paid_cents; ///< Paid of it since, refunds negative.
    /// What the other books paid the CRA beyond what their balances and the returns recorded as filed there asked:
    /// paid toward a return here, not due back.
    Cents paid_ahead_cents;
};
QUORIN_RECORD(OldBooks, program, last_day, balances_as_of, owed_cents, paid_cents, paid_ahead_cents)

OldBooks old_books(db::Connection& books);

/// Whether the period's return was the other program's to file: it ended by the last day kept there, or it began by
/// then and nothing is entered here for its days after Wave's last.
bool kept_elsewhere(db::Connection& books, const OldBooks& old, reports::Period period);

/// The entries that brought balances in from another program. They count in no period's figures.
inline constexpr std::string_view opening_sources = "('quickbooks', 'wave_opening')";

} // namespace quorin::gst_hst
