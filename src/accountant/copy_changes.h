// What the accountant has added to a copy, on its way back to the client.
#pragma once

#include "accountant/changes_file.h"
#include "db/connection.h"

namespace quorin::accountant {

struct CopyChangeEntry {
    RowId entry_id;
    bool sent;
    Flattened<ChangeEntry> entry;
};
QUORIN_RECORD(CopyChangeEntry, entry_id, sent, entry)

struct CopyChanges {
    std::vector<ChangeAccount> accounts;  ///< By number.
    std::vector<CopyChangeEntry> entries; ///< By date, then id.
};
QUORIN_RECORD(CopyChanges, accounts, entries)

CopyChanges changes(db::Connection& books);

/// Writes every change, sent before or not, so that a file lost on the way loses nothing. Returns how many entries it
/// holds; they can't be changed from now on.
std::int64_t export_changes(db::Connection& books, const Path& path, const Sender& profile);

} // namespace quorin::accountant
