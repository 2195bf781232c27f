/*
 * Turns debits and credits into balanced rows of journal_entries and journal_lines. New entries go
 * through post_entry and changed ones through rewrite_entry; both run validate_entry, then the
 * lock date check, and only then write. A reversal is built as a new entry with its sides swapped
 * and posted the same way, and voiding a document adds a mark on the document's row. An entry
 * takes several statements to write, so a failure partway is undone only by the caller's
 * transaction.
 */
#include "ledger/posting.h"

#include "base/amount_bound.h"
#include "base/text.h"
#include "db/dates.h"
#include "ledger/accounts.h"
#include "ledger/lock_date.h"

namespace quorin::ledger {
namespace {

void validate_line(db::Connection& books, const NewJournalLine& line) {
    require(!line.debit_cents.is_negative() && !line.credit_cents.is_negative(), "amounts can't be negative.");
    // Exactly one side must be filled: both zero and both filled are refused. With the check
    // above, the filled side is positive.
    require(line.debit_cents.is_zero() != line.credit_cents.is_zero(), "enter either a debit or a credit.");
    // Whatever made the entry: a document's total, an import or an accountant's changes.
    money::require_within_bound("debit_cents", line.debit_cents.count());
    money::require_within_bound("credit_cents", line.credit_cents.count());
    require(books.exists("SELECT 1 FROM accounts WHERE id = ?1", line.account_id), "choose an account.");
}

/// The lines of an entry made by hand are the user's, numbered as they were typed, and those of a Wave transaction are
/// numbered as its export lists them. A document's lines are the program's, and their numbers would name the
/// document's own lines wrongly, so a refusal names the account alone.
bool lines_are_the_users(Source source) {
    return source == Source::manual || source == Source::manual_void || source == Source::wave;
}

// Inserts in the order given, because the lines are read back, and mirrored by reverse_entry, in
// order of id.
void insert_lines(db::Connection& books, RowId entry_id, const std::vector<NewJournalLine>& lines) {
    for (const auto& line : lines) {
        books.execute("INSERT INTO journal_lines (entry_id, account_id, description, debit_cents, credit_cents) "
                      "VALUES (?1, ?2, ?3, ?4, ?5)",
                      entry_id, line.account_id, text::trim(line.description), line.debit_cents, line.credit_cents);
    }
}

} // namespace

void NewJournalEntry::debit(RowId account_id, Cents amount, std::string description) {
    if (!amount.is_zero()) {
        // The sides never hold a negative amount: a debit of -500 cents becomes a line with 500 in
        // credit_cents.
        auto& line = lines.emplace_back(NewJournalLine{account_id, std::move(description)});
        (amount.is_positive() ? line.debit_cents : line.credit_cents) = amount.abs();
    }
}

void NewJournalEntry::credit(RowId account_id, Cents amount, std::string description) {
    // The sign is flipped and debit picks the side: a credit of 500 arrives there as -500 and
    // lands in credit_cents, while a credit of -500 lands in debit_cents.
    debit(account_id, -amount, std::move(description));
}

Date validate_entry(db::Connection& books, const NewJournalEntry& entry, Source source) {
    const auto date = db::require_date(entry.date);
    require(entry.lines.size() >= 2, "A journal entry needs at least two lines.");

    Cents debits;
    Cents credits;
    for (std::size_t number = 0; const auto& line : entry.lines) {
        on_line(++number, [&] { validate_line(books, line); });
        // Comes after validate_line, so a missing account has already been refused with the line's
        // number.
        const auto account = get_account(books, line.account_id);
        if (lines_are_the_users(source)) {
            on_line(number, [&] { require_active(account); });
        }
        // For the user's own lines this has just passed. For other sources it is the check that
        // refuses, without a line number.
        require_active(account);
        debits += line.debit_cents;
        credits += line.credit_cents;
    }
    // Compared exactly, in cents: a debit of 10000 against credits of 6000 and 4000 passes, and a
    // difference of one cent is refused.
    require(debits == credits, "Debits ({}) and credits ({}) must be equal.", debits, credits);
    return date;
}

RowId post_entry(db::Connection& books, const NewJournalEntry& entry, Source source, std::optional<RowId> source_id) {
    const auto date = validate_entry(books, entry, source);
    check_lock_date(books, date);
    const auto id = books.insert("INSERT INTO journal_entries (date, memo, source, source_id) VALUES (?1, ?2, ?3, ?4)",
                                 date, text::trim(entry.memo), source, source_id);
    insert_lines(books, id, entry.lines);
    return id;
}

void set_source_id(db::Connection& books, RowId entry_id, RowId source_id) {
    books.execute("UPDATE journal_entries SET source_id = ?1 WHERE id = ?2", source_id, entry_id);
}

RowId reverse_entry(db::Connection& books, RowId entry_id, Source source, std::optional<RowId> source_id) {
    auto mirror = required(books.find<NewJournalEntry>(
                               "SELECT date, 'Void: ' || memo AS memo FROM journal_entries WHERE id = ?1", entry_id),
                           "The journal entry to reverse is missing.");
    // The columns swap names in the query, so a line that debited 500 is read as one that credits
    // 500. The balance therefore holds.
    mirror.lines = books.all<NewJournalLine>(R"(
        SELECT account_id, description, credit_cents AS debit_cents, debit_cents AS credit_cents
        FROM journal_lines WHERE entry_id = ?1 ORDER BY id)",
                                             entry_id);
    // The mirror gets the full checks of a new entry, so a lock date covering the original's date,
    // or an account that require_active now refuses, stops the reversal.
    return post_entry(books, mirror, source, source_id);
}

void void_document(db::Connection& books, const char* table, RowId id, Source source) {
    // A placeholder can't stand for a table name, so the name goes into the SQL text and must be
    // one of the program's own. A row without an entry is still marked as voided, with a null
    // reversal_entry_id.
    const auto entry_id =
        books.one<std::optional<RowId>>(fmt::format("SELECT journal_entry_id FROM {} WHERE id = ?1", table), id);
    const auto reversal_id = entry_id ? std::optional{reverse_entry(books, *entry_id, source, id)} : std::nullopt;
    books.execute(fmt::format("UPDATE {} SET voided_at = datetime('now'), reversal_entry_id = ?1 WHERE id = ?2", table),
                  reversal_id, id);
}

void rewrite_entry(db::Connection& books, RowId entry_id, const NewJournalEntry& entry) {
    // The stored source is kept and decides how refusals name the lines. All checks come before
    // the first write.
    const auto date =
        validate_entry(books, entry, books.one<Source>("SELECT source FROM journal_entries WHERE id = ?1", entry_id));
    // This covers the new date, so an entry can't be moved into a locked period.
    check_lock_date(books, date);
    books.execute("UPDATE journal_entries SET date = ?1, memo = ?2 WHERE id = ?3", date, text::trim(entry.memo),
                  entry_id);
    // The lines are replaced rather than matched up, so they get new rows and any
    // reconciliation_id on the old ones is gone.
    books.execute("DELETE FROM journal_lines WHERE entry_id = ?1", entry_id);
    insert_lines(books, entry_id, entry.lines);
}

} // namespace quorin::ledger
