/*
 * Lists, fetches and saves employee records. A save goes through clean, then check, and then
 * becomes an insert or an update depending on whether the record carries an id. That order
 * matters, because check expects text that is already trimmed and a social insurance number
 * already stripped to its digits. Reads and writes share one column list, so a new field has to be
 * added there, in the matching list of values and in the record together.
 */
#include "payroll/employees.h"

#include "base/text.h"
#include "db/dates.h"
#include "payroll/pay_frequency.h"

#include <algorithm>

namespace quorin::payroll::employees {
namespace {

// Same names in the same order as the values below: both the insert and the update pair the two
// lists by position. The id is left out because an insert has none yet and an update only matches
// on it.
const std::string columns = R"(
    first_name, last_name, sin, birth_date, hire_date, termination_date, address_line1, address_line2, city,
    address_province, postal_code, email, phone, province, pay_frequency, pay_type, pay_rate_cents, default_hours,
    federal_claim_cents, provincial_claim_cents, vacation_rate_bp, vacation_pay_mode, cpp_exempt, ei_exempt,
    dental_benefits_code, occupation, extra_tax_cents, held_cents, held_note)";
const std::string values = R"(
    :first_name, :last_name, :sin, :birth_date, :hire_date, :termination_date, :address_line1, :address_line2, :city,
    :address_province, :postal_code, :email, :phone, :province, :pay_frequency, :pay_type, :pay_rate_cents,
    :default_hours, :federal_claim_cents, :provincial_claim_cents, :vacation_rate_bp, :vacation_pay_mode, :cpp_exempt,
    :ei_exempt, :dental_benefits_code, :occupation, :extra_tax_cents, :held_cents, :held_note)";
const std::string select_employees = "SELECT id, " + columns + " FROM employees ";

// Doubles every second digit starting from the second on the left. The check is defined from the
// right, and the two agree only for an odd number of digits, such as the nine required by check.
bool passes_luhn_check(std::string_view digits) {
    int sum = 0;
    for (bool doubled = false; const char digit : digits) {
        const int value = (digit - '0') * (doubled ? 2 : 1);
        // Taking 9 from a two-digit product gives the sum of its digits: 8 doubled is 16, and 16 -
        // 9 = 7 = 1 + 6.
        sum += value > 9 ? value - 9 : value;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

// Province, pay frequency, pay type and vacation mode are left as they came, so check has to match
// them exactly.
void clean(Employee& e) {
    for (auto* value : {&e.first_name, &e.last_name, &e.hire_date, &e.held_note}) {
        *value = text::trim(*value);
    }
    for (auto* value : {&e.sin, &e.birth_date, &e.termination_date, &e.address_line1, &e.address_line2, &e.city,
                        &e.address_province, &e.postal_code, &e.email, &e.phone, &e.occupation}) {
        *value = text::trim_optional(*value);
    }
    for (auto* code : {&e.address_province, &e.postal_code}) {
        if (*code) {
            *code = text::to_upper(**code);
        }
    }
    // "123-456 782" becomes "123456782". Anything else that isn't a digit stays in, for check to
    // refuse.
    if (e.sin) {
        e.sin = text::without_white_space(*e.sin);
        std::erase(*e.sin, '-');
    }
    // Without an amount to hold each pay, a leftover note would have nothing to describe.
    if (e.held_cents.is_zero()) {
        e.held_note.clear();
    }
}

// No date passes. The hire date is a plain string, so it arrives here as present even when empty,
// and is put to the test.
void check_date(std::string_view label, const std::optional<std::string>& date) {
    require(!date || db::is_valid_date(*date), "{}: enter a valid date.", label);
}

void check(const Employee& e) {
    require(!e.first_name.empty() && !e.last_name.empty(), "First and last name are required.");
    // The digit test comes first, so the checksum only ever sees nine digits.
    require(!e.sin || (text::is_digits(*e.sin, 9) && passes_luhn_check(*e.sin)),
            "That social insurance number isn't valid. Check for a typo.");
    check_date("Birth date", e.birth_date);
    check_date("Hire date", e.hire_date);
    check_date("Last day", e.termination_date);
    // Compared as text, which puts year-month-day dates in calendar order. Leaving on the day of
    // hire is allowed.
    require(!e.termination_date || *e.termination_date >= e.hire_date, "The last day can't be before the hire date.");
    require(e.province == "NS" || e.province == "NB" || e.province == "PE" || e.province == "NL",
            "Payroll supports employees working in Nova Scotia, New Brunswick, Prince Edward Island, "
            "and Newfoundland and Labrador.");
    require_pay_frequency(e.pay_frequency);
    require(from_text<PayType>(e.pay_type).has_value(), "Choose hourly or salary.");
    require(from_text<VacationPayMode>(e.vacation_pay_mode).has_value(), "Choose how vacation pay is handled.");
    require(!e.pay_rate_cents.is_negative() && e.default_hours >= 0, "Pay rate and hours can't be negative.");
    for (const auto& claim : {e.federal_claim_cents, e.provincial_claim_cents}) {
        require(!claim || !claim->is_negative(), "TD1 claim amounts can't be negative.");
    }
    require(!e.extra_tax_cents.is_negative(), "Extra tax per pay can't be negative.");
    require(!e.held_cents.is_negative(), "The amount to hold back each pay can't be negative.");
    require(e.dental_benefits_code >= 1 && e.dental_benefits_code <= 5,
            "Choose the dental coverage offered (T4 box 45).");
    // In hundredths of a percent: 4% is 400, and 100'00 is 100%. No rate passes, as it stands for
    // the provincial minimum.
    require(!e.vacation_rate_bp || (*e.vacation_rate_bp >= 0 && *e.vacation_rate_bp <= 100'00),
            "Vacation pay rate must be between 0% and 100%.");
}

} // namespace

std::vector<Employee> list_employees(db::Connection& books) {
    auto employees = by_name(books);
    // Stable, so both groups keep the name order they were read in. Having a last day at all moves
    // someone to the second group, even if that day is still to come.
    std::ranges::stable_partition(employees, [](const Employee& employee) { return !employee.termination_date; });
    return employees;
}

std::vector<Employee> by_name(db::Connection& books) {
    return books.all<Employee>(select_employees + "ORDER BY last_name, first_name, id");
}

Employee get_employee(db::Connection& books, RowId id) {
    return required(books.find<Employee>(select_employees + "WHERE id = ?1", id), "Employee not found.");
}

// Takes a copy, so the cleaning doesn't show in the caller's record.
RowId save_employee(db::Connection& books, Employee employee) {
    clean(employee);
    check(employee);
    if (!employee.id) {
        return books.insert(fmt::format("INSERT INTO employees ({}) VALUES ({})", columns, values),
                            db::fields(employee));
    }
    // Overwrites every column, so the record passed in must be complete: a field left empty is
    // saved empty.
    const auto changed = books.execute(fmt::format("UPDATE employees SET ({}) = ({}) WHERE id = :id", columns, values),
                                       db::fields(employee));
    // SQLite counts a matched row even if nothing in it differs, so zero means there is no such
    // id.
    require(changed > 0, "Employee not found.");
    return *employee.id;
}

} // namespace quorin::payroll::employees
