// Money paid to a vendor, or refunded by one. Either is posted at once, and can afterwards only be voided.
#pragma once

#include "ledger/posting.h"
#include "subledger/applications.h"

namespace quorin::payables::payments {

struct Allocation {
    std::optional<RowId> bill_id;    ///< The bill that is paid, or the credit note that is refunded.
    std::optional<RowId> payment_id; ///< In a refund only: a payment that was too much.
    Cents amount_cents;
};
QUORIN_RECORD(Allocation, bill_id, payment_id, amount_cents)

struct PaymentInput {
    RowId vendor_id;
    std::string date;
    RowId account_id;
    std::optional<Cents> amount_cents; ///< Nothing for the sum of the allocations.
    std::optional<std::int64_t> cheque_number;
    std::string reference;
    std::string memo;
    bool is_refund;
    std::vector<Allocation> allocations;
};
QUORIN_RECORD(PaymentInput, vendor_id, date, account_id, amount_cents, cheque_number, reference, memo, is_refund,
              allocations)
QUORIN_DEFAULTED(PaymentInput, reference, memo, is_refund)

struct BillPayment {
    RowId id;
    RowId vendor_id;
    std::string vendor_name;
    bool is_refund;
    Date date;
    RowId account_id;
    std::string account_name;
    std::optional<std::int64_t> cheque_number;
    std::string reference;
    std::string memo;
    Cents amount_cents;
    Cents unapplied_cents;
    ledger::DocumentStatus status;
    RowId journal_entry_id;
};
QUORIN_RECORD(BillPayment, id, vendor_id, vendor_name, is_refund, date, account_id, account_name, cheque_number,
              reference, memo, amount_cents, unapplied_cents, status, journal_entry_id)

struct BillPaymentDetail {
    BillPayment payment;
    std::vector<subledger::Application> applications;
};
QUORIN_RECORD(BillPaymentDetail, payment, applications)

/// Of one vendor or of all, newest first.
std::vector<BillPayment> list(db::Connection& books, std::optional<RowId> vendor_id);
BillPaymentDetail get(db::Connection& books, RowId id);

RowId create(db::Connection& books, const PaymentInput& input);
/// Its applications are kept, and stop counting.
BillPaymentDetail void_payment(db::Connection& books, RowId id);

/// One more than the account's highest, voided cheques included. Nothing before the first, or past the last that fits.
std::optional<std::int64_t> next_cheque_number(db::Connection& books, RowId account_id);

} // namespace quorin::payables::payments
