// Nothing posts by itself: the user posts or skips each occurrence, which moves its schedule on by exactly one.
#pragma once

#include "recurring/entries.h"

namespace quorin::recurring {

/// Those with an occurrence on or before the day, earliest first.
std::vector<RecurringSummary> due(db::Connection& books, const std::string& today);

/// Posts `entry` in place of the next occurrence, whatever its date and lines. Returns the journal entry's id.
RowId post(db::Connection& books, RowId id, const ledger::NewJournalEntry& entry);
/// Each is committed by itself, so those before a refusal stay posted. Returns how many there were.
std::int64_t post_as_is(db::Connection& books, const std::vector<RowId>& ids);
void skip(db::Connection& books, RowId id);

/// Starts a schedule whose first occurrence is this entry. Returns the journal entry's id.
RowId post_and_repeat(db::Connection& books, const ledger::NewJournalEntry& entry, const RecurringInput& input);

} // namespace quorin::recurring
