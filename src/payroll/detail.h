// Everything that the screens and the printed stubs show of one pay run. Reading it never recalculates.
#pragma once

#include "payroll/other_pay.h"
#include "payroll/stubs.h"

namespace quorin::payroll::runs {

/// The year to date and the two balances include this pay.
struct PayStubDetail {
    RowId id;
    RowId employee_id;
    std::string employee_name;
    std::string pay_type;
    Cents pay_rate_cents;
    std::string vacation_pay_mode;
    std::int64_t vacation_rate_bp;
    std::string province_name;
    std::vector<StubLine> lines;
    StubAmounts current;
    StubAmounts ytd;
    Cents vacation_balance_cents;
    Cents extra_tax_requested_cents;
    std::string held_note;
    std::optional<Date> held_until;
    Cents held_balance_cents;
    std::vector<held::HeldItem> held_outstanding; ///< Before this pay.
    Cents usual_held_cents;
    std::string usual_held_note;
    std::string attention; ///< Why the run can't be posted with this stub as it stands; empty when it can.
};
QUORIN_RECORD(PayStubDetail, id, employee_id, employee_name, pay_type, pay_rate_cents, vacation_pay_mode,
              vacation_rate_bp, province_name, lines, current, ytd, vacation_balance_cents, extra_tax_requested_cents,
              held_note, held_until, held_balance_cents, held_outstanding, usual_held_cents, usual_held_note, attention)

/// Shown as a reminder. Overtime is entered by hand.
struct OvertimeRule {
    std::string province;
    int after_weekly_hours;
    bool on_regular_wage;
};
QUORIN_RECORD(OvertimeRule, province, after_weekly_hours, on_regular_wage)

struct PayRunDetail {
    PayRunSummary run;
    std::vector<PayStubDetail> stubs;
    StubAmounts totals;
    std::vector<OvertimeRule> overtime;
};
QUORIN_RECORD(PayRunDetail, run, stubs, totals, overtime)

/// By stub: the refusal of a stub that no longer works out, after a change elsewhere. It keeps its old figures.
using Attention = std::unordered_map<RowId, std::string>;

PayRunDetail get_pay_run(db::Connection& books, RowId id);
PayRunDetail describe_run(db::Connection& books, const PayRun& run, OtherPayByEmployee other, Attention attention = {});

} // namespace quorin::payroll::runs
