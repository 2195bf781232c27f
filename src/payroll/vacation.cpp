#include "payroll/vacation.h"

#include "db/dates.h"

namespace quorin::payroll {

std::int64_t vacation_rate_bp(const Employee& employee, const ProvincePeriod& province, Date pay_date) {
    if (employee.vacation_rate_bp) {
        return *employee.vacation_rate_bp;
    }
    const auto hired = db::require_date(employee.hire_date);
    const bool before_anniversary = std::pair{pay_date.month(), pay_date.day()} < std::pair{hired.month(), hired.day()};
    const int years = pay_date.year() - hired.year() - (before_anniversary ? 1 : 0);
    return years < province.vacation_high_after_years ? province.vacation_low_bp : province.vacation_high_bp;
}

std::string format_vacation_rate(std::int64_t rate_bp) {
    const auto whole = rate_bp / 100;
    const auto hundredths = rate_bp % 100;
    if (hundredths == 0) {
        return fmt::format("{}%", whole);
    }
    return hundredths % 10 == 0 ? fmt::format("{}.{}%", whole, hundredths / 10)
                                : fmt::format("{}.{:02}%", whole, hundredths);
}

std::unordered_map<RowId, Cents> vacation_owed(db::Connection& books, std::optional<int> without_year) {
    std::unordered_map<RowId, Cents> owed;
    for (const auto& [employee_id, change] : books.rows<std::pair<RowId, Cents>>(R"(
        SELECT employee_id, owed_cents FROM payroll_opening_vacation
        UNION ALL
        SELECT s.employee_id, s.vacation_accrued_cents - s.vacation_payout_cents
        FROM effective_pay_runs r CROSS JOIN pay_stubs s ON s.pay_run_id = r.id
        WHERE CAST(substr(r.pay_date, 1, 4) AS INTEGER) IS NOT ?1
          AND s.vacation_accrued_cents <> s.vacation_payout_cents)",
                                                                                 without_year)) {
        owed[employee_id] += change;
    }
    return owed;
}

} // namespace quorin::payroll
