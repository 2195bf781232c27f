// Using a customer's payment or credit note to settle their invoices.
#pragma once

#include "db/connection.h"

namespace quorin::sales {

struct InvoiceAmount {
    RowId invoice_id;
    Cents amount_cents;
};
QUORIN_RECORD(InvoiceAmount, invoice_id, amount_cents)

struct ApplyInput {
    std::string date;
    std::optional<RowId> payment_id;
    std::optional<RowId> credit_id;
    std::vector<InvoiceAmount> invoices;
};
QUORIN_RECORD(ApplyInput, date, payment_id, credit_id, invoices)

namespace allocations {

void apply_credit(db::Connection& books, const ApplyInput& input);
void remove(db::Connection& books, RowId id);

} // namespace allocations
} // namespace quorin::sales
