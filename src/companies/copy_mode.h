// What makes a company file an accountant's copy: the client's books stay as sent, and only journal entries and new
// accounts are added, to go back to the client.
#pragma once

#include "db/connection.h"

namespace quorin::companies {

/// Entries and accounts with ids above the base ids are the accountant's own.
struct CopyState {
    std::string copy_id;
    RowId base_entry_id;
    RowId base_account_id;
};
QUORIN_RECORD(CopyState, copy_id, base_entry_id, base_account_id)

struct AccountantCopyStatus {
    std::string made_at;
    std::int64_t own_entries;
    std::int64_t unsent_entries;
};
QUORIN_RECORD(AccountantCopyStatus, made_at, own_entries, unsent_entries)

struct OwnEntry {
    RowId entry_id;
    bool sent;
};
QUORIN_RECORD(OwnEntry, entry_id, sent)

/// Nothing when the file isn't a copy.
std::optional<CopyState> copy_state(db::Connection& books);
std::optional<AccountantCopyStatus> copy_status(db::Connection& books);

/// The entries that the accountant has added and not voided, by id.
std::vector<OwnEntry> own_entries(db::Connection& books, const CopyState& copy);

/// `operation` opens the sentence: "Sending books to an accountant".
void refuse_in_copy(db::Connection& books, std::string_view operation);

/// In a copy, refuses an entry that the client has or may have.
void check_entry_editable(db::Connection& books, RowId entry_id);

/// From now on SQLite refuses every statement that a copy doesn't take, whichever part of the program runs it.
void install_copy_authorizer(db::Connection& books);

} // namespace quorin::companies
