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
    FROM {charge}s WHERE status = 'posted' AND voided_at IS NULL AND {charge}_date <= ?1)";

constexpr std::string_view select_payments_and_refunds = R"(
    SELECT IIF(is_refund, 'refund', 'payment') AS kind, id, {contact}_id AS contact_id,
           COALESCE(IIF(is_refund, NULL, 'Cheque ' || {cheque_number}), NULLIF(reference, '')) AS number,
           date, date AS due_date, amount_cents AS open_cents
    FROM {payments} WHERE voided_at IS NULL AND date <= ?1)";

constexpr std::string_view select_applications = R"(
    SELECT payment_id, credit_id, {charge}_id, refund_id, amount_cents FROM {applications} WHERE date <= ?1)";

/// The rows up to a date. For one contact, `condition` is added: an optional parameter would defeat the indexes.
template <class Row>
db::Rows<Row> rows_of(db::Connection& books, const Side& side, std::string_view select, Date as_of,
                      std::optional<RowId> contact_id, std::string_view condition = "{contact}_id = ?2") {
    return contact_id ? books.rows<Row>(side.sql(fmt::format("{} AND {}", select, condition)), as_of, *contact_id)
                      : books.rows<Row>(side.sql(select), as_of);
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
    constexpr std::string_view of_contact = R"((payment_id IN (SELECT id FROM {payments} WHERE {contact}_id = ?2) OR
                                                credit_id IN (SELECT id FROM {charge}s WHERE {contact}_id = ?2)))";

    for (const auto& [payment_id, credit_id, charge_id, refund_id, amount] :
         rows_of<std::tuple<Id, Id, Id, Id, Cents>>(books, side, select_applications, as_of, contact_id, of_contact)) {
        auto* source = find(payment_id, credit_id);
        auto* target = find(refund_id, charge_id);
        // It counts only while both documents do: one may be voided, or have been moved to a later date.
        if (source != nullptr && target != nullptr) {
            source->open_cents -= amount;
            target->open_cents -= amount;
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
