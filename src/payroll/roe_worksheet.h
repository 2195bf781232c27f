// The figures that the employer types into ROE Web, worked out from the posted runs by the end of their periods.
#pragma once

#include "payroll/employees.h"
#include "payroll/roe.h"

namespace quorin::payroll::roe {

struct RoePeriod {
    int number; ///< 1 is the final pay period.
    Date period_end;
    std::int64_t hours; ///< In hundredths.
    Cents earnings_cents;
};
QUORIN_RECORD(RoePeriod, number, period_end, hours, earnings_cents)

struct RoeWorksheet {
    Roe roe;
    Employee employee;
    std::int64_t total_hours; ///< Block 15A.
    int hours_periods;
    Cents total_earnings_cents; ///< Block 15B.
    int earnings_periods;
    std::vector<RoePeriod> periods; ///< Block 15C.
    Cents vacation_pay_cents;       ///< Block 17A.
    Date due_date;
    std::vector<std::string> warnings;
};
QUORIN_RECORD(RoeWorksheet, roe, employee, total_hours, hours_periods, total_earnings_cents, earnings_periods, periods,
              vacation_pay_cents, due_date, warnings)

RoeWorksheet roe_worksheet(db::Connection& books, RowId id);

} // namespace quorin::payroll::roe
