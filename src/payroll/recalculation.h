// Works out a draft's figures from its earnings lines. No figure of a stub is ever typed in.
#pragma once

#include "payroll/detail.h"

#include <unordered_set>

namespace quorin::payroll::runs {

/// Brings every stub up to date, inside the caller's transaction, and returns the run as it then is.
/// The stubs in `take_usual_hold` first have their employee's usual amount held, as far as the pay can bear it.
PayRunDetail recalc_run(db::Connection& books, const PayRun& run,
                        const std::unordered_set<RowId>& take_usual_hold = {});

} // namespace quorin::payroll::runs
