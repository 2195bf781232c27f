/*
 * Lists, totals, inserts and deletes the rows that match one document with another. The open
 * amount is worked out on request: `open_document` reads a document's full amount and subtracts
 * `applied_amount`, and `require_open` turns an empty result into a refusal. `apply` passes both
 * documents through `require_open` before it compares them and inserts. Neither `apply` nor
 * `remove_application` opens a transaction, so the caller's must hold the checks and the write
 * together.
 */
#include "subledger/applications.h"

#include "db/dates.h"
#include "ledger/lock_date.h"

#include <algorithm>

namespace quorin::subledger {
namespace {

/// `detail` is the document's number, or a payment's cheque or reference.
std::string label(const Side& side, Kind kind, Date date, const std::optional<std::string>& detail) {
    const auto word = capitalized(noun(kind));
    if (is_money(kind)) {
        return detail ? fmt::format("{} {} · {}", word, date, *detail) : fmt::format("{} {}", word, date);
    }
    // Number 17 reads "Invoice 17" among receivables and "Bill #17" among payables. Without a
    // number, the date tells documents apart.
    return detail ? fmt::format("{} {}{}", word, side.number_mark, *detail) : fmt::format("{} dated {}", word, date);
}

std::string_view with_article(Kind kind) {
    return kind == Kind::invoice   ? "an invoice"
           : kind == Kind::bill    ? "a bill"
           : kind == Kind::credit  ? "a credit note"
           : kind == Kind::payment ? "a payment"
                                   : "a refund";
}

// Takes the application's own date, not its documents'. Removal is checked as well as creation,
// because either changes what was open on that day.
void check_unlocked(db::Connection& books, Date date) {
    if (const auto lock = ledger::lock_covering(books, date)) {
        refuse("The books are locked through {}, so an application dated {} can't be made or removed. "
               "To change that period, move the lock date in Settings.",
               *lock, date);
    }
}

} // namespace

OpenDocument require_open(db::Connection& books, const Side& side, Document document) {
    if (auto open = open_document(books, side, document)) {
        return *open;
    }
    // Charges share their table with credit notes, and payments with refunds, so an id may name the other kind.
    const bool is_money_kind = is_money(document.kind);
    // Runs only after `open_document` found nothing, to learn why. Both selects give three flags,
    // so one tuple serves either table; payments have a constant 0 for the draft flag.
    const auto found = books.find<std::tuple<bool, bool, bool>>(
        side.sql(is_money_kind
                     ? "SELECT is_refund, 0, voided_at IS NOT NULL FROM {payments} WHERE id = ?1"
                     : "SELECT is_credit, status = 'draft', voided_at IS NOT NULL FROM {charge}s WHERE id = ?1"),
        document.id);
    const auto word = noun(document.kind);
    if (!found) {
        refuse("That {} wasn't found.", word);
    }
    const auto [is_flagged, is_draft, is_voided] = *found;
    const auto kind =
        is_money_kind ? (is_flagged ? Kind::refund : Kind::payment) : (is_flagged ? Kind::credit : side.charge);
    // The kind is compared before the state, so an id of the other kind isn't described as voided
    // or a draft under the wrong noun.
    require(kind == document.kind, "That's {}, not {}.", with_article(kind), with_article(document.kind));
    require(!is_voided, "That {} has been voided.", word);
    refuse("That {} is a draft. Post it first.", word);
}

// The applications table has a column for each kind of document, named after it.

std::vector<Application> applications(db::Connection& books, const Side& side, Document document) {
    // ?2 is true when the given document is the one that settles. For a payment, `p` is then the
    // refund and `d` the charge; for an invoice, `p` is the payment and `d` the credit note. Where
    // `p` has no row, both tests of `is_refund` are NULL and the kind comes from `d`.
    const auto select = side.sql(R"(
        SELECT COALESCE(p.date, d.{charge}_date),
               COALESCE(d.{charge}_number, 'cheque ' || {cheque_number}, NULLIF(p.reference, '')),
               a.id, a.date, COALESCE(p.id, d.id) AS doc_id, a.amount_cents,
               CASE WHEN p.is_refund THEN 'refund' WHEN NOT p.is_refund THEN 'payment'
                    WHEN d.is_credit THEN 'credit' ELSE '{charge}' END AS kind,
               EXISTS (SELECT 1 FROM effective_{applications} e WHERE e.id = a.id) AS effective
        FROM {applications} a
        LEFT JOIN {payments} p ON p.id = IIF(?2, a.refund_id, a.payment_id)
        LEFT JOIN {charge}s d ON d.id = IIF(?2, a.{charge}_id, a.credit_id))");

    std::vector<Application> found;
    for (auto [date, detail, application] : books.rows<std::tuple<Date, std::optional<std::string>, Application>>(
             fmt::format("{} WHERE a.{}_id = ?1 ORDER BY a.date, a.id", select, document.kind), document.id,
             settles_others(document.kind))) {
        // `date` is the other document's, while `application.date` is the day it was applied.
        application.label = label(side, application.kind, date, detail);
        found.push_back(std::move(application));
    }
    return found;
}

Cents applied_amount(db::Connection& books, const Side& side, Document document) {
    // SUM over no rows is NULL, so COALESCE makes a document without applications count as zero
    // applied.
    return books.one<Cents>(fmt::format("SELECT COALESCE(SUM(amount_cents), 0) FROM effective_{} WHERE {}_id = ?1",
                                        side.applications_table, document.kind),
                            document.id);
}

std::optional<OpenDocument> open_document(db::Connection& books, const Side& side, Document document) {
    const auto select = side.sql(is_money(document.kind) ? R"(
        SELECT {contact}_id, date, amount_cents FROM {payments} WHERE id = ?1 AND is_refund = ?2 AND voided_at IS NULL)"
                                                         : R"(
        SELECT {contact}_id, {charge}_date, total_cents FROM {charge}s
        WHERE id = ?1 AND is_credit = ?2 AND status = 'posted' AND voided_at IS NULL)");
    // Bound as ?2, so an id of the other kind in the same table isn't found.
    const bool is_flagged = document.kind == Kind::refund || document.kind == Kind::credit;
    const auto found = books.find<std::tuple<RowId, Date, Cents>>(select, document.id, is_flagged);
    if (!found) {
        return std::nullopt;
    }
    const auto [contact_id, date, amount] = *found;
    // 500 with 120 and 80 applied leaves 300. A fully applied document is still returned, with
    // zero open.
    return OpenDocument{contact_id, date, amount - applied_amount(books, side, document)};
}

std::optional<Document> payment_or_credit(std::optional<RowId> payment_id, std::optional<RowId> credit_id) {
    // Equal means both or neither. Past this, an empty `payment_id` guarantees that `credit_id`
    // has a value.
    if (payment_id.has_value() == credit_id.has_value()) {
        return std::nullopt;
    }
    return payment_id ? Document{Kind::payment, *payment_id} : Document{Kind::credit, *credit_id};
}

RowId apply(db::Connection& books, const Side& side, const std::string& date, Document source, Document target,
            Cents amount) {
    // A negative amount would pass both upper limits below and raise what is open.
    require(amount.is_positive(), "Amounts applied must be more than zero.");
    const auto day = db::require_date(date, "Enter the date it was applied.");
    // Read afresh on each call, so earlier applications in the same transaction count: after 60 of
    // a payment of 100, a further 50 is refused because 40 is left.
    const auto from = require_open(books, side, source);
    const auto to = require_open(books, side, target);
    require(from.contact_id == to.contact_id, "The {} is {} a different {}.", noun(target.kind), side.contact_relation,
            side.contact);
    // A payment of 3 March and an invoice of 10 March can be matched from 10 March on, that day
    // included.
    const auto earliest = std::max(from.date, to.date);
    require(day >= earliest, "It can't be applied before {}, the later of the two dates.", earliest);
    require(amount <= to.open_cents, "That's more than the {} still open on the {}.", to.open_cents, noun(target.kind));
    require(amount <= from.open_cents, "That's more than the {} left on the {}.", from.open_cents, noun(source.kind));
    check_unlocked(books, day);

    // The kinds name the columns: a payment applied to a bill fills `payment_id` and `bill_id`.
    return books.insert(fmt::format("INSERT INTO {} (date, {}_id, {}_id, amount_cents) VALUES (?1, ?2, ?3, ?4)",
                                    side.applications_table, source.kind, target.kind),
                        day, source.id, target.id, amount);
}

void remove_application(db::Connection& books, const Side& side, RowId id) {
    // One read gives both facts the checks need, and a missing row is refused before either is
    // used.
    const auto [matches_refund, date] =
        required(books.find<std::pair<bool, Date>>(
                     side.sql("SELECT refund_id IS NOT NULL, date FROM {applications} WHERE id = ?1"), id),
                 "That application wasn't found.");
    require(!matches_refund, "A refund can't be unmatched. Void the refund instead.");
    check_unlocked(books, date);
    // `applied_amount` sums the rows that remain, so this amount is open again on both documents.
    books.execute(side.sql("DELETE FROM {applications} WHERE id = ?1"), id);
}

} // namespace quorin::subledger
