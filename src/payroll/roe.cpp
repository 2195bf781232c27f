/*
 * Stores the choices an employer makes on an ROE and proposes them for a new one. save_roe checks
 * the fields, writes the row and, when the serial number calls for it, has keep_as_submitted
 * record the figures of that moment, all before one commit. list_roes later compares each ROE with
 * that record through needs_amendment. The hours and earnings themselves are worked out elsewhere
 * from posted pay.
 */
#include "payroll/roe.h"

#include "base/text.h"
#include "db/dates.h"
#include "payroll/employees.h"
#include "payroll/roe_worksheet.h"

#include <algorithm>

namespace quorin::payroll::roe {
namespace {

// Both lists must keep the same order, since the INSERT and the UPDATE pair columns with values by
// position.
const std::string columns = "employee_id, reason_code, first_day_worked, last_day_paid, final_period_end, "
                            "expected_recall, contact_name, contact_phone, serial_number";
const std::string values = ":employee_id, :reason_code, :first_day_worked, :last_day_paid, :final_period_end, "
                           ":expected_recall, :contact_name, :contact_phone, :serial_number";
const std::string select_roes = "SELECT id, " + columns + " FROM roes ";

void check(const Roe& roe) {
    constexpr std::string_view reason_codes = "ABDEFGHJKMNPZ";
    // The length is tested as well because find looks for a substring: "AB" and an empty code
    // would both be found in the list.
    require(roe.reason_code.size() == 1 && reason_codes.find(roe.reason_code) != std::string_view::npos,
            "Choose the reason for issuing the ROE.");
    for (const auto& date : {roe.first_day_worked, roe.last_day_paid, roe.final_period_end}) {
        db::require_date(date, "Enter valid dates for the first day worked, last day paid and final pay period.");
    }
    // These are text comparisons. They agree with date order because the loop above has already
    // refused anything that isn't a valid date.
    require(roe.first_day_worked <= roe.last_day_paid, "The last day paid can't be before the first day worked.");
    require(roe.last_day_paid <= roe.final_period_end, "The final pay period must end on or after the last day paid.");
    require(roe.expected_recall == "unknown" || roe.expected_recall == "not_returning" ||
                db::is_valid_date(roe.expected_recall),
            "Enter the expected recall date, or choose unknown or not returning.");
}

} // namespace

std::vector<ListedRoe> list_roes(db::Connection& books, RowId employee_id) {
    std::vector<ListedRoe> listed;
    for (auto& roe :
         books.all<Roe>(select_roes + "WHERE employee_id = ?1 ORDER BY last_day_paid DESC, id DESC", employee_id)) {
        // Worked out before the push_back, which moves the ROE away.
        const bool amendment_needed = needs_amendment(books, roe);
        listed.push_back({std::move(roe), amendment_needed});
    }
    return listed;
}

Roe get_roe(db::Connection& books, RowId id) {
    return required(books.find<Roe>(select_roes + "WHERE id = ?1", id), "ROE not found.");
}

Roe roe_defaults(db::Connection& books, RowId employee_id) {
    const auto employee = employees::get_employee(books, employee_id);
    const auto period_ends = books.all<std::string>(R"(
        SELECT r.period_end FROM pay_stubs s CROSS JOIN effective_pay_runs r ON r.id = s.pay_run_id
        WHERE s.employee_id = ?1 ORDER BY r.period_end)",
                                                    employee_id);
    const auto last_day =
        employee.termination_date.value_or(period_ends.empty() ? employee.hire_date : period_ends.back());
    // The first period end on or after the last day, which needs the ascending order of the query.
    // With periods ending March 15 and March 29, a last day of March 20 gives March 29. Past the
    // last posted period, the last day itself is used.
    const auto final_end = std::ranges::lower_bound(period_ends, last_day);
    return {.employee_id = employee_id,
            .reason_code = "E",
            .first_day_worked = employee.hire_date,
            .last_day_paid = last_day,
            .final_period_end = final_end == period_ends.end() ? last_day : *final_end,
            .expected_recall = "not_returning"};
}

RowId save_roe(db::Connection& books, Roe roe) {
    employees::get_employee(books, roe.employee_id);
    check(roe);
    roe.contact_name = text::trim(roe.contact_name);
    roe.contact_phone = text::trim(roe.contact_phone);
    roe.serial_number = text::trim_optional(roe.serial_number);
    db::Transaction transaction{books};
    // Read before the UPDATE overwrites it, so that the old and new serial numbers can be
    // compared.
    const auto serial_before =
        roe.id ? books.find<std::optional<std::string>>("SELECT serial_number FROM roes WHERE id = ?1", *roe.id)
               : std::nullopt;
    if (roe.id) {
        const auto changed =
            books.execute(fmt::format("UPDATE roes SET ({}) = ({}) WHERE id = :id", columns, values), db::fields(roe));
        require(changed > 0, "ROE not found.");
    } else {
        roe.id = books.insert(fmt::format("INSERT INTO roes ({}) VALUES ({})", columns, values), db::fields(roe));
    }
    // A new serial number is a new submission. Without one the ROE hasn't been submitted.
    if (!roe.serial_number || !serial_before || *serial_before != roe.serial_number) {
        // It reads the ROE back by id, so it has to follow the write above. Saving again under an
        // unchanged serial number skips this, and so leaves the submitted figures in place for
        // later changes to be measured against.
        keep_as_submitted(books, *roe.id);
    }
    transaction.commit();
    return *roe.id;
}

void delete_roe(db::Connection& books, RowId id) {
    // The count of deleted rows isn't looked at, so an id without an ROE is no error here, unlike
    // in save_roe.
    books.execute("DELETE FROM roes WHERE id = ?1", id);
}

} // namespace quorin::payroll::roe
