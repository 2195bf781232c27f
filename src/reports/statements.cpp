/*
 * Builds the balance sheet and the profit and loss, each from one set of account sums, so that all
 * the figures of a statement rest on the same reading. The balance sheet asks for history and
 * takes closing balances; the profit and loss takes what moved within its period. Totals are then
 * added up from the sections.
 */
#include "reports/statements.h"

#include "db/dates.h"

namespace quorin::reports {

using ledger::AccountType;

BalanceSheet balance_sheet(db::Connection& books, const std::string& as_of) {
    BalanceSheet sheet{.as_of = db::require_date(as_of)};
    sheet.fiscal_year_start = fiscal_year_start(sheet.as_of, fiscal_year_start_month(books));
    const auto sums = sum_accounts(books, {sheet.fiscal_year_start, sheet.as_of}, Reach::history);

    sheet.assets = account_amounts_by_type(sums, AccountType::asset, Span::closing);
    sheet.liabilities = account_amounts_by_type(sums, AccountType::liability, Span::closing);
    sheet.equity = account_amounts_by_type(sums, AccountType::equity, Span::closing);
    // The sums are split at the first day of the fiscal year. With years that start in April, a
    // sheet for 10 February 2024 splits at 1 April 2023.
    sheet.prior_years_earnings_cents = earnings(sums, Span::before);
    sheet.current_earnings_cents = earnings(sums, Span::within);
    sheet.total_equity_cents =
        sheet.equity.total_cents + sheet.prior_years_earnings_cents + sheet.current_earnings_cents;
    // Added up from its own side and not copied from the assets, so books out of balance show two
    // different totals.
    sheet.total_liabilities_and_equity_cents = sheet.liabilities.total_cents + sheet.total_equity_cents;
    return sheet;
}

ProfitAndLoss profit_and_loss(db::Connection& books, const std::string& from, const std::string& to) {
    const auto period = require_period(from, to);
    const auto sums = sum_accounts(books, period, Reach::period);

    ProfitAndLoss report{.from = period.from, .to = period.to};
    report.revenue = account_amounts_by_type(sums, AccountType::revenue, Span::within);
    report.cost_of_sales = account_amounts_by_type(sums, AccountType::cost_of_sales, Span::within);
    // Costs and expenses come as positive amounts, so they are subtracted: revenue 1,000, cost of
    // sales 400 and expenses 250 give a gross profit of 600 and a net income of 350.
    report.gross_profit_cents = report.revenue.total_cents - report.cost_of_sales.total_cents;
    report.expenses = account_amounts_by_type(sums, AccountType::expense, Span::within);
    report.net_income_cents = report.gross_profit_cents - report.expenses.total_cents;
    return report;
}

} // namespace quorin::reports
