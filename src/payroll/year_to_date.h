// What employees have been paid in a calendar year: their posted stubs, by pay date, on top of their openings.
#pragma once

#include "payroll/amounts.h"
#include "payroll/employees.h"

#include <unordered_map>

namespace quorin::payroll {

/// By employee. Every posted run of the year counts but `without_run`, even one that is paid after it.
std::unordered_map<RowId, StubAmounts> year_to_date(db::Connection& books, int year,
                                                    std::optional<RowId> without_run = std::nullopt);

/// By employee, what a stub of `run_id` shows beneath its own pay: the runs paid before it, and those of its pay
/// date that were posted before it, so that a stub reprinted later still tells what had been paid by then.
std::unordered_map<RowId, StubAmounts> year_to_date_before(db::Connection& books, RowId run_id, Date pay_date);

/// The part of the year's gross pay on which CPP is due, before any maximum. An opening counts in full.
Cents pensionable_earnings(db::Connection& books, const Employee& employee, int year, Cents gross);

} // namespace quorin::payroll
