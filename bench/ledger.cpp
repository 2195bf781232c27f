/*
 * Times the ledger's reports and postings on the generated books. The trial balance and posting
 * are each held against bare SQL on the same large books, which shows what the ledger's own code
 * adds. Posting is also compared between small and large books, to show whether it slows as they
 * grow.
 */
#include "books.h"
#include "ledger/posting.h"

namespace quorin::bench {
namespace {

/// Dated after the generated years, so that the timings of reports don't grow with it.
const ledger::NewJournalEntry rent{"2030-01-15", "Rent", {{37, "", 500'00_cents}, {2, "", {}, 500'00_cents}}};

// Writes the rows of `rent` with plain inserts, without the ledger's posting code, in one
// transaction as the floor for a posting.
void commit_bare_rows(db::Connection& books) {
    db::Transaction transaction{books};
    const auto id = books.insert("INSERT INTO journal_entries (date, memo) VALUES (?1, ?2)", rent.date, rent.memo);
    for (const auto& line : rent.lines) {
        books.execute(
            "INSERT INTO journal_lines (entry_id, account_id, debit_cents, credit_cents) VALUES (?1, ?2, ?3, ?4)", id,
            line.account_id, line.debit_cents, line.credit_cents);
    }
    transaction.commit();
}

const Timing bare_sum{"ledger/bare sum of the lines", [] {
                          return [&books = large_books().sql()] {
                              books.one<Cents>("SELECT sum(debit_cents - credit_cents) FROM journal_lines");
                          };
                      }};
// Registered under the shared name, by which the rows of other benchmarks find it as their
// baseline.
const Timing balance{trial_balance, [] { return command(large_books(), "trial_balance", {{"asOf", "2026-12-31"}}); }};
const Ratio balance_row{balance.name, bare_sum.name, 4};

const Timing year{
    "ledger/a year of the journal",
    [] { return command(large_books(), "list_journal_entries", {{"from", "2026-01-01"}, {"to", "2026-12-31"}}); }};
const Ratio year_row{year.name, trial_balance, 2};

// A fixed number, since each posting stays in the books. The harness makes it 9 rounds of 33, so
// 297 entries are added by each timing.
constexpr int postings = 300;
const Timing bare_commit{"ledger/bare commit of an entry", postings,
                         [] { return [&app = large_books()] { app.state.with_books(commit_bare_rows); }; }};
const Timing post_small{"ledger/post to small books", postings,
                        [] { return command(small_books(), "post_journal_entry", {{"entry", rent}}); }};
const Timing post_large{"ledger/post to large books", postings,
                        [] { return command(large_books(), "post_journal_entry", {{"entry", rent}}); }};
const Ratio post_row{post_large.name, bare_commit.name, 3};
/// No slower, give or take the disk's own unevenness.
const Ratio growth_row{post_large.name, post_small.name, 1.25};

} // namespace
} // namespace quorin::bench
