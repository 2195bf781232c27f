// Carries out a plan: all of it, or none.
#pragma once

#include "gst_hst/periods.h"
#include "quickbooks/preview.h"

namespace quorin::quickbooks {

struct QuickBooksImportResult {
    Flattened<AccountCounts> accounts;
    std::int64_t vendors_created;
    std::optional<RowId> opening_entry_id;
    std::int64_t bills_created;
    std::int64_t employees_created;
    /// The first GST/HST return that is filed here, after the cut-off of the opening balances.
    std::optional<gst_hst::FirstReturn> first_return;
};
QUORIN_RECORD(QuickBooksImportResult, accounts, vendors_created, opening_entry_id, bills_created, employees_created,
              first_return)

/// `today` is the hire date of an employee who comes without one.
QuickBooksImportResult import(db::Connection& books, const Plan& plan, const std::string& today);

} // namespace quorin::quickbooks
