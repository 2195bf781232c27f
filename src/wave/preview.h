// Reads an export and proposes a plan for the user to adjust. It writes nothing.
#pragma once

#include "wave/accounts.h"
#include "wave/contacts.h"

namespace quorin::wave {

struct Plan {
    std::string path;
    /// Of the files that the preview read. The import reads them again, and takes them only if they are the same.
    std::string digest;
    std::vector<AccountMap> accounts;
    bool deactivate_unused;
    bool include_transactions = true;
};
QUORIN_RECORD(Plan, path, digest, accounts, deactivate_unused, include_transactions)
QUORIN_DEFAULTED(Plan, include_transactions)

struct WavePreview {
    Plan plan;
    std::vector<std::string> notes;
    std::optional<Date> first_date;
    std::optional<Date> last_date;
    std::int64_t new_transactions;
    std::int64_t already_imported;
    std::vector<std::string> new_vendors;
    std::int64_t existing_vendors;
    std::vector<std::string> new_customers;
    std::int64_t existing_customers;
    std::vector<ContactBalance> vendor_balances;
    std::vector<ContactBalance> customer_balances;
    std::int64_t other_entries; ///< In the books, and not from Wave.
};
QUORIN_RECORD(WavePreview, plan, notes, first_date, last_date, new_transactions, already_imported, new_vendors,
              existing_vendors, new_customers, existing_customers, vendor_balances, customer_balances, other_entries)

/// Of the Wave transactions that earlier imports posted.
std::unordered_set<std::string> imported_ids(db::Connection& books);

WavePreview preview(db::Connection& books, const std::string& path);

} // namespace quorin::wave
