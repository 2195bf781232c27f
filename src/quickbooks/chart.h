// Fits another program's accounts into the chart, for every import.
#pragma once

#include "ledger/accounts.h"

#include <unordered_map>
#include <unordered_set>

namespace quorin::quickbooks {

/// Where an account of the old books goes: into one of the chart, or else into a new one.
struct Destination {
    std::optional<RowId> existing_id;
    std::string new_number; ///< Empty leaves the choice to the import.
    std::string new_name;
    std::string account_type; ///< Empty until it is known.
};
QUORIN_RECORD(Destination, existing_id, new_number, new_name, account_type)

/// Whether a bank account of the old books is, by its name as `sheet::normalize` gives it, the business's main one.
/// The starter chart has that account as 1010, which payments, pay runs and remittances start from: a second one
/// beside it would split the bank in two.
bool names_main_chequing(std::string_view normalized_name);

/// The accounts, active or not, and the numbers that a plan has spoken for.
class Chart {
public:
    explicit Chart(std::vector<ledger::Account> accounts);

    // Without a type, an account of any type matches.
    std::optional<RowId> by_number(std::string_view number, std::optional<ledger::AccountType> type = {}) const;
    std::optional<RowId> by_name(std::string_view name, std::optional<ledger::AccountType> type) const;

    /// Proposes the existing account, or else a new one with the first of the preferred numbers that is free, or with
    /// the next free number. Without a type there is no number.
    Destination propose(std::optional<RowId> existing_id, const std::string& name,
                        std::optional<ledger::AccountType> type, const std::vector<std::string>& preferred_numbers);

    void take(const std::string& number);
    /// Round tens first, to leave room between accounts. Empty when the type's range is full.
    std::string next_free_number(ledger::AccountType type) const;

private:
    std::vector<ledger::Account> accounts_; ///< By number, with their names normalised.
    std::unordered_set<std::string> taken_numbers_;
};

Chart load_chart(db::Connection& books);

struct AccountCounts {
    std::int64_t accounts_created = 0;
    std::int64_t accounts_matched = 0;
    std::int64_t accounts_deactivated = 0;
    /// Of the accounts brought in, those that the tax statements leave out until they are given a place: without a
    /// GIFI code for a corporation's T2, and the income and expense accounts without a T2125 line.
    std::int64_t accounts_without_gifi = 0;
    std::int64_t accounts_without_t2125 = 0;
};
QUORIN_RECORD(AccountCounts, accounts_created, accounts_matched, accounts_deactivated, accounts_without_gifi,
              accounts_without_t2125)

struct PlacedAccounts {
    AccountCounts counts;
    std::unordered_map<std::string, RowId> ids; ///< By name in the old books.
};

/// Each account's name in the old books, and where it goes.
using Destinations = std::vector<std::pair<std::string, Destination>>;

/// Creates the new accounts and reactivates the chosen ones. With `deactivate_unused`, every other account that has
/// no journal lines and that the program can do without is made inactive.
PlacedAccounts place_accounts(db::Connection& books, const Destinations& destinations, bool deactivate_unused);

} // namespace quorin::quickbooks
