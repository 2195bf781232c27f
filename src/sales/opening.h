// What customers owed before these books began. Each amount becomes a posted invoice that keeps its old number and
// charges no tax, since the old books did.
#pragma once

#include "db/connection.h"

namespace quorin::sales {

struct OpeningBalance {
    RowId customer_id;
    std::optional<std::string> invoice_number;
    std::string invoice_date;
    std::string due_date;
    Cents amount_cents;
};
QUORIN_RECORD(OpeningBalance, customer_id, invoice_number, invoice_date, due_date, amount_cents)

namespace invoices {

/// Posts every row against `account_id`, or none of them. Returns the invoices' ids, in order. A negative amount is a
/// credit that the customer held, and becomes an opening credit note, to be applied or refunded from there.
std::vector<RowId> create_opening(db::Connection& books, RowId account_id, const std::vector<OpeningBalance>& rows);

} // namespace invoices
} // namespace quorin::sales
