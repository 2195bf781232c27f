// What another payroll paid earlier in the year. It counts toward the maximums and the T4s, and posts nothing.
#pragma once

#include "db/connection.h"
#include "payroll/amounts.h"
#include "payroll/employees.h"

#include <unordered_map>

namespace quorin::payroll::openings {

struct OpeningYtd {
    RowId employee_id;
    std::int32_t year;
    std::string through_date;
    Cents gross_cents;
    Cents cpp_cents;
    Cents cpp2_cents;
    Cents ei_cents;
    Cents federal_tax_cents;
    Cents provincial_tax_cents;

    /// The parts of gross on which CPP and EI were due, from the earlier payroll's records. Nothing has them worked
    /// out from the months the opening covers: see `pensionable` and `insurable`.
    std::optional<Cents> pensionable_cents;
    std::optional<Cents> insurable_cents;

    /// As if it were one stub, with the employer's usual share.
    StubAmounts amounts() const;
};
QUORIN_RECORD(OpeningYtd, employee_id, year, through_date, gross_cents, cpp_cents, cpp2_cents, ei_cents,
              federal_tax_cents, provincial_tax_cents, pensionable_cents, insurable_cents)

/// The months of the year in which CPP was due by the employee's birth date, whatever their exemption: 1 is January.
std::vector<int> cpp_due_months(const Employee& employee, int year);

/// What was pensionable: as entered, or else the share of the gross paid in the months it covers, January through that
/// of its last pay, in which CPP was due by the employee's birth date. An exemption with no CPP taken leaves none; CPP
/// taken shows the employee wasn't exempt then.
Cents pensionable(const OpeningYtd& opening, const Employee& employee);
/// What was insurable: as entered, or else all of it unless the employee is exempt and no EI was taken.
Cents insurable(const OpeningYtd& opening, const Employee& employee);

struct PayrollOpeningRow {
    RowId employee_id;
    std::string employee_name;
    std::optional<OpeningYtd> opening;
    Cents vacation_owed_cents; ///< Owed at the switch. It belongs to no year.
    bool locked;
    // What an opening's pensionable and insurable earnings are worked out from when none are entered.
    std::vector<int> cpp_due_months; ///< Of the year, by the birth date: 1 is January.
    bool cpp_exempt;
    bool ei_exempt;
};
QUORIN_RECORD(PayrollOpeningRow, employee_id, employee_name, opening, vacation_owed_cents, locked, cpp_due_months,
              cpp_exempt, ei_exempt)

/// By employee.
std::unordered_map<RowId, OpeningYtd> openings_of(db::Connection& books, int year);

std::vector<PayrollOpeningRow> list_openings(db::Connection& books, std::int32_t year);

/// Zeros remove what was stored.
void save_payroll_opening(db::Connection& books, const OpeningYtd& opening, Cents vacation_owed);

} // namespace quorin::payroll::openings
