/*
 * Shows a reconciliation beside the journal lines it could explain, and stores which are ticked.
 * detail reads the lines, turns their amounts to the statement's sign and works out the totals
 * afresh on every call. set_cleared changes ticks while the reconciliation is a draft, and finish
 * closes it once detail gives a difference of zero. After that require_draft turns further ticking
 * away.
 */
#include "reconciliation/worksheet.h"

namespace quorin::reconciliation {
namespace {

/// The lines that it ticked, and those up to its date that are unticked or were ticked only later.
std::vector<ReconciliationLine> read_lines(db::Connection& books, const Reconciliation& reconciliation) {
    // Those still unticked are found through their own index, and those that this or a later statement ticked
    // through their reconciliation's, so that the account's years of reconciled lines cost nothing.
    auto lines =
        books.all<ReconciliationLine>(R"(
        SELECT l.id AS line_id, l.entry_id, e.date, e.memo, l.description,
               l.debit_cents - l.credit_cents AS amount_cents, l.reconciliation_id IS ?1 AS cleared
        FROM (SELECT id FROM journal_lines WHERE account_id = ?2 AND reconciliation_id IS NULL AND date <= ?3
              UNION ALL
              SELECT l.id FROM reconciliations r CROSS JOIN journal_lines l ON l.reconciliation_id = r.id
              WHERE r.account_id = ?2 AND r.statement_date >= ?3 AND +l.account_id = ?2
                AND (l.date <= ?3 OR r.id = ?1)) AS shown
        CROSS JOIN journal_lines l ON l.id = shown.id CROSS JOIN journal_entries e ON e.id = l.entry_id
        ORDER BY e.date, e.id, l.id)",
                                      reconciliation.id, reconciliation.account_id, reconciliation.statement_date);
    for (auto& line : lines) {
        // The query gives debit less credit, so a 40.00 charge on a credit card arrives as -40.00
        // and becomes 40.00.
        line.amount_cents = ledger::natural_balance(reconciliation.account_type, line.amount_cents);
    }
    return lines;
}

} // namespace

ReconciliationDetail detail(db::Connection& books, RowId id) {
    ReconciliationDetail sheet{load(books, id)};
    const auto& reconciliation = sheet.reconciliation;
    for (auto& line : read_lines(books, reconciliation)) {
        if (line.cleared) {
            sheet.cleared_cents += line.amount_cents;
        }
        // In a draft, unticked lines stay among the lines because they can still be ticked. Once
        // finished, they are listed apart, including those that a later statement has ticked
        // since.
        const bool is_outstanding = !line.cleared && reconciliation.status == Status::finished;
        (is_outstanding ? sheet.outstanding : sheet.lines).push_back(std::move(line));
    }
    // With a statement of 1,500.00, an opening balance of 1,200.00 and 300.00 ticked, the
    // difference is zero. With only 250.00 ticked it is 50.00.
    sheet.difference_cents =
        reconciliation.statement_balance_cents - sheet.cleared_cents - reconciliation.opening_balance_cents;
    sheet.book_balance_cents =
        ledger::natural_balance(reconciliation.account_type, ledger::account_balance(books, reconciliation.account_id,
                                                                                     reconciliation.statement_date));
    return sheet;
}

// Each line must be in the opposite state beforehand: unticked to be ticked, or ticked by this
// very reconciliation to be unticked. A line of another account, one held by another
// reconciliation, or an id given twice therefore changes no row and fails the whole call. The
// comparison uses IS because = never matches NULL.
void set_cleared(db::Connection& books, RowId id, const std::vector<RowId>& line_ids, bool cleared) {
    const auto account_id = require_draft(books, id).account_id;
    const auto tick_before = cleared ? std::nullopt : std::optional{id};
    const auto tick_after = cleared ? std::optional{id} : std::nullopt;

    db::Transaction transaction{books};
    for (const auto line_id : line_ids) {
        const auto changed = books.execute(
            "UPDATE journal_lines SET reconciliation_id = ?1 WHERE id = ?2 AND account_id = ?3 AND reconciliation_id IS ?4",
            tick_after, line_id, account_id, tick_before);
        require(changed == 1, "An entry couldn't be changed. Reopen the reconciliation and try again.");
    }
    transaction.commit();
}

void finish(db::Connection& books, RowId id) {
    require_draft(books, id);
    // Worked out again from the stored ticks, so the caller's own idea of the difference plays no
    // part.
    const auto difference = detail(books, id).difference_cents;
    require(difference.is_zero(), "It's out by {}. Tick the entries on the statement until the difference is zero.",
            difference);
    books.execute("UPDATE reconciliations SET status = 'finished', finished_at = datetime('now') WHERE id = ?1", id);
}

} // namespace quorin::reconciliation
