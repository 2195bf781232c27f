// A pay run in the books: one journal entry for the whole run, reversed if the run is voided.
#pragma once

#include "payroll/detail.h"

namespace quorin::payroll::runs {

/// Recalculates the draft one last time. Its figures never change again.
PayRunDetail post_pay_run(db::Connection& books, RowId id);

/// Refused while a later record rests on the run.
PayRunDetail void_pay_run(db::Connection& books, RowId id);

} // namespace quorin::payroll::runs
