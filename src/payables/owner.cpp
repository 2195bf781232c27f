/*
 * Reads and posts to the one ledger account that tracks the owner's costs. owner_account derives
 * the balance from that account's journal lines, and reimburse_owner adds an entry that debits it,
 * which shows up there as a negative line.
 */
#include "payables/owner.h"

#include "base/text.h"
#include "db/dates.h"
#include "ledger/accounts.h"

namespace quorin::payables::owner {

OwnerAccount owner_account(db::Connection& books) {
    const auto account_id = ledger::account_id_by_number(books, ledger::account_number::due_to_owner);
    // Credits raise what is owed, hence credit minus debit. Lines are netted per entry: credits of
    // 30.00 and 20.00 in one entry show as 50.00.
    auto activity = books.all<OwnerActivityLine>(R"(
        SELECT e.id AS entry_id, e.date, e.memo, e.source, e.source_id,
               SUM(l.credit_cents - l.debit_cents) AS amount_cents
        FROM journal_lines l CROSS JOIN journal_entries e ON e.id = l.entry_id
        WHERE l.account_id = ?1 GROUP BY e.id ORDER BY e.date DESC, e.id DESC)",
                                                 account_id);
    const auto balance = money::sum(activity, &OwnerActivityLine::amount_cents);
    return {account_id, balance, std::move(activity)};
}

RowId reimburse_owner(db::Connection& books, const ReimbursementInput& input) {
    db::Transaction transaction{books};
    // Called only to refuse a bad date; the entry takes the date as typed.
    db::require_date(input.date, "Enter the date you paid yourself back.");
    require(input.amount_cents.is_positive(), "Enter the amount you paid yourself back.");
    const auto paid_from = ledger::find_account(books, input.account_id);
    // An inactive account is refused here, while one that wasn't found falls through to the
    // message below.
    if (paid_from) {
        ledger::require_active(*paid_from);
    }
    require(paid_from && paid_from->type == ledger::AccountType::asset && !ledger::is_control_account(*paid_from),
            "Choose the bank or cash account you paid yourself from.");

    ledger::NewJournalEntry entry{.date = input.date, .memo = "Reimbursement to owner"};
    if (const auto reference = text::trim_optional(input.reference)) {
        entry.memo += fmt::format(" ({})", *reference);
    }
    const auto description = text::trim_optional(input.memo).value_or("Owner reimbursement");
    // Paying 250.00 when 200.00 is owed leaves a balance of -50.00.
    entry.debit(ledger::account_id_by_number(books, ledger::account_number::due_to_owner), input.amount_cents,
                description);
    entry.credit(input.account_id, input.amount_cents, description);
    const auto id = ledger::post_entry(books, entry, ledger::Source::owner_reimbursement);
    transaction.commit();
    return id;
}

} // namespace quorin::payables::owner
