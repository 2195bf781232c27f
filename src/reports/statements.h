// The financial statements: the balance sheet of a date, and the profit and loss of a period.
#pragma once

#include "reports/account_sums.h"

namespace quorin::reports {

/// The books are never closed, so earnings join equity here: those of earlier fiscal years, and this year's so far.
struct BalanceSheet {
    Date as_of;
    Date fiscal_year_start;
    ReportSection assets;
    ReportSection liabilities;
    ReportSection equity;
    Cents prior_years_earnings_cents;
    Cents current_earnings_cents;
    Cents total_equity_cents;
    Cents total_liabilities_and_equity_cents;
};
QUORIN_RECORD(BalanceSheet, as_of, fiscal_year_start, assets, liabilities, equity, prior_years_earnings_cents,
              current_earnings_cents, total_equity_cents, total_liabilities_and_equity_cents)

struct ProfitAndLoss {
    Date from;
    Date to;
    ReportSection revenue;
    ReportSection cost_of_sales;
    Cents gross_profit_cents;
    ReportSection expenses;
    Cents net_income_cents;
};
QUORIN_RECORD(ProfitAndLoss, from, to, revenue, cost_of_sales, gross_profit_cents, expenses, net_income_cents)

BalanceSheet balance_sheet(db::Connection& books, const std::string& as_of);
ProfitAndLoss profit_and_loss(db::Connection& books, const std::string& from, const std::string& to);

} // namespace quorin::reports
