#include "payroll/other_pay.h"

#include "payroll/vacation.h"
#include "payroll/year_to_date.h"

namespace quorin::payroll::runs {

OtherPayByEmployee other_pay(db::Connection& books, const PayRun& run) {
    OtherPayByEmployee other;
    for (const auto& [employee_id, amounts] : year_to_date_around(books, run.id, run.pay_date)) {
        other[employee_id].year_to_date = amounts.other_runs;
        other[employee_id].year_to_date_before = amounts.before_run;
        other[employee_id].vacation_owed =
            amounts.other_runs.vacation_accrued_cents - amounts.other_runs.vacation_payout_cents;
    }
    for (const auto& [employee_id, owed] : vacation_owed(books, run.pay_date.year())) {
        other[employee_id].vacation_owed += owed;
    }
    for (auto& [employee_id, history] : held::histories(books, run.id)) {
        other[employee_id].held_history = std::move(history);
    }
    return other;
}

} // namespace quorin::payroll::runs
