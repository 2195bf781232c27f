/*
 * Posts a two-line journal entry for an amount seen on the statement and ticks its line on the
 * reconciled account. Both happen in one transaction, so the entry can't be left posted but
 * unticked.
 */
#include "reconciliation/adjustments.h"

#include "base/text.h"
#include "ledger/posting.h"
#include "reconciliation/reconciliations.h"

namespace quorin::reconciliation {

RowId add_adjustment(db::Connection& books, RowId id, const AdjustmentInput& input) {
    const auto draft = require_draft(books, id);
    require(!input.amount_cents.is_zero(), "Enter the amount.");
    require(input.account_id != draft.account_id, "Choose the account for the other side, such as Bank Charges.");

    // Turns the statement's sign into debit less credit: a card charge of 12.00 becomes a debit of
    // -12.00.
    const auto debit = ledger::natural_balance(draft.account_type, input.amount_cents);
    const auto memo = text::trim_optional(input.memo).value_or(debit.is_positive() ? "Interest" : "Bank charges");
    ledger::NewJournalEntry entry{input.date, memo};
    entry.debit(draft.account_id, debit, memo);
    entry.credit(input.account_id, debit, memo);

    db::Transaction transaction{books};
    const auto entry_id = ledger::post_entry(books, entry, ledger::Source::reconciliation, id);
    // The unary plus keeps SQLite from using an index on account_id here.
    books.execute("UPDATE journal_lines SET reconciliation_id = ?1 WHERE entry_id = ?2 AND +account_id = ?3", id,
                  entry_id, draft.account_id);
    transaction.commit();
    return entry_id;
}

} // namespace quorin::reconciliation
