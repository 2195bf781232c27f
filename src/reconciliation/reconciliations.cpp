/*
 * Keeps each account's reconciliations as a chain of finished statements with at most one draft at
 * its end. start opens a draft from the last finished balance, update_statement corrects it, and
 * undo turns the latest finished one back into a draft. The checks on dates and drafts guard that
 * chain: statement dates must rise, and neither start nor undo may create a second draft. Ticks
 * live in journal_lines.reconciliation_id, so only delete_draft has to touch the lines.
 */
#include "reconciliation/reconciliations.h"

#include "db/dates.h"

#include <algorithm>

namespace quorin::reconciliation {
namespace {

// Callers append their own WHERE, which the trailing space keeps apart from the join. is_latest
// isn't selected, so history and load work it out themselves.
const std::string select_reconciliations = R"(
    SELECT r.id, r.account_id, a.number AS account_number, a.name AS account_name, a.type AS account_type,
           r.statement_date, r.statement_balance_cents, r.opening_balance_cents, r.status, r.finished_at
    FROM reconciliations r JOIN accounts a ON a.id = r.account_id )";

// MAX over no rows still yields one row, holding NULL, so an account never reconciled gives
// nullopt.
std::optional<Date> reconciled_through(db::Connection& books, RowId account_id) {
    return books.one<std::optional<Date>>(
        "SELECT MAX(statement_date) FROM reconciliations WHERE account_id = ?1 AND status = 'finished'", account_id);
}

Date check_statement_date(db::Connection& books, RowId account_id, std::string_view text) {
    const auto date = db::require_date(text, "Enter the statement's closing date.");
    if (const auto last = reconciled_through(books, account_id)) {
        // Strictly later: after 2024-03-31 is finished, that date is refused again and 2024-04-01
        // is accepted. Finished dates are therefore distinct within an account, which load relies
        // on to tell the latest by its date.
        require(date > *last, "This account is already reconciled to {}. Choose a later statement.", *last);
    }
    return date;
}

} // namespace

// The left joins keep accounts that have never been reconciled, with their last and draft fields
// empty. An account appears once because it has at most one draft.
std::vector<ReconcilableAccount> reconcilable_accounts(db::Connection& books) {
    // Beside a lone MAX, SQLite takes the other columns from the row that holds the maximum.
    return books.all<ReconcilableAccount>(R"(
        SELECT a.id AS account_id, a.number, a.name, a.type, last.date AS last_statement_date,
               last.statement_balance_cents AS last_balance_cents, draft.id AS draft_id
        FROM accounts a
        LEFT JOIN (SELECT account_id, MAX(statement_date) AS date, statement_balance_cents FROM reconciliations
                   WHERE status = 'finished' GROUP BY account_id) last ON last.account_id = a.id
        LEFT JOIN reconciliations draft ON draft.account_id = a.id AND draft.status = 'draft'
        WHERE a.is_active AND (a.type = 'asset' OR (a.type = 'liability' AND NOT a.is_system))
        ORDER BY a.number)");
}

std::vector<Reconciliation> history(db::Connection& books, RowId account_id) {
    auto finished = books.all<Reconciliation>(
        select_reconciliations + "WHERE r.account_id = ?1 AND r.status = 'finished' ORDER BY r.statement_date DESC",
        account_id);
    if (!finished.empty()) {
        // The query sorts by date descending, so the first is the latest.
        finished.front().is_latest = true;
    }
    return finished;
}

Reconciliation load(db::Connection& books, RowId id) {
    auto found = required(books.find<Reconciliation>(select_reconciliations + "WHERE r.id = ?1", id),
                          "Reconciliation not found.");
    found.is_latest =
        found.status == Status::finished && found.statement_date == reconciled_through(books, found.account_id);
    return found;
}

Reconciliation require_draft(db::Connection& books, RowId id) {
    auto draft = load(books, id);
    require(draft.status == Status::draft, "This reconciliation is finished. Undo it to make changes.");
    return draft;
}

RowId start(db::Connection& books, RowId account_id, const StatementInput& statement) {
    const auto accounts = reconcilable_accounts(books);
    const auto account = std::ranges::find(accounts, account_id, &ReconcilableAccount::account_id);
    require(account != accounts.end(), "Choose a bank, cash or credit card account.");
    require(!account->draft_id, "This account is already being reconciled. Continue that one, or delete it first.");
    const auto date = check_statement_date(books, account_id, statement.statement_date);
    // The new draft opens where the last finished statement closed, or at zero for a first one: if
    // that closed at 1,200.00, this opens at 1,200.00.
    return books.insert(R"(
        INSERT INTO reconciliations (account_id, statement_date, statement_balance_cents, opening_balance_cents)
        VALUES (?1, ?2, ?3, ?4))",
                        account_id, date, statement.statement_balance_cents,
                        account->last_balance_cents.value_or(Cents{}));
}

// The opening balance needs no update, since the statement it came from can't be undone while this
// draft exists.
void update_statement(db::Connection& books, RowId id, const StatementInput& statement) {
    const auto date = check_statement_date(books, require_draft(books, id).account_id, statement.statement_date);
    books.execute("UPDATE reconciliations SET statement_date = ?1, statement_balance_cents = ?2 WHERE id = ?3", date,
                  statement.statement_balance_cents, id);
}

void undo(db::Connection& books, RowId id) {
    const auto finished = load(books, id);
    // Refuses drafts too, because load sets is_latest only on a finished one.
    require(finished.is_latest, "Only the most recent reconciliation can be undone.");
    // A draft in progress took its opening balance from this reconciliation, and reopening would
    // also leave the account with two drafts.
    require(
        !books.exists("SELECT 1 FROM reconciliations WHERE account_id = ?1 AND status = 'draft'", finished.account_id),
        "Delete the reconciliation in progress for this account first.");
    books.execute("UPDATE reconciliations SET status = 'draft', finished_at = NULL WHERE id = ?1", id);
}

void delete_draft(db::Connection& books, RowId id) {
    require_draft(books, id);
    db::Transaction transaction{books};
    // Releases the lines first, so that none keeps the id of a deleted reconciliation and they can
    // be ticked again.
    books.execute("UPDATE journal_lines SET reconciliation_id = NULL WHERE reconciliation_id = ?1", id);
    books.execute("DELETE FROM reconciliations WHERE id = ?1", id);
    transaction.commit();
}

} // namespace quorin::reconciliation
