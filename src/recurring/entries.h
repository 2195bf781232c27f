// Recurring entries: a balanced journal entry kept as a template, with its schedule.
#pragma once

#include "ledger/journal.h"
#include "recurring/schedule.h"

namespace quorin::recurring {

struct RecurringInput {
    std::string memo;
    std::string frequency;
    std::string start_date;
    std::optional<std::string> end_date;
    std::vector<ledger::NewJournalLine> lines;
};
QUORIN_RECORD(RecurringInput, memo, frequency, start_date, end_date, lines)
QUORIN_DEFAULTED(RecurringInput, memo)

struct RecurringSummary {
    RowId id;
    std::string memo;
    Frequency frequency;
    Date start_date;
    Date next_date;
    std::optional<Date> end_date;
    bool finished; ///< The next date is past the end date.
    Cents amount_cents;
    std::vector<ledger::JournalLine> lines;
};
QUORIN_RECORD(RecurringSummary, id, memo, frequency, start_date, next_date, end_date, finished, amount_cents, lines)

RecurringSummary get(db::Connection& books, RowId id);
/// By next date, with those that have finished last.
std::vector<RecurringSummary> list(db::Connection& books);

/// The lock date isn't checked until an occurrence is posted.
RowId create(db::Connection& books, const RecurringInput& input);
/// The schedule starts over from the given date.
void update(db::Connection& books, RowId id, const RecurringInput& input);
/// What was posted from it stays in the journal.
void remove(db::Connection& books, RowId id);

} // namespace quorin::recurring
