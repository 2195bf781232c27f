// Filing a return records its figures, and moves the period's tax into GST/HST Payable for a payment to clear.
#pragma once

#include "gst_hst/figures.h"

namespace quorin::gst_hst {

struct FileInput {
    std::string period_start;
    std::string period_end;
    std::string filed_date;
    Cents instalments_cents;
    bool elsewhere; ///< Filed in the program the books were kept in before: nothing is paid for it here.
};
QUORIN_RECORD(FileInput, period_start, period_end, filed_date, instalments_cents, elsewhere)
QUORIN_DEFAULTED(FileInput, instalments_cents, elsewhere)

struct FiledReturn {
    RowId id;
    Date filed_date;
    GstHstFigures figures; ///< As filed and adjusted, whatever has been entered since.
    Cents instalments_cents;
    Cents balance_cents; ///< Net tax less instalments. Nothing for one filed elsewhere.
    Cents paid_cents;    ///< Refunds are negative.
    bool elsewhere;
    std::optional<Date> adjusted_date; ///< The last day an adjustment was recorded.
    GstHstFigures adjustment;          ///< What the adjustments changed of the figures as first filed.
};
QUORIN_RECORD(FiledReturn, id, filed_date, figures, instalments_cents, balance_cents, paid_cents, elsewhere,
              adjusted_date, adjustment)

/// The live returns that start within the period, by their first day.
std::map<Date, FiledReturn> filed_returns(db::Connection& books, reports::Period period);

/// `today` is the user's own date, which the page sends.
RowId file_return(db::Connection& books, const FileInput& input, const std::string& today);
/// Moves what entries dated in the period have changed since it was filed into GST/HST Payable, as a correction of
/// the return, which the CRA is then asked to adjust.
void adjust_return(db::Connection& books, RowId id, const std::string& today);
void void_return(db::Connection& books, RowId id);

} // namespace quorin::gst_hst
