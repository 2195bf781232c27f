/*
 * Lists what is due, and posts or skips it. Both routes first refuse a schedule that has ended,
 * then share one step that raises `done` and works out the next date. So `done` counts skipped
 * occurrences as well as posted ones.
 */
#include "recurring/occurrences.h"

namespace quorin::recurring {
namespace {

RecurringSummary get_unfinished(db::Connection& books, RowId id) {
    auto recurring = get(books, id);
    require(!recurring.finished, "This recurring entry has ended.");
    return recurring;
}

void advance(db::Connection& books, const RecurringSummary& recurring) {
    // The next date is counted from the start: when `done` goes from 1 to 2, a monthly start of 31
    // January gives 31 March.
    const auto done =
        checked::add(books.one<std::int64_t>("SELECT done FROM recurring_entries WHERE id = ?1", recurring.id), 1);
    books.execute("UPDATE recurring_entries SET done = ?1, next_date = ?2 WHERE id = ?3", done,
                  nth_date(recurring.start_date, recurring.frequency, done), recurring.id);
}

ledger::NewJournalEntry next_occurrence(const RecurringSummary& recurring) {
    ledger::NewJournalEntry entry{.date = recurring.next_date.iso(), .memo = recurring.memo};
    for (const auto& line : recurring.lines) {
        entry.lines.push_back({line.account_id, line.description, line.debit_cents, line.credit_cents});
    }
    return entry;
}

} // namespace

std::vector<RecurringSummary> due(db::Connection& books, const std::string& today) {
    auto entries = list(books);
    std::erase_if(entries, [&](const auto& entry) { return entry.finished || entry.next_date.iso() > today; });
    return entries;
}

RowId post(db::Connection& books, RowId id, const ledger::NewJournalEntry& entry) {
    const auto recurring = get_unfinished(books, id);
    // The entry and the schedule's move are committed together, so a refusal in either can't leave
    // an occurrence posted and still due.
    db::Transaction transaction{books};
    const auto entry_id = ledger::post_entry(books, entry, ledger::Source::manual);
    advance(books, recurring);
    transaction.commit();
    return entry_id;
}

std::int64_t post_as_is(db::Connection& books, const std::vector<RowId>& ids) {
    for (const auto id : ids) {
        // Read again for each id, so an id listed twice posts two successive occurrences.
        post(books, id, next_occurrence(get(books, id)));
    }
    return std::ssize(ids);
}

void skip(db::Connection& books, RowId id) {
    advance(books, get_unfinished(books, id));
}

RowId post_and_repeat(db::Connection& books, const ledger::NewJournalEntry& entry, const RecurringInput& input) {
    // Covers the transaction inside `post` too, so a refused entry leaves no schedule behind.
    db::Transaction transaction{books};
    const auto entry_id = post(books, create(books, input), entry);
    transaction.commit();
    return entry_id;
}

} // namespace quorin::recurring
