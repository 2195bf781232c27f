// The demo's sample records, an area at a time. Their days are counted from the day of the build.
#pragma once

#include "ledger/accounts.h"

namespace quorin::demo {

struct Store {
    db::Connection& books;
    Date today;
    RowId tax_code_id; ///< On every contact and every line.

    std::string relative_date(int day) const { return today.plus_days(day).iso(); }
    RowId account(std::string_view number) const { return ledger::account_id_by_number(books, number); }
};

void add_investment(const Store& store);
void add_purchases(const Store& store);
void add_counter_sales(const Store& store);
void add_invoices(const Store& store);
void add_payroll(const Store& store);

} // namespace quorin::demo
