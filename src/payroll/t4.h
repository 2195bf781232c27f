// A year's T4 slips and T4 Summary, as the employer types them into the CRA's web forms. Nothing is stored.
#pragma once

#include "db/connection.h"

namespace quorin::payroll::t4 {

struct T4Slip {
    RowId employee_id;
    std::string last_name;
    std::string first_name;
    // A missing part of the address brings a warning, but the slip is still made.
    std::optional<std::string> address_line1;
    std::optional<std::string> address_line2;
    std::optional<std::string> city;
    std::optional<std::string> address_province;
    std::optional<std::string> postal_code;
    std::string box10_province;
    // Nine zeros when the employee has no SIN on file.
    std::string box12_sin;
    Cents box14_income_cents;
    Cents box16_cpp_cents;
    Cents box16a_cpp2_cents;
    Cents box18_ei_cents;
    Cents box22_tax_cents;
    // Capped over the whole year, across provinces: with a maximum of $60,000 and $55,000 already
    // counted, a pay of $8,000 adds $5,000 to its province's slip.
    Cents box24_insurable_cents;
    Cents box26_pensionable_cents;
    // Judged on the employee's whole year, before the maximums, so it is the same on each of their
    // slips.
    bool box28_cpp_exempt;
    bool box28_ei_exempt;
    std::int64_t box45_dental;
    Cents employer_cpp_cents;
    Cents employer_cpp2_cents;
    Cents employer_ei_cents;
};
QUORIN_RECORD(T4Slip, employee_id, last_name, first_name, address_line1, address_line2, city, address_province,
              postal_code, box10_province, box12_sin, box14_income_cents, box16_cpp_cents, box16a_cpp2_cents,
              box18_ei_cents, box22_tax_cents, box24_insurable_cents, box26_pensionable_cents, box28_cpp_exempt,
              box28_ei_exempt, box45_dental, employer_cpp_cents, employer_cpp2_cents, employer_ei_cents)

struct T4Summary {
    std::int32_t year;
    std::string employer_name;
    std::optional<std::string> payroll_number;
    Cents line14_income_cents;
    Cents line16_cpp_cents;
    Cents line16a_cpp2_cents;
    Cents line18_ei_cents;
    Cents line19_employer_ei_cents;
    Cents line22_tax_cents;
    Cents line27_employer_cpp_cents;
    Cents line27a_employer_cpp2_cents;
    Cents line80_total_deductions_cents;
    // Remittances recorded for the year's months, plus what was due on pay from before the switch.
    Cents line82_remitted_cents;
    Cents line84_overpayment_cents;
    Cents line86_balance_due_cents;
    // Counts slips, so an employee paid in two provinces counts twice.
    std::int64_t line88_slip_count;
    Date due_date;
};
QUORIN_RECORD(T4Summary, year, employer_name, payroll_number, line14_income_cents, line16_cpp_cents, line16a_cpp2_cents,
              line18_ei_cents, line19_employer_ei_cents, line22_tax_cents, line27_employer_cpp_cents,
              line27a_employer_cpp2_cents, line80_total_deductions_cents, line82_remitted_cents,
              line84_overpayment_cents, line86_balance_due_cents, line88_slip_count, due_date)

struct T4Return {
    T4Summary summary;
    // Employees with no gross pay in the year have none.
    std::vector<T4Slip> slips;
    std::vector<std::string> warnings; ///< To resolve before filing.
};
QUORIN_RECORD(T4Return, summary, slips, warnings)

T4Return t4_return(db::Connection& books, std::int32_t year);

} // namespace quorin::payroll::t4
