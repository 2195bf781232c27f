// The people on the payroll. An employee is never deleted: one who leaves gets a last day.
#pragma once

#include "db/connection.h"

namespace quorin::payroll {

enum class PayType { hourly, salary };
QUORIN_ENUM(PayType, hourly, salary)

/// Vacation pay is added to every cheque, saved up for later, or replaced by paid time off.
enum class VacationPayMode { each_pay, accrue, time_off };
QUORIN_ENUM(VacationPayMode, each_pay, accrue, time_off)

struct Employee {
    std::optional<RowId> id;
    std::string first_name;
    std::string last_name;
    std::optional<std::string> sin;
    std::optional<std::string> birth_date;
    std::string hire_date;
    std::optional<std::string> termination_date;
    std::optional<std::string> address_line1;
    std::optional<std::string> address_line2;
    std::optional<std::string> city;
    std::optional<std::string> address_province;
    std::optional<std::string> postal_code;
    std::optional<std::string> email;
    std::optional<std::string> phone;
    std::string province; ///< Of employment.
    std::string pay_frequency;
    std::string pay_type;
    Cents pay_rate_cents;       ///< The hourly rate, or the annual salary.
    std::int64_t default_hours; ///< Hundredths of an hour in each pay period.
    std::optional<Cents> federal_claim_cents;
    std::optional<Cents> provincial_claim_cents;
    std::optional<std::int64_t> vacation_rate_bp; ///< Nothing means the provincial minimum.
    std::string vacation_pay_mode;
    bool cpp_exempt;
    bool ei_exempt;
    std::int64_t dental_benefits_code; ///< T4 box 45.
    std::optional<std::string> occupation;
    // What each new stub starts with.
    Cents extra_tax_cents;
    Cents held_cents;
    std::string held_note;

    std::string name() const { return first_name + " " + last_name; }
};
QUORIN_RECORD(Employee, id, first_name, last_name, sin, birth_date, hire_date, termination_date, address_line1,
              address_line2, city, address_province, postal_code, email, phone, province, pay_frequency, pay_type,
              pay_rate_cents, default_hours, federal_claim_cents, provincial_claim_cents, vacation_rate_bp,
              vacation_pay_mode, cpp_exempt, ei_exempt, dental_benefits_code, occupation, extra_tax_cents, held_cents,
              held_note)
QUORIN_DEFAULTED(Employee, extra_tax_cents, held_cents, held_note)

namespace employees {

/// By last name, then first name, with former employees after the rest.
std::vector<Employee> list_employees(db::Connection& books);
/// By last name, then first name.
std::vector<Employee> by_name(db::Connection& books);
Employee get_employee(db::Connection& books, RowId id);

RowId save_employee(db::Connection& books, Employee employee);

} // namespace employees
} // namespace quorin::payroll
