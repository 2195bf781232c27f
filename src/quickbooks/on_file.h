// What the books already hold, as an import asks it.
#pragma once

#include "subledger/contacts.h"

#include <functional>
#include <unordered_map>

namespace quorin::quickbooks {

/// The vendors or the customers by name, read once and not searched for one by one.
class ContactsOnFile {
public:
    ContactsOnFile(db::Connection& books, const subledger::Side& side) : names_{books, side} {}

    /// By the rule that keeps two from sharing a name, `text::name_key`.
    std::optional<RowId> find(std::string_view name) const { return names_.find(name); }
    /// `create` saves the contact among `names()` and returns its id.
    RowId find_or_create(std::string_view name, const std::function<RowId()>& create);
    std::int64_t created() const { return created_; }
    /// What a contact that is created is checked against and joins.
    subledger::NameKeys& names() { return names_; }

private:
    subledger::NameKeys names_;
    std::int64_t created_ = 0;
};

bool employee_exists(db::Connection& books, std::string_view first_name, std::string_view last_name);

std::int64_t count_entries(db::Connection& books);
/// Whether opening balances have come from QuickBooks before.
bool already_imported(db::Connection& books);
bool has_opening_bills(db::Connection& books);

} // namespace quorin::quickbooks
