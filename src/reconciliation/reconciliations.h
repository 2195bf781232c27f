// An account's reconciliations. The finished ones form a chain, each opening at the statement balance of the one
// before. Amounts read as on the statement: money in is positive for a bank account, a charge for a credit card.
#pragma once

#include "ledger/accounts.h"

namespace quorin::reconciliation {

enum class Status { draft, finished };
QUORIN_ENUM(Status, draft, finished)

struct StatementInput {
    std::string statement_date;
    Cents statement_balance_cents;
};
QUORIN_RECORD(StatementInput, statement_date, statement_balance_cents)

struct ReconcilableAccount {
    RowId account_id;
    std::string number;
    std::string name;
    ledger::AccountType type;
    std::optional<Date> last_statement_date;
    std::optional<Cents> last_balance_cents;
    std::optional<RowId> draft_id;
};
QUORIN_RECORD(ReconcilableAccount, account_id, number, name, type, last_statement_date, last_balance_cents, draft_id)

struct Reconciliation {
    RowId id;
    RowId account_id;
    std::string account_number;
    std::string account_name;
    ledger::AccountType account_type;
    Date statement_date;
    Cents statement_balance_cents;
    Cents opening_balance_cents;
    Status status;
    std::optional<std::string> finished_at;
    bool is_latest; ///< The account's last finished one, which alone can be undone.
};
QUORIN_RECORD(Reconciliation, id, account_id, account_number, account_name, account_type, statement_date,
              statement_balance_cents, opening_balance_cents, status, finished_at, is_latest)

/// Active assets, and the active liabilities that the program doesn't keep itself.
std::vector<ReconcilableAccount> reconcilable_accounts(db::Connection& books);
/// The finished ones, latest first.
std::vector<Reconciliation> history(db::Connection& books, RowId account_id);
Reconciliation load(db::Connection& books, RowId id);
Reconciliation require_draft(db::Connection& books, RowId id);

RowId start(db::Connection& books, RowId account_id, const StatementInput& statement);
void update_statement(db::Connection& books, RowId id, const StatementInput& statement);
/// Reopens it with its ticks.
void undo(db::Connection& books, RowId id);
/// Clears its ticks. Its adjustments stay in the books.
void delete_draft(db::Connection& books, RowId id);

} // namespace quorin::reconciliation
