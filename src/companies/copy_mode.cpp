/*
 * Tells from company_info whether the books are an accountant's copy, and limits what may change
 * in one. refuse_in_copy and check_entry_editable refuse in words for the user, while the
 * authorizer makes SQLite itself refuse a statement that gets past them. The base ids divide the
 * client's rows from the accountant's own.
 */
#include "companies/copy_mode.h"

#include <sqlite3.h>

#include <algorithm>

namespace quorin::companies {
namespace {

// SQLite asks this while it prepares a statement, and asks about the triggers that the statement
// may fire as well, so the tables that those write must be listed too.
bool copy_allows(int action, std::string_view table, std::string_view column) {
    switch (action) {
    case SQLITE_INSERT:
        return table == "accounts" || table == "journal_entries" || table == "journal_lines" ||
               table == "accountant_sent" || table == "sqlite_sequence" || table == "account_months";
    case SQLITE_UPDATE:
        // Deleting an edited entry's lines makes SQLite ask about the ON DELETE SET NULL of bank_lines. A line's date
        // is its entry's, and its account's months count it, both kept by the books' own triggers.
        return table == "journal_entries" || table == "sqlite_sequence" || table == "account_months" ||
               (table == "bank_lines" && column == "journal_line_id") || (table == "journal_lines" && column == "date");
    case SQLITE_DELETE:
        // Lines may go when an entry is edited, but the entry itself can't be deleted in a copy.
        return table == "journal_lines";
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_ALTER_TABLE:
        return false;
    default:
        return true;
    }
}

int copy_authorizer(void*, int action, const char* table, const char* column, const char*, const char*) {
    // SQLite passes null for what an action doesn't have, and a string_view can't be made from
    // null.
    const bool allowed = copy_allows(action, table != nullptr ? table : "", column != nullptr ? column : "");
    return allowed ? SQLITE_OK : SQLITE_DENY;
}

} // namespace

std::optional<CopyState> copy_state(db::Connection& books) {
    return books.find<CopyState>(R"(
        SELECT copy_id, COALESCE(copy_base_entry_id, 0) AS base_entry_id,
               COALESCE(copy_base_account_id, 0) AS base_account_id
        FROM company_info WHERE id = 1 AND copy_id IS NOT NULL)");
}

std::optional<AccountantCopyStatus> copy_status(db::Connection& books) {
    const auto copy = copy_state(books);
    if (!copy) {
        return std::nullopt;
    }
    const auto entries = own_entries(books, *copy);
    return AccountantCopyStatus{
        .made_at = books.one<std::string>("SELECT copy_made_at FROM company_info WHERE id = 1"),
        .own_entries = std::ssize(entries),
        .unsent_entries = std::ranges::count(entries, false, &OwnEntry::sent),
    };
}

// With a base of 500, manual entries 501 and 502, and a void 503 whose source_id is 501, only 502
// is returned. IS NOT NULL matters: one null in a NOT IN list would leave no entries at all.
std::vector<OwnEntry> own_entries(db::Connection& books, const CopyState& copy) {
    // A void comes after the entry it voids, so the client's history needn't be searched.
    return books.all<OwnEntry>(R"(
        SELECT e.id AS entry_id, EXISTS (SELECT 1 FROM accountant_sent s WHERE s.journal_entry_id = e.id) AS sent
        FROM journal_entries e
        WHERE e.id > ?1 AND e.source = 'manual' AND e.id NOT IN (
            SELECT source_id FROM journal_entries WHERE id > ?1 AND source = 'manual_void' AND source_id IS NOT NULL)
        ORDER BY e.id)",
                               copy.base_entry_id);
}

void refuse_in_copy(db::Connection& books, std::string_view operation) {
    require(!copy_state(books), "{} isn't available in an accountant's copy.", operation);
}

void check_entry_editable(db::Connection& books, RowId entry_id) {
    const auto copy = copy_state(books);
    if (!copy) {
        return;
    }
    // With a base of 500, entry 500 is refused and 501 goes on to the next check.
    require(entry_id > copy->base_entry_id,
            "This entry is in your client's books, so it can't be changed in your copy. "
            "Add a correcting entry instead, then send it to your client.");
    require(!books.exists("SELECT 1 FROM accountant_sent WHERE journal_entry_id = ?1", entry_id),
            "You've already sent this entry to your client, so it can't be changed. Add a correcting entry instead.");
}

void install_copy_authorizer(db::Connection& books) {
    // The authorizer belongs to this connection alone, so another one to the same file needs its
    // own.
    if (sqlite3_set_authorizer(books.handle(), copy_authorizer, nullptr) != SQLITE_OK) {
        throw db::last_error(books.handle());
    }
}

} // namespace quorin::companies
