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
    /// Offered when the account can only come in under another number: a free one.
    std::optional<std::string> free_number;
};
QUORIN_RECORD(PreviewAccount, account, status, note, free_number)

struct PreviewEntry {
    Flattened<ChangeEntry> entry;
    EntryStatus status;
    std::optional<std::string> problem;
    /// What a new entry changes beyond the ledger, such as a filed return, and what the client then has to do.
    std::vector<std::string> notices;
};
QUORIN_RECORD(PreviewEntry, entry, status, problem, notices)

struct ChangesPreview {
    std::string from;
    std::string made_at;
    std::vector<PreviewAccount> accounts;
    std::vector<PreviewEntry> entries;
    std::int64_t new_entries;
    std::int64_t new_accounts;
    /// Of the accountant's, into accounts of the client's that had none.
    std::int64_t new_gifi_codes;
    bool can_apply;
    /// Of the file that was read, for bringing in the very changes that were shown.
    std::string digest;
};
QUORIN_RECORD(ChangesPreview, from, made_at, accounts, entries, new_entries, new_accounts, new_gifi_codes, can_apply,
              digest)

struct ImportHistoryRow {
    std::string from;
    Date date;
    std::int64_t entries;
};
QUORIN_RECORD(ImportHistoryRow, from, date, entries)

/// The client's answer to an account whose number these books have given to another: it comes in under a free
/// number, and so do the entries on it, from this file and every later one of the same copy.
struct AccountRenumbering {
    std::string number; ///< As the accountant's file has it.
    std::string new_number;
};
QUORIN_RECORD(AccountRenumbering, number, new_number)

using Renumberings = std::optional<std::vector<AccountRenumbering>>;

/// Does the whole import and rolls it back, so a preview can't differ from what applying would do.
ChangesPreview preview_changes(db::Connection& books, const std::string& path, const Renumberings& renumbered);
/// Returns how many entries were posted. The file must be the one whose preview gave `digest`.
std::int64_t apply_changes(db::Connection& books, const std::string& path, const std::string& digest,
                           const Renumberings& renumbered);

/// The latest ten, one for each sender and day.
std::vector<ImportHistoryRow> import_history(db::Connection& books);

} // namespace quorin::accountant
