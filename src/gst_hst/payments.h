// GST/HST money that moves between the company and the CRA. An amount is positive when paid, negative when received;
// one that belongs to no return is an instalment.
#pragma once

#include "db/connection.h"

namespace quorin::gst_hst {

struct PaymentInput {
    std::string date;
    RowId account_id;
    Cents amount_cents;
    std::optional<RowId> return_id;
    std::string reference;
    bool brought_in; ///< Of what the books kept before left owing to the CRA: no instalment, and of no return here.
};
QUORIN_RECORD(PaymentInput, date, account_id, amount_cents, return_id, reference, brought_in)
QUORIN_DEFAULTED(PaymentInput, reference, brought_in)

struct GstHstPayment {
    RowId id;
    Date date;
    std::string account_name;
    Cents amount_cents;
    std::optional<RowId> return_id;
    std::optional<Date> period_end;
    std::string reference;
    bool voided;
    bool brought_in;
};
QUORIN_RECORD(GstHstPayment, id, date, account_name, amount_cents, return_id, period_end, reference, voided, brought_in)

RowId record_payment(db::Connection& books, const PaymentInput& input);
void void_payment(db::Connection& books, RowId id);

/// Newest first, voided ones included.
std::vector<GstHstPayment> list_payments(db::Connection& books, const std::string& from, const std::string& to);

} // namespace quorin::gst_hst
