/*
 * Decides where the accounts of a QuickBooks account list go in the chart, and later finds those
 * accounts again by name. `match_account` reads the row's type, looks for an existing account in
 * the chart, and hands the outcome to `Chart::propose`. A proposal for a new account takes its
 * number in the chart, so rows matched earlier limit the numbers left for later ones.
 * `AccountIndex` works on the finished maps instead: it answers with positions in that vector, and
 * stays right as long as `add` is called once for each account appended, in the same order.
 */
#include "quickbooks/accounts.h"

#include "quickbooks/cells.h"
#include "quickbooks/report_text.h"

#include <algorithm>
#include <map>

namespace quorin::quickbooks {
namespace {

namespace account_number = ledger::account_number;
using ledger::AccountType;
using sheet::normalize;

// Keys are written as `normalize` gives them, in lower case and single-spaced, because the lookup
// compares the whole text: a key with a capital would never be found. Singular and plural
// therefore need an entry each.
const std::map<std::string_view, AccountType> chart_types{
    {"bank", AccountType::asset},
    {"accounts receivable (a/r)", AccountType::asset},
    {"accounts receivable", AccountType::asset},
    {"other current assets", AccountType::asset},
    {"other current asset", AccountType::asset},
    {"fixed assets", AccountType::asset},
    {"fixed asset", AccountType::asset},
    {"property, plant and equipment", AccountType::asset},
    {"other assets", AccountType::asset},
    {"other asset", AccountType::asset},
    {"accounts payable (a/p)", AccountType::liability},
    {"accounts payable", AccountType::liability},
    {"credit card", AccountType::liability},
    {"other current liabilities", AccountType::liability},
    {"other current liability", AccountType::liability},
    {"long term liabilities", AccountType::liability},
    {"long-term liabilities", AccountType::liability},
    {"long term liability", AccountType::liability},
    {"non-current liabilities", AccountType::liability},
    {"equity", AccountType::equity},
    {"income", AccountType::revenue},
    {"other income", AccountType::revenue},
    {"cost of goods sold", AccountType::cost_of_sales},
    {"cost of sales", AccountType::cost_of_sales},
    {"expenses", AccountType::expense},
    {"expense", AccountType::expense},
    {"other expense", AccountType::expense},
    {"other expenses", AccountType::expense},
};

constexpr std::string_view cash_on_hand = "1000";

// Names here are in normalised form too. Several may share a number, so "GST Payable" and "HST
// Payable" both lead to one account. A number that the chart lacks does no harm: `match_account`
// goes on to the row's own number and name.
constexpr std::pair<std::string_view, std::string_view> numbers_by_name[] = {
    {"retained earnings", account_number::retained_earnings},
    {"opening balance equity", account_number::opening_balance_equity},
    {"inventory asset", account_number::inventory},
    {"inventory", account_number::inventory},
    // What QuickBooks shows of GST/HST at the cut-off is owed to the CRA, for returns filed there or still to file
    // with QuickBooks' figures: it is no tax collected in a period here.
    {"gst/hst payable", account_number::gst_hst_payable},
    {"hst payable", account_number::gst_hst_payable},
    {"gst payable", account_number::gst_hst_payable},
    {"gst/hst collected", account_number::gst_hst_payable},
    {"undeposited funds", cash_on_hand},
};

// A prefix, so that "Accounts payable (A/P)" counts as well as the plain name. An empty type
// doesn't count, which `payables_total` relies on.
bool is_payables_type(std::string_view qb_type) {
    return normalize(qb_type).starts_with("accounts payable");
}

// The type is asked before the name: a payables or receivables account goes to its control account
// whatever it is called, and several of them go to the same one.
std::optional<std::string_view> fixed_number(const reports::AccountListRow& row) {
    if (is_payables_type(row.type)) {
        return account_number::payables;
    }
    if (normalize(row.type).starts_with("accounts receivable")) {
        return account_number::receivables;
    }
    const auto own_name = normalize(row.name);
    const auto whole_name = normalize(row.account);
    // The type must agree as well as the name: an account called "Checking" that isn't of the type
    // Bank gets no fixed number here.
    if (normalize(row.type) == "bank" && names_main_chequing(own_name)) {
        return account_number::chequing;
    }
    for (const auto& [name, number] : numbers_by_name) {
        if (name == own_name || name == whole_name) {
            return number;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<AccountType> chart_type(std::string_view qb_type) {
    const auto found = chart_types.find(normalize(qb_type));
    return found == chart_types.end() ? std::nullopt : std::optional{found->second};
}

AccountMap match_account(const reports::AccountListRow& row, Chart& chart) {
    const auto type = chart_type(row.type);
    const auto fixed = fixed_number(row);
    // A role's number is looked up without the type, so it matches even where the two books class
    // the account differently. The number and name tried next must agree with the type when it is
    // known: 4000 used for an expense in the old books doesn't land in a revenue account numbered
    // 4000.
    auto existing_id = fixed ? chart.by_number(*fixed) : std::nullopt;
    if (!existing_id && row.number) {
        existing_id = chart.by_number(*row.number, type);
    }
    if (!existing_id) {
        existing_id = chart.by_name(row.name, type);
    }
    // Offered as the first choice for a new account, which keeps its old number if that is still
    // free.
    const auto own_number = row.number ? std::vector{*row.number} : std::vector<std::string>{};
    return {.qb_name = row.account,
            .qb_type = row.type.empty() ? std::nullopt : std::optional{row.type},
            .destination = chart.propose(existing_id, row.name, type, own_number)};
}

// Balances are debits less credits, so what is owed is negative until the sign is turned: balances
// of -500.00 and 20.00 add up to -480.00, and 480.00 is owed.
Cents payables_total(const std::vector<AccountMap>& accounts) {
    return -money::sum(accounts, [](const AccountMap& account) {
        return is_payables_type(account.qb_type.value_or("")) ? account.balance_cents : 0_cents;
    });
}

AccountIndex::AccountIndex(const std::vector<AccountMap>& accounts) {
    for (const auto& account : accounts) {
        add(account.qb_name);
    }
}

// Of two accounts with the same whole name, the first keeps it. The count goes up even then, or
// the places after a duplicate would fall out of step with the plan.
void AccountIndex::add(std::string_view qb_name) {
    const auto leaf = reports::split_leaf(qb_name);
    by_whole_name_.try_emplace(normalize(qb_name), count_);
    by_leaf_name_[normalize(leaf.name)].push_back({leaf.number, count_});
    ++count_;
}

std::optional<std::size_t> AccountIndex::find_account_map(std::string_view qb_name) const {
    if (const auto same = by_whole_name_.find(normalize(qb_name)); same != by_whole_name_.end()) {
        return same->second;
    }
    const auto wanted = reports::split_leaf(qb_name);
    if (const auto alike = by_leaf_name_.find(normalize(wanted.name)); alike != by_leaf_name_.end()) {
        for (const auto& [number, place] : alike->second) {
            // Only two numbers that differ tell accounts of the same leaf name apart: a leaf
            // numbered 1200 matches one with 1200 or with none, but not 1300. If several fit, the
            // earliest in the plan is taken.
            if (!number || !wanted.number || number == wanted.number) {
                return place;
            }
        }
    }
    return std::nullopt;
}

} // namespace quorin::quickbooks
