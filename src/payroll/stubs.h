// A pay stub as it is stored: one employee's earnings lines in a run, with the figures worked out from them.
#pragma once

#include "payroll/amounts.h"
#include "payroll/employees.h"

namespace quorin::payroll::runs {

/// Only the recalculation writes a `vacation` line.
enum class EarningsKind { regular, salary, overtime, holiday, bonus, other, vacation, vacation_payout };
QUORIN_ENUM(EarningsKind, regular, salary, overtime, holiday, bonus, other, vacation, vacation_payout)

struct StubLine {
    std::string kind;
    std::string description;
    std::optional<std::int64_t> hours; ///< In hundredths.
    std::optional<Cents> rate_cents;
    Cents amount_cents;               ///< Replaced by hours × rate when the line has both.
    std::optional<bool> vacationable; ///< Nothing means the usual rule of its kind.

    bool is(EarningsKind other) const { return kind == to_text(other); }
};
QUORIN_RECORD(StubLine, kind, description, hours, rate_cents, amount_cents, vacationable)
QUORIN_DEFAULTED(StubLine, description, amount_cents)

/// What a stub was worked out from, kept with it: a posted stub, and the T4s and ROEs and later pays that read it,
/// tell how things stood on its pay, whatever has changed on the employee since.
struct StubBasis {
    std::string province; ///< Of employment.
    std::string pay_type;
    Cents pay_rate_cents;
    std::string vacation_pay_mode;
    /// Nothing on a stub from before this was kept that showed no rate of its own.
    std::optional<std::int64_t> vacation_rate_bp;
    Cents pensionable_cents; ///< The part of gross on which CPP was due.
    Cents insurable_cents;   ///< The part of gross on which EI was due.
};
QUORIN_RECORD(StubBasis, province, pay_type, pay_rate_cents, vacation_pay_mode, vacation_rate_bp, pensionable_cents,
              insurable_cents)

struct Stub {
    RowId id;
    Cents extra_tax_requested_cents;
    std::string held_note;
    std::optional<Date> held_until;
    Flattened<StubAmounts> amounts;
    Flattened<StubBasis> basis; ///< As last worked out: for a draft, the employee may have changed since.
    Employee employee;
    std::vector<StubLine> lines; ///< As entered, with the vacation line last.
};
QUORIN_RECORD(Stub, id, extra_tax_requested_cents, held_note, held_until, amounts, basis, employee, lines)

/// By the employees' names.
std::vector<Stub> load_stubs(db::Connection& books, RowId run_id);

void insert_stub_lines(db::Connection& books, RowId stub_id, const std::vector<StubLine>& lines);

} // namespace quorin::payroll::runs
