/*
 * Gathers what a run's stubs build on from three readings of the books, which meet in one map
 * keyed by employee. An employee found by just one of them still gets an entry, with the other
 * figures at their defaults.
 */
#include "payroll/other_pay.h"

#include "payroll/pay_order.h"
#include "payroll/vacation.h"
#include "payroll/year_to_date.h"

namespace quorin::payroll::runs {

OtherPayByEmployee other_pay(db::Connection& books, const PayRun& run) {
    OtherPayByEmployee other;
    for (const auto& [employee_id, amounts] : year_to_date_around(books, run.id, run.pay_date)) {
        auto& pay = other[employee_id];
        pay.year_to_date = amounts.other_runs;
        pay.year_to_date_before = amounts.before_run;
        pay.pensionable_to_date = amounts.pensionable_cents;
        pay.opening = amounts.opening;
        pay.vacation_owed_before = amounts.before_run.vacation_owed_change();
    }
    for (const auto& [employee_id, owed] : vacation_owed_around(books, run.id, run.pay_date)) {
        other[employee_id].vacation_owed_before += owed.before_run;
    }
    // This waits until both loops above have run, because the second adds to the vacation balance
    // that the first sets. An employee with no later changes gets an empty list, and so the
    // balance itself.
    auto later = vacation_changes_after(books, run.id, run.pay_date);
    for (auto& [employee_id, pay] : other) {
        pay.vacation_to_pay_out = lowest_from(pay.vacation_owed_before, later[employee_id]);
    }
    for (auto& [employee_id, history] : held::histories_around(books, run.id, run.pay_date)) {
        // The history is read here before the next line moves part of it away.
        other[employee_id].held_to_give_back = held::held_to_give_back(history);
        other[employee_id].held_history_before = std::move(history.before_run);
    }
    return other;
}

} // namespace quorin::payroll::runs
