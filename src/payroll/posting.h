// A pay run in the books: one journal entry for the whole run, reversed if the run is voided.
#pragma once

#include "db/connection.h"

namespace quorin::payroll::runs {

/// Recalculates the draft one last time. Its figures never change again.
void post_pay_run(db::Connection& books, RowId id);

/// Refused while a later record rests on the run.
void void_pay_run(db::Connection& books, RowId id);

} // namespace quorin::payroll::runs
