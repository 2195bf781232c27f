/*
 * Works out the rate at which an employee earns vacation pay, and what they are owed. Balances are
 * summed afresh on each call, from the opening amounts and from what each stub in an effective run
 * accrued less what it paid out. The queries that look around a run bind the year, the run and its
 * pay date in that order, and share came_before to tell which side of it a pay falls on.
 */
#include "payroll/vacation.h"

#include "db/dates.h"
#include "payroll/pay_order.h"

namespace quorin::payroll {
namespace {

std::unordered_map<RowId, VacationOwedAround> owed_around(db::Connection& books, std::optional<RowId> run_id,
                                                          std::optional<Date> pay_date) {
    // UNION ALL matters: a plain UNION would merge two equal changes of one employee and lose one.
    // Openings count as before any run.
    static const auto select_changes = "SELECT employee_id, owed_cents, TRUE FROM payroll_opening_vacation UNION ALL "
                                       "SELECT s.employee_id, s.vacation_accrued_cents - s.vacation_payout_cents, " +
                                       came_before("r.pay_date", "r.journal_entry_id") + R"(
        FROM effective_pay_runs r CROSS JOIN pay_stubs s ON s.pay_run_id = r.id
        WHERE CAST(substr(r.pay_date, 1, 4) AS INTEGER) IS NOT ?1
          AND s.vacation_accrued_cents <> s.vacation_payout_cents)";

    // Without a pay date this is null, and IS NOT null holds for every year, so no stub is left
    // out for its year. With one, stubs paid in that same year are skipped.
    const auto year = pay_date ? std::optional{pay_date->year()} : std::nullopt;
    std::unordered_map<RowId, VacationOwedAround> owed;
    for (const auto& [employee_id, change, is_before] :
         books.rows<std::tuple<RowId, Cents, bool>>(select_changes, year, run_id, pay_date)) {
        owed[employee_id].other_years += change;
        if (is_before) {
            owed[employee_id].before_run += change;
        }
    }
    return owed;
}

} // namespace

// The employee's own rate wins, and the hire date is then not read. Otherwise completed years
// decide: hired 2020-06-15 and paid 2025-06-14 gives 4 years, a day later 5. If the province's
// high rate starts after 5, the first pay gets the low rate and the second the high one.
std::int64_t vacation_rate_bp(const Employee& employee, const ProvincePeriod& province, Date pay_date) {
    if (employee.vacation_rate_bp) {
        return *employee.vacation_rate_bp;
    }
    const auto hired = db::require_date(employee.hire_date);
    const bool before_anniversary = std::pair{pay_date.month(), pay_date.day()} < std::pair{hired.month(), hired.day()};
    const int years = pay_date.year() - hired.year() - (before_anniversary ? 1 : 0);
    return years < province.vacation_high_after_years ? province.vacation_low_bp : province.vacation_high_bp;
}

// Takes hundredths of a percent and drops trailing zeros: 400 gives 4%, 450 gives 4.5%, and 405
// gives 4.05%, where the padding keeps the zero.
std::string format_vacation_rate(std::int64_t rate_bp) {
    const auto whole = rate_bp / 100;
    const auto hundredths = rate_bp % 100;
    if (hundredths == 0) {
        return fmt::format("{}%", whole);
    }
    return hundredths % 10 == 0 ? fmt::format("{}.{}%", whole, hundredths / 10)
                                : fmt::format("{}.{:02}%", whole, hundredths);
}

std::unordered_map<RowId, Cents> vacation_owed(db::Connection& books) {
    std::unordered_map<RowId, Cents> owed;
    for (const auto& [employee_id, around] : owed_around(books, std::nullopt, std::nullopt)) {
        // No year was given to leave out, so this is the whole balance.
        owed[employee_id] = around.other_years;
    }
    return owed;
}

std::unordered_map<RowId, VacationOwedAround> vacation_owed_around(db::Connection& books, RowId run_id, Date pay_date) {
    return owed_around(books, run_id, pay_date);
}

// Keeps the changes apart and in pay order, rather than summed, so that a caller can follow the
// balance from pay to pay. The run itself is left out by its id.
std::unordered_map<RowId, std::vector<Cents>> vacation_changes_after(db::Connection& books, RowId run_id,
                                                                     Date pay_date) {
    static const auto select_changes =
        "SELECT s.employee_id, s.vacation_accrued_cents - s.vacation_payout_cents " + std::string{R"(
        FROM effective_pay_runs r CROSS JOIN pay_stubs s ON s.pay_run_id = r.id
        WHERE s.vacation_accrued_cents <> s.vacation_payout_cents AND r.id IS NOT ?2 AND NOT )"} +
        came_before("r.pay_date", "r.journal_entry_id") + " ORDER BY r.pay_date, r.journal_entry_id";

    std::unordered_map<RowId, std::vector<Cents>> changes;
    // The nullopt fills ?1, the year in owed_around, so that the run and pay date stay at ?2 and
    // ?3.
    for (const auto& [employee_id, change] :
         books.rows<std::pair<RowId, Cents>>(select_changes, std::nullopt, run_id, pay_date)) {
        changes[employee_id].push_back(change);
    }
    return changes;
}

} // namespace quorin::payroll
