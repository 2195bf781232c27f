/*
 * Defines the two sides as constant records and turns shared patterns into each side's SQL and
 * wording. A query is written once with placeholders, and `Side::sql` fills them from the record
 * it is called on. The functions after it supply conditions and endings for listings, and words
 * for messages.
 */
#include "subledger/side.h"

#include "base/text.h"
#include "ledger/accounts.h"

namespace quorin::subledger {

// With "NULL" as the cheque column, `'cheque ' || NULL` is NULL, so a label falls back to the
// payment's reference.
const Side receivables{
    .charge = Kind::invoice,
    .contact = "customer",
    .payments_table = "customer_payments",
    .applications_table = "ar_allocations",
    .cheque_number_column = "NULL",
    .control_account = ledger::account_number::receivables,
    .number_mark = "",
    .contact_relation = "for",
    .refunds_fall_overdue = true,
};

const Side payables{
    .charge = Kind::bill,
    .contact = "vendor",
    .payments_table = "bill_payments",
    .applications_table = "ap_allocations",
    .cheque_number_column = "cheque_number",
    .control_account = ledger::account_number::payables,
    .number_mark = "#",
    .contact_relation = "from",
    .refunds_fall_overdue = false,
};

// For payables, "{charge}s" becomes "bills" and "{contact}_id" becomes "vendor_id". Values are
// pasted in as text, so anything a user enters belongs in a bound parameter such as ?1.
std::string Side::sql(std::string_view pattern) const {
    return fmt::format(fmt::runtime(pattern), fmt::arg("charge", to_text(charge)), fmt::arg("contact", contact),
                       fmt::arg("payments", payments_table), fmt::arg("applications", applications_table),
                       fmt::arg("cheque_number", cheque_number_column));
}

std::string listed(Listing listing, std::string_view alias) {
    switch (listing) {
    case Listing::unpaid:
        return fmt::format("{0}.settled_on IS NULL AND {0}.status = 'posted' AND {0}.voided_at IS NULL", alias);
    case Listing::drafts:
        return fmt::format("{}.status = 'draft'", alias);
    case Listing::paid:
        return fmt::format("{0}.settled_on IS NOT NULL AND {0}.status = 'posted' AND {0}.voided_at IS NULL", alias);
    case Listing::credit_notes:
        return fmt::format("{}.is_credit", alias);
    case Listing::linked:
        return fmt::format("{0}.id IN (SELECT invoice_id FROM stripe_open_links) AND "
                           "EXISTS (SELECT 1 FROM stripe_open_links WHERE link_id = {0}.stripe_link_id)",
                           alias);
    case Listing::all:
    case Listing::latest:
        break;
    }
    // A condition that is true for every row, so a caller can put the result after WHERE whatever
    // the listing.
    return "1";
}

std::string_view newest_first(Listing listing) {
    // Belongs at the very end of a query, since LIMIT closes it.
    return listing == Listing::latest ? "DESC LIMIT 1" : "DESC";
}

std::string_view noun(Kind kind) {
    // `to_text` gives "credit", the form that column names such as `credit_id` use.
    return kind == Kind::credit ? "credit note" : to_text(kind);
}

std::string capitalized(std::string_view words) {
    // Needs at least one character: `substr(1)` throws on an empty view.
    return text::to_upper(words.substr(0, 1)).append(words.substr(1));
}

void refuse_control_other_side(db::Connection& books, RowId account_id) {
    // An id that matches no account passes without a refusal here.
    if (const auto account = ledger::find_account(books, account_id); account && ledger::is_control_account(*account)) {
        refuse("Choose the account for the other side, usually Opening Balance Equity, not {}.", account->name);
    }
}

} // namespace quorin::subledger
