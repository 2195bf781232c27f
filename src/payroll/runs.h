// A pay run pays the employees of one pay frequency for one period. Only a draft can change.
#pragma once

#include "ledger/posting.h"
#include "payroll/pay_frequency.h"

namespace quorin::payroll::runs {

struct PayRun {
    RowId id;
    PayFrequency pay_frequency;
    Date period_start;
    Date period_end;
    Date pay_date; ///< Picks the rates, and the year and month that the pay counts in.
    ledger::DocumentStatus status;
};
QUORIN_RECORD(PayRun, id, pay_frequency, period_start, period_end, pay_date, status)

struct PayRunSummary {
    Flattened<PayRun> run;
    std::int64_t employee_count;
    Cents gross_cents;
    Cents net_cents;
};
QUORIN_RECORD(PayRunSummary, run, employee_count, gross_cents, net_cents)

/// Newest first.
std::vector<PayRunSummary> list_pay_runs(db::Connection& books);

PayRun load_run(db::Connection& books, RowId id);
PayRun ensure_draft(db::Connection& books, RowId id);

void delete_pay_run(db::Connection& books, RowId id);

} // namespace quorin::payroll::runs
