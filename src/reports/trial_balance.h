// Every account's balance on one date, in a debit and a credit column.
#pragma once

#include "ledger/accounts.h"

namespace quorin::reports {

struct TrialBalanceRow {
    RowId account_id;
    std::string number;
    std::string name;
    ledger::AccountType type;
    std::optional<std::string> gifi_code;
    Cents debit_cents;
    Cents credit_cents;
};
QUORIN_RECORD(TrialBalanceRow, account_id, number, name, type, gifi_code, debit_cents, credit_cents)

/// Income and expense accounts show the current fiscal year; earlier years are one figure, as if they were closed.
struct TrialBalance {
    Date as_of;
    Date fiscal_year_start;
    std::vector<TrialBalanceRow> lines;
    Cents prior_years_earnings_cents;
    Cents total_debit_cents;
    Cents total_credit_cents;
};
QUORIN_RECORD(TrialBalance, as_of, fiscal_year_start, lines, prior_years_earnings_cents, total_debit_cents,
              total_credit_cents)

TrialBalance trial_balance(db::Connection& books, const std::string& as_of);

} // namespace quorin::reports
