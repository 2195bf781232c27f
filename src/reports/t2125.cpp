#include "reports/t2125.h"

#include "t2125/lines.h"

#include <algorithm>
#include <map>

namespace quorin::reports {
namespace {

using ledger::AccountType;

constexpr std::string_view no_line;
constexpr std::string_view meals_line = "8523";
constexpr std::string_view other_expenses_line = "9270";

/// A line that doesn't suit the account counts as "other expenses", so that no amount drops off the form unseen.
std::string_view line_of(const ledger::Account& account) {
    if (!account.t2125_effective) {
        return no_line;
    }
    const std::string_view line = *account.t2125_effective;
    const auto is_among = [&](const auto& lines) { return std::ranges::find(lines, line) != lines.end(); };
    const bool suits = line == t2125::left_off || is_among(t2125::expense_lines) ||
                       (account.type == AccountType::revenue && is_among(t2125::revenue_lines)) ||
                       (account.type == AccountType::cost_of_sales && is_among(t2125::cost_of_sales_lines));
    return suits ? line : other_expenses_line;
}

TaxSection equity_details(const AccountSums& sums) {
    TaxSection section;
    section.figure("9931", account_amounts_by_type(sums, AccountType::liability, Span::closing).total_cents);
    section.accounts("9932", withdrawals(sums));
    section.accounts("9933", coded_amounts(sums, Span::within, AccountType::equity, capital_codes));
    return section;
}

} // namespace

T2125Statement t2125_statement(db::Connection& books, const std::string& from, const std::string& to) {
    const auto period = require_period(from, to);
    const auto sums = sum_accounts(books, period, Reach::history);
    std::map<std::string_view, ReportSection> by_line;
    for (const auto& sum : sums) {
        if (ledger::is_income_statement(sum.account.type)) {
            add_account(by_line[line_of(sum.account)], sum, Span::within);
        }
    }

    TaxSection income;
    for (const auto line : t2125::revenue_lines) {
        income.accounts(line, by_line[line]);
    }
    const auto gross_income = income.total("8299", money::sum(income.lines, &TaxLine::amount_cents));

    // The inventory accounts give the opening and closing stock, and accounts on line 8500, such as the year-end
    // adjustment, no line of their own. Cost of goods sold is still the books' own: stock bought into the inventory
    // accounts is among the purchases, as much as what was bought into cost of sales.
    TaxSection goods;
    auto cost_of_goods = goods.figure("8300", inventory_balance(sums, Span::before));
    cost_of_goods += goods.accounts("8320", joined(by_line["8320"], stock_bought(sums, by_line["8500"])));
    for (const std::string_view line : {"8340", "8360", "8450"}) {
        cost_of_goods += goods.accounts(line, by_line[line]);
    }
    cost_of_goods -= goods.figure("8500", inventory_balance(sums, Span::closing));
    if (std::ranges::all_of(goods.lines, &Cents::is_zero, &TaxLine::amount_cents)) {
        goods.lines.clear();
    } else {
        goods.total("8518", cost_of_goods);
        goods.total("8519", gross_income - cost_of_goods);
    }

    // Only half of meals and entertainment can be claimed.
    const auto meals_spent = by_line[meals_line].total_cents;
    by_line[meals_line].total_cents = meals_spent.scaled(1, 2, Rounding::toward_zero);
    TaxSection expenses;
    for (const auto line : t2125::expense_lines) {
        if (!by_line[line].lines.empty()) {
            expenses.accounts(line, by_line[line]);
        }
    }
    const auto total_expenses = expenses.total("9368", money::sum(expenses.lines, &TaxLine::amount_cents));
    expenses.total("9369", gross_income - cost_of_goods - total_expenses);

    return {
        .from = period.from,
        .to = period.to,
        .income = income.lines,
        .cost_of_goods_sold = goods.lines,
        .expenses = expenses.lines,
        .equity = equity_details(sums).lines,
        .meals_spent_cents = meals_spent,
        .left_out = by_line[t2125::left_off].lines,
        .unmapped = by_line[no_line].lines,
        .ledger_net_income_cents = earnings(sums, Span::within),
    };
}

} // namespace quorin::reports
