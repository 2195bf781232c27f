// Vacation pay: the rate that an employee earns, and what has been saved up for them.
#pragma once

#include "payroll/employees.h"
#include "payroll/rates.h"

#include <unordered_map>

namespace quorin::payroll {

/// The employee's own rate, or else the province's minimum for their completed years of service.
std::int64_t vacation_rate_bp(const Employee& employee, const ProvincePeriod& province, Date pay_date);

/// "4%", "4.5%", "4.05%".
std::string format_vacation_rate(std::int64_t rate_bp);

/// By employee: what was owed at the switch, and what the posted runs have accrued and not paid out.
std::unordered_map<RowId, Cents> vacation_owed(db::Connection& books);

struct VacationOwedAround {
    Cents other_years; ///< What was owed at the switch, and the runs of every other year.
    Cents before_run;  ///< What was owed at the switch, and the runs of the years before.
};

/// By employee, leaving out the runs of the pay date's year, which `year_to_date_around` reads.
std::unordered_map<RowId, VacationOwedAround> vacation_owed_around(db::Connection& books, RowId run_id, Date pay_date);

/// By employee: what the runs that came after the run, leaving it out, added to the vacation pay owed, in their order.
std::unordered_map<RowId, std::vector<Cents>> vacation_changes_after(db::Connection& books, RowId run_id,
                                                                     Date pay_date);

} // namespace quorin::payroll
