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
    /// The first day of the fiscal year an instalment goes toward; when left out, `instalment_year` of its date.
    std::optional<std::string> year_start;
};
QUORIN_RECORD(PaymentInput, date, account_id, amount_cents, return_id, reference, brought_in, year_start)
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
    std::optional<Date> year_start; ///< Of an instalment: the fiscal year it goes toward.
};
QUORIN_RECORD(GstHstPayment, id, date, account_name, amount_cents, return_id, period_end, reference, voided, brought_in,
              year_start)

RowId record_payment(db::Connection& books, const PaymentInput& input);

/// The fiscal year that an instalment paid on the day goes toward, unless the user says otherwise: an instalment falls
/// due in the month after each quarter of the year, so it is the year that holds the month before; but never a year
/// before the books begin.
Date instalment_year(db::Connection& books, Date paid);

/// The fiscal years around the day that an instalment may go toward: those whose annual return is still to file, so
/// that its line 110 counts it.
struct InstalmentYears {
    Date suggested;                         ///< `instalment_year` of the day, whether or not it is offered.
    std::vector<Date> offered;              ///< Their first days, in order.
    std::optional<std::string> not_offered; ///< Why the suggested year isn't offered.
};
QUORIN_RECORD(InstalmentYears, suggested, offered, not_offered)

InstalmentYears instalment_years(db::Connection& books, Date paid);
void void_payment(db::Connection& books, RowId id);

/// Newest first, voided ones included.
std::vector<GstHstPayment> list_payments(db::Connection& books, const std::string& from, const std::string& to);

} // namespace quorin::gst_hst
