// Bringing an accountant's changes into the client's books: all that are new or none, and no entry twice.
#pragma once

#include "accountant/changes_file.h"
#include "db/connection.h"

namespace quorin::accountant {

enum class AccountStatus { new_, exists, problem };
QUORIN_ENUM(AccountStatus, new_, exists, problem)

enum class EntryStatus { new_, already, problem };
QUORIN_ENUM(EntryStatus, new_, already, problem)

struct PreviewAccount {
    Flattened<ChangeAccount> account;
    AccountStatus status;
    std::optional<std::string> note;
};
QUORIN_RECORD(PreviewAccount, account, status, note)

struct PreviewEntry {
    Flattened<ChangeEntry> entry;
    EntryStatus status;
    std::optional<std::string> problem;
};
QUORIN_RECORD(PreviewEntry, entry, status, problem)

struct ChangesPreview {
    std::string from;
    std::string made_at;
    std::vector<PreviewAccount> accounts;
    std::vector<PreviewEntry> entries;
    std::int64_t new_entries;
    std::int64_t new_accounts;
    bool can_apply;
};
QUORIN_RECORD(ChangesPreview, from, made_at, accounts, entries, new_entries, new_accounts, can_apply)

struct ImportHistoryRow {
    std::string from;
    Date date;
    std::int64_t entries;
};
QUORIN_RECORD(ImportHistoryRow, from, date, entries)

/// Does the whole import and rolls it back, so a preview can't differ from what applying would do.
ChangesPreview preview_changes(db::Connection& books, const std::string& path);
/// Returns how many entries were posted.
std::int64_t apply_changes(db::Connection& books, const std::string& path);

/// The latest ten, one for each sender and day.
std::vector<ImportHistoryRow> import_history(db::Connection& books);

} // namespace quorin::accountant
