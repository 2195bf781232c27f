// What employees have been paid in a calendar year: their posted stubs, by pay date, on top of their openings.
#pragma once

#include "payroll/amounts.h"
#include "payroll/employees.h"
#include "payroll/openings.h"

#include <unordered_map>

namespace quorin::payroll {

struct YearToDateAround {
    StubAmounts other_runs; ///< Every posted run of the year but this one: what its deductions are worked out from.
    /// What a stub of the run shows beneath its own pay: the runs paid before it, and those of its pay date posted
    /// before it, so that a stub reprinted later still tells what had been paid by then.
    StubAmounts before_run;
    Cents pensionable_cents; ///< Of the other runs, without the opening: CPP2 starts once this passes the YMPE.
    std::optional<openings::OpeningYtd> opening;
};

/// By employee, from one reading of the year.
std::unordered_map<RowId, YearToDateAround> year_to_date_around(db::Connection& books, RowId run_id, Date pay_date);

} // namespace quorin::payroll
