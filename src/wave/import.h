// Carries out a plan: all of it, or none. A later export of the same books brings in only what is new.
#pragma once

#include "wave/preview.h"

namespace quorin::wave {

struct WaveImportResult {
    Flattened<quickbooks::AccountCounts> accounts;
    std::int64_t entries_posted;
    std::int64_t entries_skipped; ///< Imported before.
    std::int64_t vendors_created;
    std::int64_t customers_created;
    std::int64_t bills_created;
    std::int64_t invoices_created;
    std::optional<Date> first_date;
    std::optional<Date> last_date;
};
QUORIN_RECORD(WaveImportResult, accounts, entries_posted, entries_skipped, vendors_created, customers_created,
              bills_created, invoices_created, first_date, last_date)

WaveImportResult import(db::Connection& books, const Plan& plan);

} // namespace quorin::wave
