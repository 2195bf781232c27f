// The sums of the journal's lines that every statement is made from, read from the lines that its answer needs. A
// voided document counts for nothing, because its reversal cancels it.
#pragma once

#include "ledger/accounts.h"
#include "reports/periods.h"

#include <functional>

namespace quorin::reports {

/// An account's debits less its credits. They are added in a wider type, so that an entry and the reversal that
/// cancels it never make a report refuse; only a figure that is shown must fit in `Cents`.
struct AccountSum {
    ledger::Account account;
    CentsTotal before; ///< Of every entry dated before the period.
    CentsTotal within;

    CentsTotal closing() const { return before + within; }
    /// For a period that starts with a fiscal year, when income and expense accounts start again at zero.
    CentsTotal year_to_date() const { return ledger::is_income_statement(account.type) ? within : closing(); }
};

/// Every account, by number.
using AccountSums = std::vector<AccountSum>;

/// How far back a report's figures reach.
enum class Reach {
    period,  ///< To the period's own lines alone, as an income statement's do; nothing is `before`.
    history, ///< To every line up to the period's end, as balances carry from the first entry.
};
AccountSums sum_accounts(db::Connection& books, Period period, Reach reach);
/// One account's sums, from its own lines alone.
AccountSum sum_account(db::Connection& books, ledger::Account account, Period period);

enum class Span { before, within, closing };

struct AccountAmount {
    RowId account_id;
    std::string number;
    std::string name;
    Cents amount_cents;
};
QUORIN_RECORD(AccountAmount, account_id, number, name, amount_cents)

struct ReportSection {
    std::vector<AccountAmount> lines;
    Cents total_cents;
};
QUORIN_RECORD(ReportSection, lines, total_cents)

/// Adds the account's sum, positive on its type's usual side, unless it is zero.
void add_account(ReportSection& section, const AccountSum& sum, Span span);

using AccountFilter = std::function<bool(const ledger::Account&)>;
ReportSection account_amounts(const AccountSums& sums, Span span, const AccountFilter& is_chosen);
ReportSection account_amounts_by_type(const AccountSums& sums, ledger::AccountType type, Span span);

/// Revenue less cost of sales and expenses: a profit is positive.
Cents earnings(const AccountSums& sums, Span span);

} // namespace quorin::reports
