// Invoices and credit notes once they exist: read, listed, deleted while they are drafts, and voided after.
#pragma once

#include "ledger/posting.h"
#include "subledger/applications.h"

namespace quorin::sales {

struct InvoiceSummary {
    RowId id;
    RowId customer_id;
    std::string customer_name;
    std::optional<std::string> customer_email;
    bool is_credit;
    std::optional<std::string> invoice_number;
    Date invoice_date;
    Date due_date;
    std::string memo;
    ledger::DocumentStatus status;
    Cents subtotal_cents;
    Cents tax_cents;
    Cents total_cents;
    Cents paid_cents;    ///< Of a credit note: what has been applied or refunded.
    Cents balance_cents; ///< Zero for a draft or a voided document.
    std::optional<RowId> journal_entry_id;
    std::optional<std::string> stripe_link_url; ///< Until the program has turned the link off.
};
QUORIN_RECORD(InvoiceSummary, id, customer_id, customer_name, customer_email, is_credit, invoice_number, invoice_date,
              due_date, memo, status, subtotal_cents, tax_cents, total_cents, paid_cents, balance_cents,
              journal_entry_id, stripe_link_url)

struct InvoiceLineDetail {
    std::optional<RowId> account_id;
    std::optional<std::string> account_number;
    std::optional<std::string> account_name;
    std::string description;
    std::int64_t quantity; ///< In hundredths.
    Cents unit_price_cents;
    Cents amount_cents;
    std::optional<RowId> tax_code_id;
    std::optional<std::string> tax_code;
    Cents tax_cents;
};
QUORIN_RECORD(InvoiceLineDetail, account_id, account_number, account_name, description, quantity, unit_price_cents,
              amount_cents, tax_code_id, tax_code, tax_cents)

struct InvoicePayment {
    RowId payment_id;
    Date date;
    std::string reference;
    Cents amount_cents; ///< What went to this invoice.
    bool from_stripe;
    bool voided;
};
QUORIN_RECORD(InvoicePayment, payment_id, date, reference, amount_cents, from_stripe, voided)

struct InvoiceDetail {
    InvoiceSummary invoice;
    std::vector<InvoiceLineDetail> lines;
    std::vector<InvoicePayment> payments;
    std::vector<subledger::Application> applications;
};
QUORIN_RECORD(InvoiceDetail, invoice, lines, payments, applications)

namespace invoices {

InvoiceDetail get(db::Connection& books, RowId id);
/// Of one customer or of all, the latest first.
/// Newest first. All of them unless `show` says otherwise.
std::vector<InvoiceSummary> list(db::Connection& books, std::optional<RowId> customer_id,
                                 std::optional<subledger::Listing> show = std::nullopt);

void delete_draft(db::Connection& books, RowId id);
/// Returns the document as it then stands.
InvoiceDetail void_invoice(db::Connection& books, RowId id);

} // namespace invoices
} // namespace quorin::sales
