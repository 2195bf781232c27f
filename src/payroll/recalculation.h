// Works out a draft's figures from its earnings lines. No figure of a stub is ever typed in.
#pragma once

#include "payroll/amounts.h"
#include "payroll/runs.h"

namespace quorin::payroll::runs {

/// Brings every stub up to date, inside the caller's transaction, and returns the run's totals.
StubAmounts recalc_run(db::Connection& books, const PayRun& run);

} // namespace quorin::payroll::runs
