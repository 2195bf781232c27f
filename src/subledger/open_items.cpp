#include "subledger/open_items.h"

#include <algorithm>
#include <unordered_map>

namespace quorin::subledger {
namespace {

/// The documents that stand on a date, by id. Until the end their open amounts have no sign.
struct Documents {
    std::unordered_map<RowId, OpenItem> charges_and_credits;
    std::unordered_map<RowId, OpenItem> payments_and_refunds;
};

constexpr std::string_view select_charges_and_credits = R"(
    SELECT IIF(is_credit, 'credit', '{charge}') AS kind, id, {contact}_id AS contact_id, {charge}_number AS number,
           {charge}_date AS date, IIF(is_credit, {charge}_date, due_date) AS due_date, total_cents AS open_cents
    FROM {charge}s d WHERE {open_charge})";

constexpr std::string_view select_payments_and_refunds = R"(
    SELECT IIF(is_refund, 'refund', 'payment') AS kind, id, {contact}_id AS contact_id,
           COALESCE(IIF(is_refund, NULL, 'Cheque ' || {cheque_number}), NULLIF(reference, '')) AS number,
           date, date AS due_date, amount_cents AS open_cents
    FROM {payments} d WHERE {open_payment})";

/// Those that count by the day and touch an open document, whose other document may be settled by then.
constexpr std::string_view select_applications = R"(
    SELECT payment_id, credit_id, {charge}_id, refund_id, amount_cents FROM dated_{applications}
    WHERE id IN (
        SELECT a.id FROM {payments} d CROSS JOIN {applications} a ON a.payment_id = d.id WHERE {open_payment}
        UNION SELECT a.id FROM {payments} d CROSS JOIN {applications} a ON a.refund_id = d.id WHERE {open_payment}
        UNION SELECT a.id FROM {charge}s d CROSS JOIN {applications} a ON a.credit_id = d.id WHERE {open_charge}
        UNION SELECT a.id FROM {charge}s d CROSS JOIN {applications} a ON a.{charge}_id = d.id WHERE {open_charge})
      AND counts_from <= ?1)";

/// A document `d` that stands by the day, of the contact if one is given. One settled on or before the day has nothing
/// open on it, so the years of those are never read: its date, which they share, is no way in.
std::string open_document(std::string_view stands, std::optional<RowId> contact_id) {
    return fmt::format("(d.settled_on IS NULL OR d.settled_on > ?1) AND d.voided_at IS NULL AND {}{}", stands,
                       contact_id ? " AND d.{contact}_id = ?2" : "");
}

/// The rows of one of the selects above. For one contact, ?2 is given: an optional parameter would defeat the indexes.
template <class Row>
db::Rows<Row> rows_of(db::Connection& books, const Side& side, std::string_view select, Date as_of,
                      std::optional<RowId> contact_id) {
    // The open documents' conditions go in first; the side's own names are passed through for `side.sql` to fill in.
    const auto sql = side.sql(fmt::format(
        fmt::runtime(select),
        fmt::arg("open_charge", open_document("d.status = 'posted' AND +d.{charge}_date <= ?1", contact_id)),
        fmt::arg("open_payment", open_document("+d.date <= ?1", contact_id)), fmt::arg("charge", "{charge}"),
        fmt::arg("contact", "{contact}"), fmt::arg("payments", "{payments}"),
        fmt::arg("applications", "{applications}"), fmt::arg("cheque_number", "{cheque_number}")));
    return contact_id ? books.rows<Row>(sql, as_of, *contact_id) : books.rows<Row>(sql, as_of);
}

Documents read_documents(db::Connection& books, const Side& side, Date as_of, std::optional<RowId> contact_id) {
    Documents documents;
    for (const auto select : {select_charges_and_credits, select_payments_and_refunds}) {
        for (auto item : rows_of<OpenItem>(books, side, select, as_of, contact_id)) {
            auto& table = is_money(item.kind) ? documents.payments_and_refunds : documents.charges_and_credits;
            table.emplace(item.id, std::move(item));
        }
    }
    return documents;
}

void deduct_applications(db::Connection& books, const Side& side, Date as_of, std::optional<RowId> contact_id,
                         Documents& documents) {
    using Id = std::optional<RowId>;
    const auto find = [&](Id payment_or_refund, Id charge_or_credit) {
        auto& table = payment_or_refund ? documents.payments_and_refunds : documents.charges_and_credits;
        const auto found = table.find(payment_or_refund.value_or(charge_or_credit.value_or(0)));
        return found == table.end() ? nullptr : &found->second;
    };
    for (const auto& [payment_id, credit_id, charge_id, refund_id, amount] :
         rows_of<std::tuple<Id, Id, Id, Id, Cents>>(books, side, select_applications, as_of, contact_id)) {
        // The other document may be settled by the day, and then isn't read.
        for (auto* document : {find(payment_id, credit_id), find(refund_id, charge_id)}) {
            if (document != nullptr) {
                document->open_cents -= amount;
            }
        }
    }
}

} // namespace

std::vector<OpenItem> open_items(db::Connection& books, const Side& side, Date as_of, std::optional<RowId> contact_id) {
    auto documents = read_documents(books, side, as_of, contact_id);
    deduct_applications(books, side, as_of, contact_id, documents);

    std::unordered_map<RowId, std::vector<OpenItem*>> by_contact;
    for (auto* table : {&documents.charges_and_credits, &documents.payments_and_refunds}) {
        for (auto& [id, item] : *table) {
            if (!item.open_cents.is_zero()) {
                by_contact[item.contact_id].push_back(&item);
            }
        }
    }

    using Contact = std::pair<RowId, std::string>;
    auto contacts =
        contact_id ? books.rows<Contact>(side.sql("SELECT id, name FROM {contact}s WHERE id = ?1"), *contact_id)
                   : books.rows<Contact>(side.sql("SELECT id, name FROM {contact}s ORDER BY name COLLATE NOCASE, id"));
    std::vector<OpenItem> items;
    for (const auto& [id, name] : contacts) {
        auto& open = by_contact[id];
        std::ranges::sort(open, {}, [](const OpenItem* item) {
            return std::tuple{item->due_date, item->date, item->id, item->kind};
        });
        for (auto* item : open) {
            item->contact_name = name;
            item->open_cents = settles_others(item->kind) ? -item->open_cents : item->open_cents;
            items.push_back(std::move(*item));
        }
    }
    return items;
}

} // namespace quorin::subledger
