// Payments received and refunds paid out, once they are recorded: read, listed and voided.
#pragma once

#include "ledger/posting.h"
#include "subledger/applications.h"

namespace quorin::sales {

struct CustomerPaymentSummary {
    RowId id;
    RowId customer_id;
    std::string customer_name;
    Date date;
    RowId account_id;
    std::string account_name;
    std::string reference;
    std::string memo;
    Cents amount_cents;
    Cents fee_cents;
    bool is_refund;
    Cents unapplied_cents; ///< Of a refund: what is no longer matched, because its payment was voided.
    bool from_stripe;
    ledger::DocumentStatus status;
    RowId journal_entry_id;
};
QUORIN_RECORD(CustomerPaymentSummary, id, customer_id, customer_name, date, account_id, account_name, reference, memo,
              amount_cents, fee_cents, is_refund, unapplied_cents, from_stripe, status, journal_entry_id)

struct PaidInvoice {
    RowId invoice_id;
    std::optional<std::string> invoice_number;
    Date invoice_date;
    Cents amount_cents;
};
QUORIN_RECORD(PaidInvoice, invoice_id, invoice_number, invoice_date, amount_cents)

struct CustomerPaymentDetail {
    CustomerPaymentSummary payment;
    std::vector<PaidInvoice> invoices;
    std::vector<subledger::Application> applications;
};
QUORIN_RECORD(CustomerPaymentDetail, payment, invoices, applications)

namespace payments {

CustomerPaymentDetail get(db::Connection& books, RowId id);
/// Of one customer or of all, the latest first.
std::vector<CustomerPaymentSummary> list(db::Connection& books, std::optional<RowId> customer_id);

/// What it was applied to is open again. Returns the payment or refund as it then stands.
CustomerPaymentDetail void_payment(db::Connection& books, RowId id);

} // namespace payments
} // namespace quorin::sales
