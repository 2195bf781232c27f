/*
 * Checks journal entries from posting to voiding, mostly through the commands, and what a lock
 * date or another program's hold on the file does to them. An entry can be changed in place or
 * voided by a second entry that mirrors it, and the two then point at each other. Entries made for
 * a document are refused here. The last fixture opens a second connection to the same company file
 * to hold it locked.
 */
#include "ledger/journal.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

using ledger::JournalEntry;
using ledger::NewJournalEntry;

class Journal : public BooksTest {
protected:
    JournalEntry get(RowId id) { return call<JournalEntry>("get_journal_entry", {{"id", id}}); }
    std::string refusal_to_void(RowId id) { return refusal("void_journal_entry", {{"id", id}}); }
    std::string refusal_to_change(RowId id, const NewJournalEntry& entry) {
        return refusal("update_journal_entry", {{"id", id}, {"entry", entry}});
    }

    // Debits 6100 and credits 1010. It isn't const because a test may alter it before posting, and
    // each test gets a fresh fixture.
    NewJournalEntry rent = transfer("2026-03-31", "6100", "1010", 500'00_cents);
};

TEST_F(Journal, ShowsAnEntryAsItWasPosted) {
    // The no-break space at the end has to be trimmed like an ordinary one.
    rent.memo = " March rent\u00a0";
    rent.lines[0].description = " Unit 4 ";
    EXPECT_EQ(call("get_journal_entry", {{"id", post(rent)}}), R"({
        "id": 1, "date": "2026-03-31", "memo": "March rent", "source": "manual", "voidedBy": null, "reverses": null,
        "lines": [
            {"accountId": 37, "accountNumber": "6100", "accountName": "Rent", "description": "Unit 4",
             "debitCents": 50000, "creditCents": 0},
            {"accountId": 2, "accountNumber": "1010", "accountName": "Chequing Account", "description": "",
             "debitCents": 0, "creditCents": 50000}],
        "isChangeable": true})"_json);
}

TEST_F(Journal, RefusesAnEntryAtItsFirstFault) {
    const auto cash = account("1000");
    const auto retired = account("6900");
    call("set_account_active", {{"accountId", retired}, {"active", false}});
    // Added to the $10.00 of the sound line, this would overflow the total, so the sum has to be
    // refused before it is made.
    const Cents most{std::numeric_limits<std::int64_t>::max()};
    const ledger::NewJournalLine sound{cash, "", 10'00_cents};

    // Most cases break more than one rule, and the expected sentence shows which is checked first.
    // The bad date also has too few lines, and the line faults come in entries that don't balance.
    // The sum beyond the bound is reported before the third line, which has no account.
    const std::tuple<std::string, std::vector<ledger::NewJournalLine>, std::string> cases[] = {
        {"2026-02-30", {sound}, "Enter a valid date (YYYY-MM-DD)."},
        {"2026-02-28", {sound}, "A journal entry needs at least two lines."},
        {"2026-02-28", {sound, {cash, "", -5_cents}}, "Line 2: amounts can't be negative."},
        {"2026-02-28", {{cash, "", 5_cents, 5_cents}, sound}, "Line 1: enter either a debit or a credit."},
        {"2026-02-28", {sound, {cash}}, "Line 2: enter either a debit or a credit."},
        {"2026-02-28", {sound, {0, "", 5_cents}}, "Line 2: choose an account."},
        {"2026-02-28",
         {sound, {retired, "", 5_cents}},
         "Line 2: 6900 Miscellaneous Expense is inactive. Make it active again in the Chart of Accounts to post to it."},
        {"2026-02-28", {sound, {cash, "", most}, {0}}, beyond_bound("debit")},
        {"2026-02-28", {sound, {cash, "", {}, 9'99_cents}}, "Debits ($10.00) and credits ($9.99) must be equal."},
    };
    for (const auto& [date, lines, sentence] : cases) {
        EXPECT_EQ(refusal("post_journal_entry", {{"entry", NewJournalEntry{date, "", lines}}}), sentence);
    }
}

TEST_F(Journal, ChangesAnEntryInPlace) {
    const auto id = post(rent);
    call("update_journal_entry", {{"id", id}, {"entry", transfer("2026-04-01", "6110", "1000", 80'00_cents)}});
    EXPECT_EQ(get(id).date, Date(2026, 4, 1));
    // Only the new accounts have balances, so the old lines were replaced and not added to.
    EXPECT_EQ(balances(), (Balances{{"1000", -80'00_cents}, {"6110", 80'00_cents}}));
}

TEST_F(Journal, VoidsOnceByPostingTheMirrorImage) {
    // Posted first but dated last: it has id 1 and rent has id 2. The list below therefore shows
    // that dates come before ids in the order.
    const auto later = post(transfer("2026-04-01", "1000", "4000", 1_cents));
    const auto id = post(rent);
    const auto reversal = call<RowId>("void_journal_entry", {{"id", id}});

    const auto listed =
        call<std::vector<JournalEntry>>("list_journal_entries", {{"from", "2026-03-31"}, {"to", "2026-04-01"}});
    EXPECT_EQ(json::to_text(listed), json::to_text(std::vector{get(id), get(reversal), get(later)}));
    EXPECT_EQ(get(id).voided_by, reversal);
    EXPECT_EQ(get(reversal).reverses, id);
    // This rent was given no memo, so nothing follows the colon and the space after it is trimmed.
    EXPECT_EQ(get(reversal).memo, "Void:");
    EXPECT_EQ(balance("6100"), 0_cents);

    EXPECT_EQ(refusal_to_void(id), "This entry has been voided.");
    EXPECT_EQ(refusal_to_change(reversal, rent), "This entry voids entry #2, so it can't be changed.");
    EXPECT_EQ(refusal_to_void(99), "That journal entry doesn't exist.");
}

TEST_F(Journal, LeavesADocumentsEntryToItsDocument) {
    // Posts straight to the ledger, as no bill is saved here. The source on the entry is enough to
    // have the void refused.
    const auto id = ledger::post_entry(sql(), rent, ledger::Source::bill, 7);
    EXPECT_THAT(refusal_to_void(id),
                StartsWith("This entry was made by another part of the program, so it can't be voided"));
}

TEST_F(Journal, ClosesThePeriodUpToTheLockDate) {
    // Both entries have to be posted before the lock is set, or this one would be refused.
    const auto locked = post(rent);
    const auto open = post(transfer("2026-04-01", "6100", "1010", 1_cents));
    // The lock includes its own date, so rent of 2026-03-31 is closed and an entry of 2026-04-01
    // is open.
    EXPECT_EQ(call("set_locked_through", {{"date", " 2026-03-31 "}}), "2026-03-31");
    EXPECT_EQ(refusal("set_locked_through", {{"date", "2026-02-30"}}), "Enter a valid date (YYYY-MM-DD).");

    const auto is_locked = StartsWith("The books are locked through 2026-03-31, so nothing dated 2026-03-31 can be");
    EXPECT_THAT(refusal("post_journal_entry", {{"entry", rent}}), is_locked);
    EXPECT_THAT(refusal_to_void(locked), is_locked);
    // Both dates of a change count. Here the new date is open but the old one is locked, and in
    // the next check it is the other way round.
    EXPECT_THAT(refusal_to_change(locked, transfer("2026-04-02", "6100", "1010", 1_cents)), is_locked);
    EXPECT_THAT(refusal_to_change(open, rent), is_locked);

    // A blank date lifts the lock, after which the entry that was refused can be voided.
    EXPECT_EQ(call("set_locked_through", {{"date", " "}}), nullptr);
    call("void_journal_entry", {{"id", locked}});
}

} // namespace
} // namespace quorin::test

namespace quorin::test {
namespace {

using LockedBooks = BooksTest;

// Another program that holds the books locked past the wait is named as the reason, not in the engine's words.
TEST_F(LockedBooks, AreRefusedInASentence) {
    db::Connection other{companies_folder() / "acme-ltd.sqlite", db::Connection::Access::read_write};
    // An exclusive transaction keeps the program's own connection from writing until the rollback
    // below.
    other.execute_script("BEGIN EXCLUSIVE");
    EXPECT_EQ(failure("post_journal_entry", {{"entry", transfer("2026-03-01", "6100", "1010", 5_cents)}}),
              books_locked_sentence);
    other.execute_script("ROLLBACK");
    post(transfer("2026-03-01", "6100", "1010", 5_cents));
    // Five cents and not ten: the refused attempt left nothing behind.
    EXPECT_EQ(balance("6100"), 5_cents);
}

} // namespace
} // namespace quorin::test
