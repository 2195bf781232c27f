// A filing period's GST/HST, read from the journal. Tax reaches a return through the tax accounts, so every kind of
// entry counts, not only invoices and bills.
#pragma once

#include "reports/periods.h"

#include <map>
#include <span>

namespace quorin::gst_hst {

struct GstHstFigures {
    Cents sales_cents;     ///< Line 101.
    Cents collected_cents; ///< Line 103.
    Cents itc_cents;       ///< Line 106: input tax credits.
    Cents net_cents;       ///< Line 109: owed when positive, due back when negative.
};
QUORIN_RECORD(GstHstFigures, sales_cents, collected_cents, itc_cents, net_cents)

/// Credits less debits. The entries of returns are left out, so filing one changes no period's figures.
struct PeriodSums {
    Cents sales;
    std::map<RowId, Cents> collected; ///< By account. One that tax codes use on both sides counts here alone.
    std::map<RowId, Cents> paid;
};

/// Which entries a sum counts.
enum class Kept {
    anywhere,   ///< Every entry, wherever it was first kept.
    before_here ///< Only the history that came from the program the books were kept in before.
};

/// One pass for all the periods, which must follow one another without gaps.
std::vector<PeriodSums> sum_periods(db::Connection& books, std::span<const reports::Period> periods,
                                    Kept kept = Kept::anywhere);

GstHstFigures period_figures(const PeriodSums& sums);

/// An account that a tax code collects tax into or claims credits from: its lines are counted on returns.
bool is_tax_account(db::Connection& books, RowId account_id);

} // namespace quorin::gst_hst
