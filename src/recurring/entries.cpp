/*
 * Stores journal entries that repeat, each as a schedule row with its own set of lines. create and
 * update check the whole input first, then write the schedule and its lines in one transaction.
 * get and list read the schedules, then attach the lines through add_line, which also builds up
 * the amount. Posting isn't done here; next_date is only set to the start date and read back.
 */
#include "recurring/entries.h"

#include "base/text.h"
#include "db/dates.h"

#include <unordered_map>

namespace quorin::recurring {
namespace {

// Without an end date the comparison is NULL, which COALESCE turns into 0, so the entry never
// counts as finished. A next_date equal to end_date isn't finished either; one day later is.
const std::string select_entries = R"(
    SELECT id, memo, frequency, start_date, next_date, end_date, COALESCE(next_date > end_date, 0) AS finished
    FROM recurring_entries )";

// recurring_id comes first because it fills the first half of OwnedLine, and the other columns
// fill the line.
const std::string select_lines = R"(
    SELECT l.recurring_id, l.account_id, a.number AS account_number, a.name AS account_name, l.description,
           l.debit_cents, l.credit_cents
    FROM recurring_lines l JOIN accounts a ON a.id = l.account_id )";

using OwnedLine = std::pair<RowId, ledger::JournalLine>;

struct Schedule {
    Frequency frequency;
    Date start;
    // Empty when the entry repeats without end.
    std::optional<Date> end;
};

Schedule validate_input(db::Connection& books, const RecurringInput& input) {
    Schedule schedule{
        .frequency = required(from_text<Frequency>(input.frequency), "Choose how often it repeats."),
        .start = ledger::validate_entry(books, {input.start_date, input.memo, input.lines}),
    };
    // A blank end date means the same as none. One equal to the start is allowed.
    if (input.end_date && !input.end_date->empty()) {
        schedule.end = db::require_date(*input.end_date, "Enter a valid end date (YYYY-MM-DD), or leave it blank.");
        require(*schedule.end >= schedule.start, "The end date is before the first date.");
    }
    return schedule;
}

// Run it inside the caller's transaction, or a failed insert could leave the entry with only some
// of its lines.
void replace_lines(db::Connection& books, RowId id, const std::vector<ledger::NewJournalLine>& lines) {
    books.execute("DELETE FROM recurring_lines WHERE recurring_id = ?1", id);
    for (const auto& line : lines) {
        books.execute("INSERT INTO recurring_lines (recurring_id, account_id, description, debit_cents, credit_cents) "
                      "VALUES (?1, ?2, ?3, ?4, ?5)",
                      id, line.account_id, text::trim(line.description), line.debit_cents, line.credit_cents);
    }
}

void add_line(RecurringSummary& entry, ledger::JournalLine line) {
    // Only debits are added: a 100.00 debit and its 100.00 credit make an entry of 100.00, not
    // 200.00.
    entry.amount_cents += line.debit_cents;
    entry.lines.push_back(std::move(line));
}

} // namespace

RecurringSummary get(db::Connection& books, RowId id) {
    auto entry = required(books.find<RecurringSummary>(select_entries + "WHERE id = ?1", id),
                          "That recurring entry doesn't exist.");
    for (auto row : books.rows<OwnedLine>(select_lines + "WHERE l.recurring_id = ?1 ORDER BY l.id", id)) {
        add_line(entry, std::move(row.second));
    }
    return entry;
}

std::vector<RecurringSummary> list(db::Connection& books) {
    // Unfinished entries sort first, as finished is 0 for them, and then by the next date due.
    auto entries = books.all<RecurringSummary>(select_entries + "ORDER BY finished, next_date, id");
    std::unordered_map<RowId, RecurringSummary*> by_id;
    for (auto& entry : entries) {
        // The pointers stay valid only while entries isn't resized, so nothing may be added to it
        // after this loop. The map lets one query serve the lines of every entry.
        by_id.emplace(entry.id, &entry);
    }
    for (auto [id, line] : books.rows<OwnedLine>(select_lines + "ORDER BY l.id")) {
        if (const auto found = by_id.find(id); found != by_id.end()) {
            add_line(*found->second, std::move(line));
        }
    }
    return entries;
}

RowId create(db::Connection& books, const RecurringInput& input) {
    const auto schedule = validate_input(books, input);
    db::Transaction transaction{books};
    const auto id = books.insert(
        "INSERT INTO recurring_entries (memo, frequency, start_date, next_date, end_date) VALUES (?1, ?2, ?3, ?3, ?4)",
        text::trim(input.memo), schedule.frequency, schedule.start, schedule.end);
    replace_lines(books, id, input.lines);
    transaction.commit();
    return id;
}

void update(db::Connection& books, RowId id, const RecurringInput& input) {
    get(books, id);
    const auto schedule = validate_input(books, input);
    db::Transaction transaction{books};
    // Any edit starts the schedule over, even if only the memo changed: done returns to 0 and
    // next_date to the start date.
    books.execute(R"(
        UPDATE recurring_entries SET memo = ?1, frequency = ?2, start_date = ?3, done = 0, next_date = ?3, end_date = ?4
        WHERE id = ?5)",
                  text::trim(input.memo), schedule.frequency, schedule.start, schedule.end, id);
    replace_lines(books, id, input.lines);
    transaction.commit();
}

// An unknown id deletes nothing and raises no complaint, whereas update refuses it through get.
void remove(db::Connection& books, RowId id) {
    books.execute("DELETE FROM recurring_entries WHERE id = ?1", id);
}

} // namespace quorin::recurring
