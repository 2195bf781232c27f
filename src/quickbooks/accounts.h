// Where each QuickBooks account belongs in the chart.
#pragma once

#include "quickbooks/chart.h"
#include "quickbooks/reports.h"

namespace quorin::quickbooks {

struct AccountMap {
    std::string qb_name;
    std::optional<std::string> qb_type; ///< Nothing for an account that only the trial balance names.
    Flattened<Destination> destination;
    Cents balance_cents; ///< Debits less credits.
};
QUORIN_RECORD(AccountMap, qb_name, qb_type, destination, balance_cents)

/// Nothing for a type that we don't know.
std::optional<ledger::AccountType> chart_type(std::string_view qb_type);

/// By the account's role, then its number, then its name; failing those, it becomes a new account.
AccountMap match_account(const reports::AccountListRow& row, Chart& chart);

/// What is owed, by the accounts of the type Accounts Payable.
Cents payables_total(const std::vector<AccountMap>& accounts);

/// Finds a trial balance's account among a plan's. The two reports may differ over its parents and its number.
class AccountIndex {
public:
    explicit AccountIndex(const std::vector<AccountMap>& accounts);
    /// Follows an account being added to the end of the plan's.
    void add(std::string_view qb_name);

    /// The account's place in the plan.
    std::optional<std::size_t> find_account_map(std::string_view qb_name) const;

private:
    struct Leaf {
        std::optional<std::string> number;
        std::size_t place;
    };

    std::size_t count_ = 0;
    std::unordered_map<std::string, std::size_t> by_whole_name_;
    std::unordered_map<std::string, std::vector<Leaf>> by_leaf_name_;
};

} // namespace quorin::quickbooks
