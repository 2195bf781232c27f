#include "subledger/contacts.h"

#include "subledger/open_items.h"

namespace quorin::subledger {

std::unordered_map<RowId, Balance> balances(db::Connection& books, const Side& side, const std::string& today) {
    std::unordered_map<RowId, Balance> by_contact;
    for (const auto& item : open_items(books, side, Date::latest())) {
        auto& balance = by_contact[item.contact_id];
        balance.total_cents += item.open_cents;
        const bool falls_due = item.kind == side.charge || (item.kind == Kind::refund && side.refunds_fall_overdue);
        if (falls_due && item.due_date.iso() < today) {
            balance.overdue_cents += item.open_cents;
        }
    }
    return by_contact;
}

void detail::check_name_and_terms(db::Connection& books, const Side& side, std::optional<RowId> id,
                                  const std::string& name, std::int64_t terms_days) {
    require(!name.empty(), "Enter the {}'s name.", side.contact);
    require(
        !books.exists(side.sql("SELECT 1 FROM {contact}s WHERE name = ?1 COLLATE NOCASE AND id IS NOT ?2"), name, id),
        "There's already a {} named {}.", side.contact, name);
    require(terms_days >= 0 && terms_days <= 365, "Payment terms must be between 0 and 365 days.");
}

void detail::check_tax_code(db::Connection& books, RowId id) {
    require(books.exists("SELECT 1 FROM tax_codes WHERE id = ?1", id), "Choose a tax code.");
}

} // namespace quorin::subledger
