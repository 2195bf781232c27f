// The general journal: entries as the user reads, enters, changes and voids them.
#pragma once

#include "ledger/posting.h"

namespace quorin::ledger {

struct JournalLine {
    RowId account_id;
    std::string account_number;
    std::string account_name;
    std::string description;
    Cents debit_cents;
    Cents credit_cents;
};
QUORIN_RECORD(JournalLine, account_id, account_number, account_name, description, debit_cents, credit_cents)

struct JournalEntry {
    RowId id;
    Date date;
    std::string memo;
    Source source;
    // Only voids made in the journal count here. A document keeps track of its own.
    std::optional<RowId> voided_by;
    std::optional<RowId> reverses;
    std::vector<JournalLine> lines;
    /// Whether the journal may change or void it, for what made it and what rests on it. Its void, the lock date, a
    /// reconciliation and an accountant's copy can still refuse.
    bool is_changeable;
};
QUORIN_RECORD(JournalEntry, id, date, memo, source, voided_by, reverses, lines, is_changeable)

JournalEntry get_entry(db::Connection& books, RowId id);
/// By date, then id. The bounds are compared as text, so a period that makes no sense is merely empty.
std::vector<JournalEntry> list_entries(db::Connection& books, const std::string& from, const std::string& to);

RowId post_journal_entry(db::Connection& books, const NewJournalEntry& entry);
void update_entry(db::Connection& books, RowId id, const NewJournalEntry& entry);
/// Returns the id of the reversing entry.
RowId void_entry(db::Connection& books, RowId id);

/// The first reconciliation, finished or not, that has ticked a line of the entry, as messages name it.
std::optional<std::string> ticked_in(db::Connection& books, RowId entry_id);

} // namespace quorin::ledger
