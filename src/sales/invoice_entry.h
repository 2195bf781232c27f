// Writing an invoice. It can be changed while it is a draft; once posted it can only be voided.
// A credit note is stored like an invoice, with positive amounts, and posts the mirror image.
#pragma once

#include "db/connection.h"

namespace quorin::sales {

struct InvoiceLineInput {
    std::optional<RowId> account_id; ///< A draft may leave it blank.
    std::string description;
    std::int64_t quantity;  ///< In hundredths.
    Cents unit_price_cents; ///< Negative for a discount.
    std::optional<RowId> tax_code_id;
};
QUORIN_RECORD(InvoiceLineInput, account_id, description, quantity, unit_price_cents, tax_code_id)
QUORIN_DEFAULTED(InvoiceLineInput, description)

struct InvoiceInput {
    std::optional<RowId> id;
    RowId customer_id;
    std::string invoice_date;
    std::string due_date;
    std::string memo;
    bool is_credit;
    std::vector<InvoiceLineInput> lines;
};
QUORIN_RECORD(InvoiceInput, id, customer_id, invoice_date, due_date, memo, is_credit, lines)
QUORIN_DEFAULTED(InvoiceInput, memo, is_credit)

namespace invoices {

/// Stores the draft and, when asked, posts it. Returns its id.
RowId save(db::Connection& books, const InvoiceInput& invoice, bool post);

} // namespace invoices
} // namespace quorin::sales
