// Carries out a plan: all of it, or none.
#pragma once

#include "quickbooks/preview.h"

namespace quorin::quickbooks {

struct QuickBooksImportResult {
    Flattened<AccountCounts> accounts;
    std::int64_t vendors_created;
    std::optional<RowId> opening_entry_id;
    std::int64_t bills_created;
    std::int64_t employees_created;
};
QUORIN_RECORD(QuickBooksImportResult, accounts, vendors_created, opening_entry_id, bills_created, employees_created)

/// `today` is the hire date of an employee who comes without one.
QuickBooksImportResult import(db::Connection& books, const Plan& plan, const std::string& today);

} // namespace quorin::quickbooks
