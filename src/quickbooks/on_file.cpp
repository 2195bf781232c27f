/*
 * Answers an import's questions about what the books already hold, and saves a contact by name
 * only when the lookup misses.
 */
#include "quickbooks/on_file.h"

#include "base/name_key.h"
#include "ledger/posting.h"

namespace quorin::quickbooks {

RowId ContactsOnFile::find_or_create(std::string_view name, const std::function<RowId()>& create) {
    if (const auto id = find(name)) {
        return *id;
    }
    // Only a miss gets here. Adding the new id under its name lets a later row with that name find
    // it; if `create` throws, the count stays as it was.
    const auto id = create();
    names_.add(name, id);
    ++created_;
    return id;
}

bool employee_exists(db::Connection& books, std::string_view first_name, std::string_view last_name) {
    return books.exists(
        "SELECT 1 FROM employees WHERE first_name = ?1 COLLATE NOCASE AND last_name = ?2 COLLATE NOCASE", first_name,
        last_name);
}

std::int64_t count_entries(db::Connection& books) {
    return books.one<std::int64_t>("SELECT count(*) FROM journal_entries");
}

bool already_imported(db::Connection& books) {
    return books.exists("SELECT 1 FROM journal_entries WHERE source = ?1", ledger::Source::quickbooks);
}

// Voided bills don't count, so voiding every opening bill makes this false again.
bool has_opening_bills(db::Connection& books) {
    return books.exists("SELECT 1 FROM bills WHERE is_opening = 1 AND voided_at IS NULL");
}

} // namespace quorin::quickbooks
