#include "payroll/year_to_date.h"

#include "payroll/calc.h"
#include "payroll/openings.h"

namespace quorin::payroll {

namespace {

/// Added up here, because SQLite's GROUP BY takes several times as long.
template <class... Parameters>
std::unordered_map<RowId, StubAmounts> add_up(db::Connection& books, const std::string& select_stubs, int year,
                                              const Parameters&... parameters) {
    std::unordered_map<RowId, StubAmounts> totals;
    for (const auto& [employee_id, amounts] :
         books.rows<std::pair<RowId, StubAmounts>>(select_stubs, year, parameters...)) {
        totals[employee_id] += amounts;
    }
    for (const auto& [employee_id, opening] : openings::openings_of(books, year)) {
        totals[employee_id] += opening.amounts();
    }
    return totals;
}

std::string select_stubs_where(std::string_view condition) {
    return fmt::format(R"(SELECT s.employee_id, {}
        FROM effective_pay_runs r CROSS JOIN pay_stubs s ON s.pay_run_id = r.id
        WHERE r.pay_date LIKE printf('%04d-%%', ?1) AND r.id IS NOT ?2 AND {})",
                       stub_amount_columns("s.{}"), condition);
}

} // namespace

std::unordered_map<RowId, StubAmounts> year_to_date(db::Connection& books, int year, std::optional<RowId> without_run) {
    static const auto select_stubs = select_stubs_where("1");
    return add_up(books, select_stubs, year, without_run);
}

std::unordered_map<RowId, StubAmounts> year_to_date_before(db::Connection& books, RowId run_id, Date pay_date) {
    // Entries are numbered as they are posted. A draft has none yet, so every run of its pay date came first.
    static const auto select_stubs = select_stubs_where(R"((r.pay_date < ?3 OR (r.pay_date = ?3 AND
        r.journal_entry_id < coalesce((SELECT journal_entry_id FROM pay_runs WHERE id = ?2), 9223372036854775807))))");
    return add_up(books, select_stubs, pay_date.year(), run_id, pay_date);
}

Cents pensionable_earnings(db::Connection& books, const Employee& employee, int year, Cents gross) {
    if (employee.cpp_exempt) {
        return {};
    }
    if (calc::cpp_months(employee.birth_date, {year, 1, 1}).count == 12) {
        return gross;
    }
    for (const auto& [pay_date, paid] : books.rows<std::pair<Date, Cents>>(R"(
        SELECT r.pay_date, s.gross_cents FROM effective_pay_runs r CROSS JOIN pay_stubs s ON s.pay_run_id = r.id
        WHERE r.pay_date LIKE printf('%04d-%%', ?1) AND s.employee_id = ?2)",
                                                                           year, employee.id)) {
        if (!calc::cpp_months(employee.birth_date, pay_date).includes_pay_date) {
            gross -= paid;
        }
    }
    return gross;
}

} // namespace quorin::payroll
