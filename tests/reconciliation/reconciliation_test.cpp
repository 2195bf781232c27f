/*
 * Drives the reconciliation commands on real books: a statement is started as a draft, journal
 * lines are ticked against it, and it can be finished once the ticked lines account for the
 * closing balance. Finished statements form a chain for each account, in which a line left
 * unticked passes to the next one and only the latest can be undone. The tests also follow what a
 * tick does to its journal entry, and how adjustments and voids behave when a statement is
 * finished or a period is locked.
 */
#include "gst_hst/payments.h"
#include "reconciliation/adjustments.h"
#include "reconciliation/worksheet.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

using namespace reconciliation;
using Lines = std::vector<RowId>;

class Reconciling : public BooksTest {
protected:
    /// Posts money into (or out of) the chequing account, and returns that account's line.
    RowId bank_line(std::string date, Cents amount) {
        // The smallest id is the line for 1010 because transfer() is given that account first. The
        // entry's other line, on 4000, follows it; TicksEveryLineOrNone counts on that.
        return sql().one<RowId>("SELECT MIN(id) FROM journal_lines WHERE entry_id = ?1",
                                post(transfer(std::move(date), "1010", "4000", amount)));
    }

    // Leaving out the balance means a closing balance of zero, which suits an account with nothing
    // posted to it.
    Arguments statement(std::string_view number, std::string date, Cents balance = {}) {
        return {{"accountId", account(number)}, {"statement", StatementInput{std::move(date), balance}}};
    }
    RowId start(std::string_view number, std::string date, Cents balance = {}) {
        return call<RowId>("start_reconciliation", statement(number, std::move(date), balance));
    }
    ReconciliationDetail run(std::string_view command, RowId id) {
        return call<ReconciliationDetail>(command, {{"id", id}});
    }
    ReconciliationDetail tick(RowId id, const Lines& lines, bool cleared = true) {
        return call<ReconciliationDetail>("set_reconciliation_cleared",
                                          {{"id", id}, {"lineIds", lines}, {"cleared", cleared}});
    }

    // Keeps the order of the listing, so comparing with Lines checks how the lines are sorted as
    // well as which they are.
    static Lines ids(const std::vector<ReconciliationLine>& lines) {
        Lines found;
        std::ranges::transform(lines, std::back_inserter(found), &ReconciliationLine::line_id);
        return found;
    }
};

TEST_F(Reconciling, CarriesAnUncashedChequeIntoTheNextMonth) {
    // Posted before the deposit but dated after it, so the order {deposit, cheque} below can come
    // only from the dates. The line dated 2026-02-01 is past January's closing date and must not
    // be offered there.
    const auto cheque = bank_line("2026-01-31", -12'05_cents);
    const auto deposit = bank_line("2026-01-10", 100'00_cents);
    const auto later = bank_line("2026-02-01", 5'00_cents);

    const auto january = start("1010", "2026-01-31", 100'00_cents);
    EXPECT_EQ(ids(tick(january, {deposit, cheque}).lines), (Lines{deposit, cheque}));
    // With both ticked, the cleared lines come to 100.00 - 12.05 = 87.95 against a statement of
    // 100.00. Unticking the cheque closes the gap, and only then can January be finished.
    EXPECT_THAT(refusal("finish_reconciliation", {{"id", january}}), StartsWith("It's out by $12.05."));
    tick(january, {cheque}, false);
    run("finish_reconciliation", january);

    // February opens from January's 100.00, so the closing balance is 100.00 - 12.05 + 5.00 =
    // 92.95. The cheque is offered again, ahead of February's own line.
    const auto february = start("1010", "2026-02-28", 92'95_cents);
    EXPECT_EQ(ids(run("get_reconciliation", february).lines), (Lines{cheque, later}));
    EXPECT_EQ(tick(february, {cheque, later}).difference_cents, 0_cents);
    run("finish_reconciliation", february);

    // Looks at January after February has cleared the cheque. January must still show it as
    // outstanding and not cleared, or a finished statement would change with later work. Its book
    // balance is 87.95, without the 5.00 posted after its closing date.
    const auto looking_back = run("get_reconciliation", january);
    EXPECT_EQ(ids(looking_back.lines), Lines{deposit});
    EXPECT_EQ(ids(looking_back.outstanding), Lines{cheque});
    EXPECT_FALSE(looking_back.outstanding[0].cleared);
    EXPECT_EQ(looking_back.book_balance_cents, 87'95_cents);

    const auto past = call<std::vector<Reconciliation>>("reconciliation_history", {{"accountId", account("1010")}});
    // The newest statement comes first. Comparing the JSON text covers each field of both entries
    // at once.
    EXPECT_EQ(json::to_text(past), json::to_text(std::vector{run("get_reconciliation", february).reconciliation,
                                                             looking_back.reconciliation}));
    EXPECT_EQ(call("reconcilable_accounts")[1]["lastBalanceCents"], 92'95);
}

TEST_F(Reconciling, KeepsTheChainOfStatementsUnbroken) {
    // Account 1000 has no lines here and the balance is zero, so there is nothing to tick and a
    // statement can be finished as soon as it is started.
    const auto finished = [&](const char* date) {
        return run("finish_reconciliation", start("1000", date)).reconciliation.id;
    };
    const auto january = finished("2026-01-31");
    const auto february = finished("2026-02-28");
    EXPECT_EQ(refusal("start_reconciliation", statement("2000", "2026-03-31")),
              "Choose a bank, cash or credit card account.");
    EXPECT_EQ(refusal("start_reconciliation", statement("1000", "2026-02-30")), "Enter the statement's closing date.");
    EXPECT_EQ(refusal("start_reconciliation", statement("1000", "2026-02-28")),
              "This account is already reconciled to 2026-02-28. Choose a later statement.");
    EXPECT_EQ(refusal("undo_reconciliation", {{"id", january}}), "Only the most recent reconciliation can be undone.");
    EXPECT_EQ(refusal("delete_reconciliation", {{"id", february}}),
              "This reconciliation is finished. Undo it to make changes.");

    // A draft blocks two things: another start on the same account, whatever its date, and undoing
    // the statement before it.
    const auto march = start("1000", "2026-03-31");
    EXPECT_THAT(refusal("start_reconciliation", statement("1000", "2026-04-30")),
                StartsWith("This account is already being reconciled."));
    // Turning the account off must not strand its reconciliations: with the account inactive, the
    // draft can still be deleted and February undone.
    call("set_account_active", {{"accountId", account("1000")}, {"active", false}});
    EXPECT_EQ(refusal("undo_reconciliation", {{"id", february}}),
              "Delete the reconciliation in progress for this account first.");
    call("delete_reconciliation", {{"id", march}});
    EXPECT_EQ(run("undo_reconciliation", february).reconciliation.status, Status::draft);
}

TEST_F(Reconciling, TicksEveryLineOrNone) {
    const auto ticked = bank_line("2026-01-10", 1_cents);
    // Together with the 1 cent already posted this brings the account to exactly the largest
    // amount, so the books still hold it. Only the sum against the statement's -2 cents goes over.
    const auto free = bank_line("2026-01-11", Cents{std::numeric_limits<std::int64_t>::max() - 1});
    const auto id = start("1010", "2026-01-31", -2_cents);
    tick(id, {ticked});
    const auto ticking = [&](const Lines& lines) {
        return refusal("set_reconciliation_cleared", {{"id", id}, {"lineIds", lines}, {"cleared", true}});
    };

    // The other half of the same entry, on 4000. It exists, but doesn't belong to the account
    // being reconciled.
    const auto other_account = free + 1;
    // A line that is ticked already, one from another account and one that doesn't exist. Each
    // comes after the good line, so a command that worked through the list without undoing would
    // leave that one ticked.
    for (const auto wrong : {ticked, other_account, RowId{99}}) {
        EXPECT_THAT(ticking({free, wrong}), StartsWith("An entry couldn't be changed."));
    }
    // Shows that the refusals above left the line unticked, as it would otherwise get their
    // sentence and not this one. Ticked, the lines clear the largest amount, and its distance from
    // -0.02 no longer fits.
    EXPECT_EQ(ticking({free}), "Amounts are too large.");
}

TEST_F(Reconciling, ATickHoldsItsEntryUntilItIsCleared) {
    const auto line = bank_line("2026-01-10", 100'00_cents);
    const auto id = start("1010", "2026-01-31", 100'00_cents);
    const auto entry = tick(id, {line}).lines[0].entry_id;
    run("finish_reconciliation", id);
    EXPECT_EQ(refusal("void_journal_entry", {{"id", entry}}),
              "This entry is ticked in the reconciliation of 1010 · Chequing Account (statement dated 2026-01-31), "
              "so it can't be voided. Untick it there first (or undo that reconciliation).");

    // Undoing makes the statement a draft again but keeps its ticks. Moving the closing date to
    // before the line's own date doesn't drop the tick either: the 100.00 stays cleared, and the
    // entry stays held.
    run("undo_reconciliation", id);
    const auto earlier = call<ReconciliationDetail>("update_reconciliation_statement",
                                                    {{"id", id}, {"statement", StatementInput{"2026-01-05"}}});
    EXPECT_EQ(earlier.cleared_cents, 100'00_cents);
    EXPECT_THAT(
        refusal("update_journal_entry", {{"id", entry}, {"entry", transfer("2026-01-10", "1010", "4000", 1_cents)}}),
        HasSubstr("so it can't be changed."));

    // Deleting the draft lets go of its ticks, and only then can the entry be voided.
    call("delete_reconciliation", {{"id", id}});
    call("void_journal_entry", {{"id", entry}});
}

TEST_F(Reconciling, PostsAndTicksAnAdjustmentInTheStatementsSense) {
    const auto bank = start("1010", "2026-01-31");
    const auto card = start("2400", "2026-01-31");
    // The memo is blank on purpose, so that the program has to supply one.
    const auto adjustment = [&](RowId id, Cents amount, std::string_view number = "6150") {
        return Arguments{{"id", id}, {"input", AdjustmentInput{"2026-01-31", account(number), amount, " "}}};
    };
    // Amounts are given as the statement shows them. On the bank account -15.00 is money gone, so
    // it is a charge, and 2.50 is interest. On the card 30.00 is more owed, so the plus sign means
    // a charge there, and the ledger gets a credit of 30.00 on 2400.
    const std::tuple<RowId, Cents, std::string, Balances> cases[] = {
        {bank, -15'00_cents, "Bank charges", {{"1010", -15'00_cents}, {"6150", 15'00_cents}}},
        {bank, 2'50_cents, "Interest", {{"1010", 2'50_cents}, {"6150", -2'50_cents}}},
        {card, 30'00_cents, "Bank charges", {{"2400", -30'00_cents}, {"6150", 30'00_cents}}},
    };
    for (const auto& [id, amount, memo, effect] : cases) {
        // The adjustment is dated on the closing date and is the newest line, so it is the last in
        // the list.
        const auto line =
            call<ReconciliationDetail>("add_reconciliation_adjustment", adjustment(id, amount)).lines.back();
        EXPECT_EQ(std::tuple(line.amount_cents, line.memo, line.cleared), std::tuple(amount, memo, true));
        EXPECT_EQ(effect_of(line.entry_id), effect);
    }
    // A liability's balance is turned round here as well: the ledger has -30.00 on 2400 and the
    // reconciliation shows 30.00 owed.
    EXPECT_EQ(run("get_reconciliation", card).book_balance_cents, 30'00_cents);

    EXPECT_EQ(refusal("add_reconciliation_adjustment", adjustment(bank, 0_cents)), "Enter the amount.");
    EXPECT_THAT(refusal("add_reconciliation_adjustment", adjustment(bank, 1_cents, "1010")),
                StartsWith("Choose the account for the other side"));
    // Unlike a tick, an adjustment posts an entry, so the lock applies to it.
    call("set_locked_through", {{"date", "2026-01-31"}});
    EXPECT_THAT(refusal("add_reconciliation_adjustment", adjustment(bank, 1_cents)),
                StartsWith("The books are locked"));
}

// Ticks post nothing, so they may still change in a locked period; the adjustments a reconciliation posted there stay
// as they are through its undo and the deleting of its draft, and can't be voided.
TEST_F(Reconciling, LeavesTheAdjustmentsOfALockedPeriodWhereTheyAre) {
    // The closing balance equals the one adjustment to come, which is ticked as it is posted, so
    // January can be finished with no other lines.
    const auto january = start("1010", "2026-01-31", -15'00_cents);
    const auto entry = call<ReconciliationDetail>(
                           "add_reconciliation_adjustment",
                           {{"id", january}, {"input", AdjustmentInput{"2026-01-31", account("6150"), -15'00_cents}}})
                           .lines.back()
                           .entry_id;
    run("finish_reconciliation", january);
    call("set_locked_through", {{"date", "2026-01-31"}});
    // Taken after the adjustment and before the undo, so that the comparison below catches a
    // reversal posted by either the undo or the delete.
    const auto before = balances();

    EXPECT_EQ(run("undo_reconciliation", january).reconciliation.status, Status::draft);
    EXPECT_THAT(refusal("void_journal_entry", {{"id", entry}}), HasSubstr("made by another part of the program"));
    call("delete_reconciliation", {{"id", january}});
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(effect_of(entry), (Balances{{"1010", -15'00_cents}, {"6150", 15'00_cents}}));
    // Once unticked, it waits for the next statement like any other line.
    const auto again = start("1010", "2026-01-31", -15'00_cents);
    EXPECT_EQ(tick(again, {sql().one<RowId>("SELECT MIN(id) FROM journal_lines WHERE entry_id = ?1", entry)})
                  .difference_cents,
              0_cents);
    run("finish_reconciliation", again);
}

// As the help says: a reconciled journal entry is held where it is, but a document ticked by its entry can still be
// voided, and its reversal is left for the next statement.
TEST_F(Reconciling, LeavesTheVoidOfATickedDocumentToTheNextStatement) {
    const gst_hst::PaymentInput instalment{"2026-01-10", account("1010"), 10'00_cents, {}, ""};
    const auto paid = call<RowId>("record_gst_hst_payment", {{"input", instalment}});
    // The argument is a column of gst_hst_payments, naming either the payment's own entry or its
    // reversal. It goes into the text of the query because a bound parameter can't stand for a
    // column name. Filtering by account picks the bank's side of that entry.
    const auto bank_line_of = [&](std::string_view entry) {
        return sql().one<RowId>(fmt::format("SELECT l.id FROM journal_lines l JOIN gst_hst_payments p ON p.{} = "
                                            "l.entry_id WHERE l.account_id = ?1",
                                            entry),
                                account("1010"));
    };
    const auto january = start("1010", "2026-01-31", -10'00_cents);
    tick(january, {bank_line_of("journal_entry_id")});
    run("finish_reconciliation", january);

    // Goes through even though January is finished and holds the payment's line, where voiding a
    // ticked journal entry directly is refused.
    call("void_gst_hst_payment", {{"id", paid}});
    const auto february = start("1010", "2026-02-28");
    // Only the reversal is open. The payment's own line stays with January, so that finished
    // statement still adds up.
    EXPECT_EQ(ids(run("get_reconciliation", february).lines), Lines{bank_line_of("reversal_entry_id")});
}

} // namespace
} // namespace quorin::test
