// What is still open on each contact's account. It is never stored: it follows from documents and applications.
#pragma once

#include "subledger/side.h"

namespace quorin::subledger {

struct OpenItem {
    Kind kind;
    RowId id;
    RowId contact_id;
    std::string contact_name;
    std::optional<std::string> number; ///< Of a payment or refund: its cheque or its reference.
    Date date;
    Date due_date;    ///< Its own date, unless it is a charge.
    Cents open_cents; ///< Positive for a charge or a refund, negative for a credit note or a payment; never zero.
};
QUORIN_RECORD(OpenItem, kind, id, contact_id, contact_name, number, date, due_date, open_cents)

/// Of one contact or of all, by contact name, due date, date and id. A voided document is left out of every date.
std::vector<OpenItem> open_items(db::Connection& books, const Side& side, Date as_of,
                                 std::optional<RowId> contact_id = std::nullopt);

/// Everything open on one contact's account. `Item` has the members of `OpenItem`, in order, under its side's names.
template <class Item>
std::vector<Item> open_items_of(db::Connection& books, const Side& side, RowId contact_id) {
    std::vector<Item> items;
    for (const auto& item : open_items(books, side, Date::latest(), contact_id)) {
        items.push_back({item.kind, item.id, item.contact_id, item.contact_name, item.number, item.date, item.due_date,
                         item.open_cents});
    }
    return items;
}

} // namespace quorin::subledger
