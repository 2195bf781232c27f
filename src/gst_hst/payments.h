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
};
QUORIN_RECORD(PaymentInput, date, account_id, amount_cents, return_id, reference)
QUORIN_DEFAULTED(PaymentInput, reference)

struct GstHstPayment {
    RowId id;
    Date date;
    std::string account_name;
    Cents amount_cents;
    std::optional<RowId> return_id;
    std::optional<Date> period_end;
    std::string reference;
    bool voided;
};
QUORIN_RECORD(GstHstPayment, id, date, account_name, amount_cents, return_id, period_end, reference, voided)

RowId record_payment(db::Connection& books, const PaymentInput& input);
void void_payment(db::Connection& books, RowId id);

/// Newest first, voided ones included.
std::vector<GstHstPayment> list_payments(db::Connection& books, const std::string& from, const std::string& to);

} // namespace quorin::gst_hst
