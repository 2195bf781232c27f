/*
 * Describes a pay run by joining each stub's own figures to the employee's pay from elsewhere.
 * get_pay_run loads what is needed and hands it to describe_run, which other code can call
 * directly with the same parts. A draft shows its pay basis from the employee as they are now; any
 * other run shows the basis loaded with the stub.
 */
#include "payroll/detail.h"

#include "payroll/recalculation.h"
#include "payroll/vacation.h"

#include <algorithm>

namespace quorin::payroll::runs {
namespace {

/// A stub from before its rate was kept, which showed none, was paid at the province's minimum unless the employee
/// had a rate of their own then, which its basis would hold.
std::int64_t province_minimum(Employee employee, const ProvincePeriod& province, Date pay_date) {
    // The employee is a copy, so clearing the rate here leaves the caller's record alone.
    employee.vacation_rate_bp.reset();
    return vacation_rate_bp(employee, province, pay_date);
}

} // namespace

PayRunDetail get_pay_run(db::Connection& books, RowId id) {
    const auto run = load_run(books, id);
    rates_for_date(run.pay_date);
    auto other = other_pay(books, run);
    // Must come before the return below, which moves `other` away.
    auto attention = needing_attention(books, run, other);
    return describe_run(books, run, std::move(other), std::move(attention));
}

PayRunDetail describe_run(db::Connection& books, const PayRun& run, OtherPayByEmployee other, Attention attention) {
    PayRunDetail detail;
    for (auto& stub : load_stubs(books, run.id)) {
        const auto& employee = stub.employee;
        const StubAmounts& pay = stub.amounts;
        const auto& elsewhere = other[*employee.id];
        // A draft is worked out again before it is paid, from the employee as they then stand.
        if (run.status == ledger::DocumentStatus::draft) {
            // Replaced before the references below are taken, so that the province, rate and
            // overtime rule all follow the new basis.
            stub.basis = basis_now(stub, province_period(employee.province, run.pay_date), run.pay_date);
        }
        const auto& basis = stub.basis;
        const auto& province = province_period(basis.province, run.pay_date);

        // Adds one rule per province, however many stubs share it.
        if (std::ranges::find(detail.overtime, province.name, &OvertimeRule::province) == detail.overtime.end()) {
            detail.overtime.push_back(
                {std::string{province.name}, province.overtime_after_weekly_hours, province.overtime_on_regular_wage});
        }
        detail.totals += pay;
        // Earlier figures exclude this pay, so it is added here: 4,000.00 before and 1,000.00 now
        // show 5,000.00 for the year. Held pay of 200.00 before, with 50.00 more held and 30.00
        // given back, shows 220.00. A stub without an entry in `attention` gets an empty text,
        // meaning nothing is wrong.
        detail.stubs.push_back({
            .id = stub.id,
            .employee_id = *employee.id,
            .employee_name = employee.name(),
            .pay_type = basis.pay_type,
            .pay_rate_cents = basis.pay_rate_cents,
            .vacation_pay_mode = basis.vacation_pay_mode,
            .vacation_rate_bp = basis.vacation_rate_bp.value_or(province_minimum(employee, province, run.pay_date)),
            .province_name = std::string{province.name},
            .lines = std::move(stub.lines),
            .current = pay,
            .ytd = elsewhere.year_to_date_before + pay,
            .vacation_balance_cents = elsewhere.vacation_owed_before + pay.vacation_owed_change(),
            .extra_tax_requested_cents = stub.extra_tax_requested_cents,
            .held_note = stub.held_note,
            .held_until = stub.held_until,
            .held_balance_cents =
                held::held_balance(elsewhere.held_history_before) + pay.held_cents - pay.held_returned_cents,
            .held_outstanding = held::outstanding_items(elsewhere.held_history_before),
            .usual_held_cents = employee.held_cents,
            .usual_held_note = employee.held_note,
            .attention = std::move(attention[stub.id]),
        });
    }
    // Built after the loop, so that the count, gross and net agree with the stubs listed.
    detail.run = {run, std::ssize(detail.stubs), detail.totals.gross_cents, detail.totals.net_cents};
    return detail;
}

} // namespace quorin::payroll::runs
