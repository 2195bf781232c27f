/*
 * Proposes places for the old books' accounts, and later carries the chosen places out in the
 * ledger. `Chart` works in memory: it searches a copy of the accounts and remembers which numbers
 * are spoken for, so that proposals don't collide. `place_accounts` writes: it loads a chart of
 * its own, reserves the numbers asked for, creates or reactivates accounts, then switches off
 * unused ones and counts those without a place on the tax statements. It opens no transaction
 * itself, so a caller that wants all or nothing must hold one, as the import does.
 */
#include "quickbooks/chart.h"

#include "base/text.h"
#include "ledger/tax_mapping.h"
#include "quickbooks/cells.h"
#include "quickbooks/wording.h"
#include "sales/settings.h"

#include <algorithm>
#include <set>

namespace quorin::quickbooks {
namespace {

using ledger::Account;
using ledger::AccountType;

struct NumberRange {
    AccountType type;
    int lowest;
    int highest;
};

// Both ends belong to the range. `next_free_number` uses the row it finds without checking that
// there is one, so an account type needs a row here before it can be given a number.
constexpr NumberRange number_ranges[] = {
    {AccountType::asset, 1000, 1999},   {AccountType::liability, 2000, 2999},     {AccountType::equity, 3000, 3999},
    {AccountType::revenue, 4000, 4999}, {AccountType::cost_of_sales, 5000, 5999}, {AccountType::expense, 6000, 9999},
};

// The member pointer lets numbers and names share one search. The comparison is exact, so a name
// must be normalised before it gets here. The first match in the list wins.
std::optional<RowId> first_with(const std::vector<Account>& accounts, std::string Account::* member,
                                std::string_view value, std::optional<AccountType> type) {
    const auto found = std::ranges::find_if(
        accounts, [&](const Account& account) { return account.*member == value && (!type || account.type == *type); });
    return found == accounts.end() ? std::nullopt : std::optional{found->id};
}

RowId create_account(db::Connection& books, Chart& chart, const std::string& old_name, const Destination& wanted) {
    require(!wanted.account_type.empty(), "Choose an account type for {}.", old_name);
    // A blank new name falls back to the old books' name, and a blank number is filled in below.
    ledger::NewAccount account{.number = text::trim(wanted.new_number),
                               .name = text::trim_optional(wanted.new_name).value_or(old_name),
                               .type = wanted.account_type};
    if (account.number.empty()) {
        // A type that doesn't exist is the ledger's to refuse.
        account.number = chart.next_free_number(from_text<AccountType>(account.type).value_or(AccountType::expense));
        // Taken at once, or the next account of this type without a number would be given the same
        // one.
        chart.take(account.number);
    }
    return concerning([&] { return ledger::create_account(books, account); }, "{}", old_name);
}

/// Switching one of these off would have the next invoice, bill, reimbursement, pay run or card payment refused,
/// even though nothing in the imported books goes into it.
std::set<RowId> needed_accounts(db::Connection& books) {
    std::set<RowId> needed;
    // A number that these books don't have is passed over.
    for (const auto number : ledger::account_number::with_roles) {
        if (const auto id = ledger::find_account_id(books, number)) {
            needed.insert(*id);
        }
    }
    const auto stripe = sales::settings::get(books);
    for (const auto id : {stripe.stripe_account_id, stripe.stripe_fee_account_id}) {
        if (id) {
            needed.insert(*id);
        }
    }
    return needed;
}

std::int64_t deactivate_all_but(db::Connection& books, const std::unordered_map<std::string, RowId>& placed) {
    // Only active accounts are read, so the count returned is of accounts that this call really
    // switches off.
    const auto idle = books.all<RowId>(R"(
        SELECT id FROM accounts a
        WHERE is_active AND NOT is_system AND NOT EXISTS (SELECT 1 FROM journal_lines WHERE account_id = a.id))");
    std::set unused(idle.begin(), idle.end());
    // An account just created has no journal lines yet and would look unused, so whatever the
    // import placed is taken out of the set.
    for (const auto& [name, id] : placed) {
        unused.erase(id);
    }
    for (const auto id : needed_accounts(books)) {
        unused.erase(id);
    }
    for (const auto id : unused) {
        ledger::set_account_active(books, id, false);
    }
    return std::ssize(unused);
}

/// Each account once, though several of the old books' accounts may have gone into it.
void count_without_tax_places(db::Connection& books, PlacedAccounts& placed) {
    std::unordered_set<RowId> ids;
    for (const auto& [name, id] : placed.ids) {
        ids.insert(id);
    }
    for (const auto& account : ledger::list_accounts(books)) {
        if (ids.contains(account.id)) {
            // Each condition adds 0 or 1. A GIFI code that is a total counts like a missing one.
            // The T2125 is asked only of income statement accounts, so an asset without a line
            // there isn't counted.
            placed.counts.accounts_without_gifi += !account.gifi_code || ledger::is_gifi_total(*account.gifi_code);
            placed.counts.accounts_without_t2125 +=
                ledger::is_income_statement(account.type) && !account.t2125_effective;
        }
    }
}

} // namespace

// Names are normalised in this copy, to be compared with names normalised in `by_name`; the
// ledger's own stay as they are. Numbers of inactive accounts are taken too, as those accounts
// still hold them.
Chart::Chart(std::vector<Account> accounts) : accounts_(std::move(accounts)) {
    for (auto& account : accounts_) {
        account.name = sheet::normalize(account.name);
        take(account.number);
    }
}

std::optional<RowId> Chart::by_number(std::string_view number, std::optional<AccountType> type) const {
    return first_with(accounts_, &Account::number, number, type);
}

std::optional<RowId> Chart::by_name(std::string_view name, std::optional<AccountType> type) const {
    return first_with(accounts_, &Account::name, sheet::normalize(name), type);
}

Destination Chart::propose(std::optional<RowId> existing_id, const std::string& name, std::optional<AccountType> type,
                           const std::vector<std::string>& preferred_numbers) {
    Destination proposal{
        .existing_id = existing_id, .new_name = name, .account_type = std::string{type ? to_text(*type) : ""}};
    // A match needs no number, and without a type there is no range to choose from: the proposal
    // then has an empty type, which `create_account` refuses until one is chosen.
    if (!existing_id && type) {
        const auto is_free = [&](const std::string& number) { return !taken_numbers_.contains(number); };
        const auto preferred = std::ranges::find_if(preferred_numbers, is_free);
        // If 4000 is preferred but taken, a revenue account gets the next free number instead,
        // 4010 if that is free. It is taken here so that the next proposal doesn't offer it again.
        proposal.new_number = preferred != preferred_numbers.end() ? *preferred : next_free_number(*type);
        take(proposal.new_number);
    }
    return proposal;
}

void Chart::take(const std::string& number) {
    taken_numbers_.insert(number);
}

std::string Chart::next_free_number(AccountType type) const {
    const auto& range = *std::ranges::find(number_ranges, type, &NumberRange::type);
    // With 4000 and 4010 taken, revenue gets 4020. The second pass, by ones, is reached only when
    // 4000, 4010 and so on up to 4990 are all taken, and then gives 4001 if that is free.
    for (const int step : {10, 1}) {
        for (int number = range.lowest; number <= range.highest; number += step) {
            if (auto digits = std::to_string(number); !taken_numbers_.contains(digits)) {
                return digits;
            }
        }
    }
    return {};
}

Chart load_chart(db::Connection& books) {
    return Chart{ledger::list_accounts(books)};
}

PlacedAccounts place_accounts(db::Connection& books, const Destinations& destinations, bool deactivate_unused) {
    auto chart = load_chart(books);
    // A number that is left to us must not be one that a later row asks for.
    for (const auto& [name, destination] : destinations) {
        // If the first row leaves its number blank and the second asks for 4000, the first must
        // not be given 4000. Blank numbers are taken as well, without effect, since the search
        // only tries digits.
        if (!destination.existing_id) {
            chart.take(text::trim(destination.new_number));
        }
    }

    PlacedAccounts placed;
    for (const auto& [name, destination] : destinations) {
        if (const auto id = destination.existing_id) {
            // The plan holds ids chosen earlier, and the account may have gone since.
            require(ledger::find_account(books, *id).has_value(), "The account chosen for {} no longer exists.", name);
            ledger::set_account_active(books, *id, true);
            placed.ids[name] = *id;
            // Counts the old books' accounts: two that go into the same account count as two,
            // unlike in the tax counts below.
            ++placed.counts.accounts_matched;
        } else {
            placed.ids[name] = create_account(books, chart, name, destination);
            ++placed.counts.accounts_created;
        }
    }
    // Has to follow the loop: the ids gathered there are what keeps the new accounts, still
    // without lines, from being switched off.
    if (deactivate_unused) {
        placed.counts.accounts_deactivated = deactivate_all_but(books, placed.ids);
    }
    count_without_tax_places(books, placed);
    return placed;
}

// The whole name must match, so "chequing savings" isn't the main account. The name has to be
// normalised already.
bool names_main_chequing(std::string_view normalized_name) {
    constexpr std::string_view names[] = {"chequing", "checking", "chequing account", "checking account"};
    return std::ranges::find(names, normalized_name) != std::end(names);
}

} // namespace quorin::quickbooks
