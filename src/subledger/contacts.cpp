#include "subledger/contacts.h"

#include "base/name_key.h"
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

NameKeys::NameKeys(db::Connection& books, const Side& side) {
    for (const auto& [id, name] :
         books.rows<std::pair<RowId, std::string>>(side.sql("SELECT id, name FROM {contact}s"))) {
        ids_.try_emplace(text::name_key(name), id);
    }
}

std::optional<RowId> NameKeys::find(std::string_view name) const {
    const auto found = ids_.find(text::name_key(name));
    return found != ids_.end() ? std::optional{found->second} : std::nullopt;
}

void NameKeys::add(std::string_view name, RowId id) {
    ids_.try_emplace(text::name_key(name), id);
}

void detail::check_name_and_terms(db::Connection& books, const Side& side, std::optional<RowId> id,
                                  const std::string& name, std::int64_t terms_days, const NameKeys* keyed) {
    require(!name.empty(), "Enter the {}'s name.", side.contact);
    if (keyed != nullptr && !id) {
        require(!keyed->find(name), "There's already a {} named {}.", side.contact, name);
    } else {
        // Books kept before this rule may hold two spellings of one name. Each keeps its own as it stands, so that it
        // can still be changed; only a name that is new to the contact must be one of its own.
        const bool keeps_its_name =
            id && books.exists(side.sql("SELECT 1 FROM {contact}s WHERE id = ?1 AND name = ?2"), *id, name);
        if (!keeps_its_name) {
            // Names have no index, so every one is read either way; the key is worked out here, not by SQLite, whose
            // NOCASE knows only A to Z.
            const auto key = text::name_key(name);
            for (const auto& other :
                 books.rows<std::string>(side.sql("SELECT name FROM {contact}s WHERE id IS NOT ?1"), id)) {
                require(text::name_key(other) != key, "There's already a {} named {}.", side.contact, name);
            }
        }
    }
    require(terms_days >= 0 && terms_days <= 365, "Payment terms must be between 0 and 365 days.");
}

void detail::check_tax_code(db::Connection& books, RowId id) {
    require(books.exists("SELECT 1 FROM tax_codes WHERE id = ?1", id), "Choose a tax code.");
}

} // namespace quorin::subledger
