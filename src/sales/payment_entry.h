// Recording money that a customer paid, or was paid back. What a payment doesn't apply stays on their account.
#pragma once

#include "db/connection.h"

namespace quorin::sales {

struct Allocation {
    RowId invoice_id;
    Cents amount_cents;
};
QUORIN_RECORD(Allocation, invoice_id, amount_cents)

struct PaymentInput {
    RowId customer_id;
    std::string date;
    RowId account_id;
    std::optional<Cents> amount_cents; ///< Nothing stands for the sum of the allocations.
    std::string reference;
    std::string memo;
    std::vector<Allocation> allocations;
};
QUORIN_RECORD(PaymentInput, customer_id, date, account_id, amount_cents, reference, memo, allocations)
QUORIN_DEFAULTED(PaymentInput, reference, memo)

struct RefundInput {
    std::string date;
    RowId account_id;
    Cents amount_cents;
    std::optional<RowId> credit_id;
    std::optional<RowId> payment_id;
    std::string reference;
    std::string memo;
};
QUORIN_RECORD(RefundInput, date, account_id, amount_cents, credit_id, payment_id, reference, memo)
QUORIN_DEFAULTED(RefundInput, reference, memo)

/// What a payment processor kept. The customer is credited in full; only the deposit is smaller.
struct ProcessingFee {
    Cents amount_cents;
    RowId account_id;
};

namespace payments {

/// Returns the payment's id. The file takes each Stripe Checkout Session only once.
RowId record(db::Connection& books, const PaymentInput& payment, std::optional<ProcessingFee> fee = std::nullopt,
             const std::optional<std::string>& stripe_session_id = std::nullopt);

/// Pays back part of a credit note or a payment, and matches the refund with it. Returns the refund's id.
RowId refund(db::Connection& books, const RefundInput& refund);

} // namespace payments
} // namespace quorin::sales
