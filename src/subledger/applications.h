// An application matches a payment or credit note with the charge or refund that it settles. Each document has posted
// its own entry, so an application posts nothing; but what is open as of a day counts it from its own date, so one
// dated on or before the lock date belongs to the closed period, and the lock date holds it there as it holds an entry.
#pragma once

#include "subledger/side.h"

namespace quorin::subledger {

/// As seen from one of its documents: the kind, id and label are those of the other.
struct Application {
    RowId id;
    Date date;
    Kind kind;
    RowId doc_id;
    std::string label;
    Cents amount_cents;
    bool effective; ///< False once either document is voided.
};
QUORIN_RECORD(Application, id, date, kind, doc_id, label, amount_cents, effective)

/// Effective or not, by date.
std::vector<Application> applications(db::Connection& books, const Side& side, Document document);

/// The sum of the document's effective applications, whatever their dates.
Cents applied_amount(db::Connection& books, const Side& side, Document document);

struct OpenDocument {
    RowId contact_id;
    Date date;
    Cents open_cents; ///< Without a sign.
};

/// Nothing unless it is posted, not voided, and of that kind.
std::optional<OpenDocument> open_document(db::Connection& books, const Side& side, Document document);

/// The same, or a refusal that says what the document is instead: another kind, a draft, voided or missing.
OpenDocument require_open(db::Connection& books, const Side& side, Document document);

/// Whichever of the two is given; nothing when both are, or neither.
std::optional<Document> payment_or_credit(std::optional<RowId> payment_id, std::optional<RowId> credit_id);

/// Checks and records one application, inside the caller's transaction. Returns its id.
RowId apply(db::Connection& books, const Side& side, const std::string& date, Document source, Document target,
            Cents amount);

/// Applies a payment or credit note to several charges: all of it, or none. An entry of `amounts` has two members,
/// the charge's id and the amount; one of zero is skipped.
template <class Amount>
void apply_credit(db::Connection& books, const Side& side, const std::string& date, std::optional<RowId> payment_id,
                  std::optional<RowId> credit_id, const std::vector<Amount>& amounts) {
    const auto source =
        required(payment_or_credit(payment_id, credit_id), "Choose the payment or credit note to apply.");
    db::Transaction transaction{books};
    bool applied = false;
    for (const auto& [charge_id, amount] : amounts) {
        if (!amount.is_zero()) {
            subledger::apply(books, side, date, source, {side.charge, charge_id}, amount);
            applied = true;
        }
    }
    require(applied, "Enter how much to apply to at least one {}.", side.charge);
    transaction.commit();
}

void remove_application(db::Connection& books, const Side& side, RowId id);

} // namespace quorin::subledger
