/*
 * Adds up each employee's stubs for the pay date's year in one query, then puts the openings on
 * top, so both totals start from the same opening.
 */
#include "payroll/year_to_date.h"

#include "payroll/openings.h"
#include "payroll/pay_order.h"

namespace quorin::payroll {

std::unordered_map<RowId, YearToDateAround> year_to_date_around(db::Connection& books, RowId run_id, Date pay_date) {
    // For 2025 the pattern is '2025-%', so dates must be text with the year first. IS NOT keeps
    // every run when ?2 is null, where != would drop them all.
    static const auto select_stubs = "SELECT s.employee_id, " + came_before("r.pay_date", "r.journal_entry_id") +
                                     ", s.pensionable_cents, " + stub_amount_columns("s.{}") + R"(
        FROM effective_pay_runs r CROSS JOIN pay_stubs s ON s.pay_run_id = r.id
        WHERE r.pay_date LIKE printf('%04d-%%', ?1) AND r.id IS NOT ?2)";

    std::unordered_map<RowId, YearToDateAround> totals;
    for (const auto& [employee_id, is_before, pensionable, amounts] :
         books.rows<std::tuple<RowId, bool, Cents, StubAmounts>>(select_stubs, pay_date.year(), run_id, pay_date)) {
        auto& total = totals[employee_id];
        total.other_runs += amounts;
        total.pensionable_cents += pensionable;
        if (is_before) {
            total.before_run += amounts;
        }
    }
    for (const auto& [employee_id, opening] : openings::openings_of(books, pay_date.year())) {
        // Creates the entry of an employee who has an opening but no stubs yet.
        totals[employee_id].other_runs += opening.amounts();
        totals[employee_id].before_run += opening.amounts();
        totals[employee_id].opening = opening;
    }
    return totals;
}

} // namespace quorin::payroll
