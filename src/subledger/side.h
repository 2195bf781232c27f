// Receivables and payables keep the same books in different tables and different words. A side holds the difference.
#pragma once

#include "db/connection.h"

namespace quorin::subledger {

/// An invoice or a bill is a "charge". Charges and refunds are settled by credit notes and payments.
enum class Kind { invoice, bill, credit, payment, refund };
QUORIN_ENUM(Kind, invoice, bill, credit, payment, refund)

/// Payments and refunds share one table, and charges and credit notes another.
constexpr bool is_money(Kind kind) {
    return kind == Kind::payment || kind == Kind::refund;
}

constexpr bool settles_others(Kind kind) {
    return kind == Kind::credit || kind == Kind::payment;
}

/// What a list of invoices or bills shows. An unpaid one is found by the day its applications settle it on, as the
/// open items are, and a draft by its own index, so that neither walks the years of paid ones. `linked` are the
/// invoices whose payment link the synchronisation with Stripe still follows, paid or not. `latest` is the one entered
/// last alone, which tells books that have none from books whose every one is paid without reading them all.
enum class Listing { unpaid, drafts, paid, credit_notes, all, linked, latest };
QUORIN_ENUM(Listing, unpaid, drafts, paid, credit_notes, all, linked, latest)

/// The condition on a charge or credit note `alias` that is listed.
std::string listed(Listing listing, std::string_view alias);
/// What ends a listing's query, after its order: newest first, and for `latest` that one alone.
std::string_view newest_first(Listing listing);

struct Document {
    Kind kind;
    RowId id;
};

struct Side {
    Kind charge;
    std::string_view contact;
    std::string_view payments_table;
    std::string_view applications_table;
    std::string_view cheque_number_column; ///< "NULL" where payments have none.
    std::string_view control_account;
    std::string_view number_mark;      ///< Before a document's number, in a label.
    std::string_view contact_relation; ///< An invoice is "for" a customer; a bill is "from" a vendor.
    bool refunds_fall_overdue;

    /// Fills in {charge}, {contact}, {payments}, {applications} and {cheque_number}. The other names follow from
    /// those: {charge}s, {charge}_date, {contact}_id, effective_{applications}.
    std::string sql(std::string_view pattern) const;
};

extern const Side receivables;
extern const Side payables;

/// Refuses Accounts Receivable or Payable as the other side of opening balances: what the documents put on one would
/// be taken back out of that account, or moved from the other, with no customer's or vendor's balance behind it.
void refuse_control_other_side(db::Connection& books, RowId account_id);

/// As it reads in a sentence: "credit note".
std::string_view noun(Kind kind);
/// The same, to open one.
std::string capitalized(std::string_view words);

} // namespace quorin::subledger
