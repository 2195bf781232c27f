// What a run's stubs build on: each employee's figures from everything but that run.
#pragma once

#include "payroll/amounts.h"
#include "payroll/held_balances.h"
#include "payroll/runs.h"

namespace quorin::payroll::runs {

struct OtherPay {
    StubAmounts year_to_date;
    StubAmounts year_to_date_before; ///< Only the runs that came before this one.
    Cents vacation_owed;
    held::History held_history;
};

/// An employee without an entry has had no other pay.
using OtherPayByEmployee = std::unordered_map<RowId, OtherPay>;

/// This is the one cost of a run that grows through the year, so a command reads it once.
OtherPayByEmployee other_pay(db::Connection& books, const PayRun& run);

} // namespace quorin::payroll::runs
