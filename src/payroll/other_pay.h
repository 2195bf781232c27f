// What a run's stubs build on: each employee's figures from everything but that run.
#pragma once

#include "payroll/amounts.h"
#include "payroll/held_balances.h"
#include "payroll/openings.h"
#include "payroll/runs.h"

namespace quorin::payroll::runs {

/// A stub's deductions are worked out from all the other pay of the year. It shows only what came before its own run,
/// so that a stub reprinted later still tells how things stood on its pay. What it pays out of a balance is limited by
/// the balance as it stood then, and by what later pay has spent of it since.
struct OtherPay {
    StubAmounts year_to_date;
    StubAmounts year_to_date_before;
    Cents pensionable_to_date; ///< Of the other runs of the year, without the opening.
    std::optional<openings::OpeningYtd> opening;
    Cents vacation_owed_before;
    Cents vacation_to_pay_out;
    held::History held_history_before;
    Cents held_to_give_back;
};

/// An employee without an entry has had no other pay.
using OtherPayByEmployee = std::unordered_map<RowId, OtherPay>;

/// This is the one cost of a run that grows through the year, so a command reads it once.
OtherPayByEmployee other_pay(db::Connection& books, const PayRun& run);

} // namespace quorin::payroll::runs
