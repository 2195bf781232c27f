// Each account's lines in a period, with a running balance. Every balance is debits less credits.
#pragma once

#include "ledger/accounts.h"
#include "ledger/posting.h"

#include <functional>

namespace quorin::reports {

struct LedgerLine {
    RowId entry_id;
    Date date;
    std::string memo;
    std::string description;
    ledger::Source source;
    Cents debit_cents;
    Cents credit_cents;
    Cents balance_cents;
};
QUORIN_RECORD(LedgerLine, entry_id, date, memo, description, source, debit_cents, credit_cents, balance_cents)

struct LedgerAccount {
    RowId account_id;
    std::string number;
    std::string name;
    ledger::AccountType type;
    Cents opening_cents; ///< Of an income or expense account: since the start of the fiscal year that holds `from`.
    std::vector<LedgerLine> lines;
    Cents closing_cents;
};
QUORIN_RECORD(LedgerAccount, account_id, number, name, type, opening_cents, lines, closing_cents)

/// The one account asked for; or, by number, every account that has an opening balance or a line.
std::vector<LedgerAccount> general_ledger(db::Connection& books, const std::string& from, const std::string& to,
                                          std::optional<RowId> account_id);

/// What is done with each part of the general ledger as it is read.
struct LedgerWalk {
    std::function<void(const LedgerAccount&)> opening; ///< The account, without its lines.
    std::function<void(const LedgerAccount&, const LedgerLine&)> line;
    std::function<void(const LedgerAccount&)> closing;
};

/// Every account that `general_ledger` gives, in the same order and with the same figures, a line at a time as the
/// lines are read, so that a ledger of any size is never held at once. The database sorts the lines, and spills a
/// large sort to a temporary file unless the connection keeps its temporary files in memory.
void walk_general_ledger(db::Connection& books, const std::string& from, const std::string& to, const LedgerWalk& walk);

} // namespace quorin::reports
