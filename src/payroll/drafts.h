// Making a draft pay run and changing its stubs. Each change returns the run recalculated, or is refused whole.
#pragma once

#include "payroll/detail.h"

namespace quorin::payroll::runs {

struct NewPayRun {
    std::string pay_frequency;
    std::string period_start;
    std::string period_end;
    std::string pay_date;
};
QUORIN_RECORD(NewPayRun, pay_frequency, period_start, period_end, pay_date)

/// With a stub of their usual pay for everyone of the pay frequency who was employed during the period.
RowId create_pay_run(db::Connection& books, const NewPayRun& run);

PayRunDetail add_employee_to_run(db::Connection& books, RowId run_id, RowId employee_id);
PayRunDetail remove_stub(db::Connection& books, RowId stub_id);

// These change one pay only, never the employee's record.
PayRunDetail set_stub_lines(db::Connection& books, RowId stub_id, const std::vector<StubLine>& lines);
PayRunDetail set_extra_tax(db::Connection& books, RowId stub_id, Cents extra_tax);
PayRunDetail set_stub_held(db::Connection& books, RowId stub_id, Cents held, const std::string& note,
                           const std::optional<std::string>& until, Cents returned);

} // namespace quorin::payroll::runs
