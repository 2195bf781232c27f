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
std::unordered_map<RowId, Cents> vacation_owed(db::Connection& books, std::optional<int> without_year = std::nullopt);

} // namespace quorin::payroll
