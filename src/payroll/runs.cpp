/*
 * Lists, loads and deletes pay runs. The reads share one SELECT, in which a run with a voided_at
 * shows as voided whatever its status column holds, so ensure_draft refuses it along with posted
 * ones. Deleting passes that check first.
 */
#include "payroll/runs.h"

namespace quorin::payroll::runs {
namespace {

// Stops before FROM so that a caller can add columns; pay_runs must then be aliased r.
const std::string select_run = "SELECT r.id, r.pay_frequency, r.period_start, r.period_end, r.pay_date, "
                               "CASE WHEN r.voided_at IS NULL THEN r.status ELSE 'voided' END AS status";

} // namespace

// The LEFT JOIN keeps a run without stubs, with a count and totals of 0.
std::vector<PayRunSummary> list_pay_runs(db::Connection& books) {
    return books.all<PayRunSummary>(select_run + R"(,
        COUNT(s.id) AS employee_count, COALESCE(SUM(s.gross_cents), 0) AS gross_cents,
        COALESCE(SUM(s.net_cents), 0) AS net_cents
        FROM pay_runs r LEFT JOIN pay_stubs s ON s.pay_run_id = r.id
        GROUP BY r.id ORDER BY r.pay_date DESC, r.id DESC)");
}

PayRun load_run(db::Connection& books, RowId id) {
    return required(books.find<PayRun>(select_run + " FROM pay_runs r WHERE r.id = ?1", id), "Pay run not found.");
}

PayRun ensure_draft(db::Connection& books, RowId id) {
    const auto run = load_run(books, id);
    require(run.status == ledger::DocumentStatus::draft, "This pay run has been posted and can't be changed.");
    return run;
}

void delete_pay_run(db::Connection& books, RowId id) {
    ensure_draft(books, id);
    books.execute("DELETE FROM pay_runs WHERE id = ?1", id);
}

} // namespace quorin::payroll::runs
