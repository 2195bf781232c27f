/*
 * Fills the three statements from one set of sums that reaches back to the first entry. Each
 * schedule groups its accounts by code, and its lines are then added from top to bottom. Sums over
 * a range come from the groups and not from the lines, so an account whose code has no line of its
 * own can still count. The last line of the retained earnings is carried into the balance sheet,
 * so they are worked out before it.
 */
#include "reports/gifi.h"

#include <algorithm>
#include <map>

namespace quorin::reports {
namespace {

using ledger::AccountType;

constexpr CodeRange retained_earnings_codes{3600, 3849};
constexpr CodeRange cost_of_sales_codes{8300, 8519};
constexpr int purchases_code = 8320;
constexpr int opening_inventory_code = 8300;
constexpr int closing_inventory_code = 8500;

/// A schedule's accounts, grouped by code. An account coded to a total line has no line of its own.
class Schedule : public TaxSection {
public:
    enum Kind { balance_sheet, income_statement };

    Schedule(const AccountSums& sums, Kind kind) {
        for (const auto& sum : sums) {
            if (ledger::is_income_statement(sum.account.type) == (kind == income_statement)) {
                const auto code = gifi_number(sum.account);
                // The income statement takes the period's movement, the balance sheet what stands
                // at the period's end. An account at zero can leave an empty group behind, which
                // is why `codes` tests for lines.
                add_account(code ? by_code_[*code] : unmapped, sum,
                            kind == income_statement ? Span::within : Span::closing);
            }
        }
    }

    /// Adds a line for each code of the range that has an amount.
    void codes(CodeRange range) {
        // The map is sorted, so the lines come out in ascending order of code.
        for (const auto& [code, section] : by_code_) {
            if (range.holds(code) && !section.lines.empty()) {
                accounts(std::to_string(code), section);
            }
        }
    }

    Cents sum(CodeRange range) const {
        return money::sum(
            by_code_, [&](const auto& group) { return range.holds(group.first) ? group.second.total_cents : Cents{}; });
    }

    /// The accounts coded to purchases, and the stock bought into the inventory accounts.
    ReportSection purchases(const AccountSums& sums) const {
        const auto adjustments = joined(of_code(opening_inventory_code), of_code(closing_inventory_code));
        return joined(of_code(purchases_code), stock_bought(sums, adjustments));
    }

    ReportSection unmapped;

private:
    ReportSection of_code(int code) const {
        const auto found = by_code_.find(code);
        return found == by_code_.end() ? ReportSection{} : found->second;
    }

    std::map<int, ReportSection> by_code_;
};

Schedule income_statement(const AccountSums& sums) {
    Schedule schedule{sums, Schedule::income_statement};
    schedule.codes({8000, 8088});
    const auto sales = schedule.total("8089", schedule.sum({8000, 8088}));
    schedule.codes({8090, 8298});
    // Summed from 8000 again, so it takes in the sales above as well as the codes after them.
    const auto revenue = schedule.total("8299", schedule.sum({8000, 8298}));

    // The inventory accounts give the opening and closing stock, and accounts coded to them, such as the year-end
    // adjustment, no line of their own. Cost of sales is still the books' own: stock bought into the inventory
    // accounts is among the purchases, as much as what was bought into cost of sales.
    const auto opening = inventory_balance(sums, Span::before);
    const auto closing = inventory_balance(sums, Span::closing);
    // One nonzero figure is enough for both to be given.
    const bool has_inventory = !opening.is_zero() || !closing.is_zero();
    if (has_inventory) {
        schedule.figure("8300", opening);
    }
    schedule.codes({8301, 8319});
    // The ranges on either side leave 8320 out, because its line is made here from more than the
    // accounts coded to it.
    if (auto bought = schedule.purchases(sums); !bought.lines.empty()) {
        schedule.accounts(std::to_string(purchases_code), std::move(bought));
    }
    schedule.codes({8321, 8499});
    schedule.codes({8501, 8517});
    if (has_inventory) {
        schedule.figure("8500", closing);
    }
    // Takes in the groups coded 8300 and 8500 too, though their accounts got no line above.
    const auto cost_of_sales = schedule.total("8518", schedule.sum(cost_of_sales_codes));
    schedule.total("8519", sales - cost_of_sales);

    schedule.codes({8520, 9366});
    const auto operating_expenses = schedule.total("9367", schedule.sum({8520, 9366}));
    const auto expenses = schedule.total("9368", operating_expenses + cost_of_sales);
    const auto before_taxes = schedule.total("9970", revenue - expenses);
    schedule.codes({9367, 9999});
    // With 400 before taxes and 60 coded in this range, the result is 340.
    schedule.total("9999", before_taxes - schedule.sum({9367, 9999}));
    return schedule;
}

/// The books are never closed, so what is retained includes the earnings of every earlier period.
TaxSection retained_earnings(const AccountSums& sums) {
    TaxSection section;
    const auto earlier = coded_amounts(sums, Span::before, AccountType::equity, retained_earnings_codes);
    auto retained = section.figure("3660", earlier.total_cents + earnings(sums, Span::before));
    // `earnings` takes every income statement account, coded or not, so 3680 can differ from 9999
    // while some are unmapped.
    retained += section.figure("3680", earnings(sums, Span::within));

    if (const auto dividends = withdrawals(sums); !dividends.lines.empty()) {
        retained -= section.accounts("3700", dividends);
    }
    // A code of 0 lies outside the range, which leaves out accounts without one. Withdrawals are
    // excluded because 3700 has already taken them.
    const auto other_items = account_amounts(sums, Span::within, [](const ledger::Account& account) {
        const int code = gifi_number(account).value_or(0);
        return account.type == AccountType::equity && retained_earnings_codes.holds(code) && code != withdrawals_code;
    });
    if (!other_items.lines.empty()) {
        retained += section.accounts("3740", other_items);
    }
    // Must stay the last line, since `gifi_statements` reads the closing figure from there. An
    // opening of 500, a net income of 340 and dividends of 100 leave 740.
    section.total("3849", retained);
    return section;
}

Schedule balance_sheet(const AccountSums& sums, Cents retained) {
    Schedule schedule{sums, Schedule::balance_sheet};
    schedule.codes({1000, 1598});
    schedule.total("1599", schedule.sum({1000, 1598}));
    schedule.codes({1600, 2598});
    // Starts from 1000 again, so the amount of 1599 is already within it.
    schedule.total("2599", schedule.sum({1000, 2598}));

    schedule.codes({2600, 3138});
    schedule.total("3139", schedule.sum({2600, 3138}));
    schedule.codes({3140, 3449});
    if (const auto long_term = schedule.sum({3140, 3449}); !long_term.is_zero()) {
        schedule.total("3450", long_term);
    }
    schedule.codes({3451, 3498});
    const auto liabilities = schedule.total("3499", schedule.sum({2600, 3498}));

    schedule.codes(capital_codes);
    // Earnings are never closed into an equity account, so no group holds this amount, and it is
    // added to the sum of the capital codes below.
    schedule.figure("3600", retained);
    const auto equity = schedule.total("3620", schedule.sum(capital_codes) + retained);
    schedule.total("3640", equity + liabilities);
    return schedule;
}

} // namespace

GifiStatements gifi_statements(db::Connection& books, const std::string& from, const std::string& to) {
    const auto period = require_period(from, to);
    const auto sums = sum_accounts(books, period, Reach::history);
    const auto income = income_statement(sums);
    const auto retained = retained_earnings(sums);
    const auto balances = balance_sheet(sums, retained.lines.back().amount_cents);

    std::vector<AccountAmount> unmapped;
    // `merge` needs both lists sorted by number, which they are because the sums run by number and
    // a section keeps their order.
    std::ranges::merge(income.unmapped.lines, balances.unmapped.lines, std::back_inserter(unmapped), {},
                       &AccountAmount::number, &AccountAmount::number);
    return {
        period.from, period.to, balances.lines, retained.lines, income.lines, unmapped, earnings(sums, Span::within)};
}

} // namespace quorin::reports
