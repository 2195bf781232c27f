// The figures that a sole proprietor or partner copies onto form T2125.
#pragma once

#include "reports/tax_lines.h"

namespace quorin::reports {

/// The last four members explain why line 9369 isn't the profit in the books.
struct T2125Statement {
    Date from;
    Date to;
    std::vector<TaxLine> income;
    std::vector<TaxLine> cost_of_goods_sold; ///< Empty for a business that has none.
    std::vector<TaxLine> expenses;
    std::vector<TaxLine> equity;
    Cents meals_spent_cents;
    std::vector<AccountAmount> left_out;
    std::vector<AccountAmount> unmapped;
    Cents ledger_net_income_cents;
};
QUORIN_RECORD(T2125Statement, from, to, income, cost_of_goods_sold, expenses, equity, meals_spent_cents, left_out,
              unmapped, ledger_net_income_cents)

T2125Statement t2125_statement(db::Connection& books, const std::string& from, const std::string& to);

} // namespace quorin::reports
