/*
 * Reads a run's stubs back with their lines and employees, and writes a stub's lines. Loading
 * joins three reads in memory by employee id, and the employee list sets the order of the result.
 * Writing settles each line's amount and whether it earns vacation pay, so both are stored as
 * definite values.
 */
#include "payroll/stubs.h"

#include "base/text.h"

#include <unordered_map>

namespace quorin::payroll::runs {
namespace {

// The two vacation kinds earn none even if the line is marked vacationable. For other kinds the
// line's own mark wins, and without one everything but a bonus earns.
bool earns_vacation_pay(const StubLine& line) {
    if (line.is(EarningsKind::vacation) || line.is(EarningsKind::vacation_payout)) {
        return false;
    }
    return line.vacationable.value_or(!line.is(EarningsKind::bonus));
}

} // namespace

std::vector<Stub> load_stubs(db::Connection& books, RowId run_id) {
    static const auto select_stubs = "SELECT employee_id, id, extra_tax_requested_cents, held_note, held_until, " +
                                     stub_amount_columns("{}") + ", " + record_columns<StubBasis>("{}") +
                                     " FROM pay_stubs WHERE pay_run_id = ?1";

    std::unordered_map<RowId, Stub> by_employee;
    for (auto [employee_id, stub] : books.rows<std::pair<RowId, Stub>>(select_stubs, run_id)) {
        by_employee.emplace(employee_id, std::move(stub));
    }
    // The comparison sorts as 0 or 1, which puts the vacation line last; the rest, payouts
    // included, stay in id order.
    for (auto [employee_id, line] : books.rows<std::pair<RowId, StubLine>>(R"(
        SELECT s.employee_id, l.kind, l.description, l.hours, l.rate_cents, l.amount_cents, l.vacationable
        FROM pay_stubs s CROSS JOIN pay_stub_lines l ON l.pay_stub_id = s.id
        WHERE s.pay_run_id = ?1 ORDER BY l.kind = 'vacation', l.id)",
                                                                           run_id)) {
        by_employee.at(employee_id).lines.push_back(std::move(line));
    }

    std::vector<Stub> stubs;
    for (auto& employee : employees::by_name(books)) {
        if (const auto found = by_employee.find(*employee.id); found != by_employee.end()) {
            stubs.emplace_back(std::move(found->second)).employee = std::move(employee);
        }
    }
    // Moving a stub out leaves its entry in the map, so the sizes differ when a stub's employee
    // isn't in the list.
    require(stubs.size() == by_employee.size(), "Employee not found.");
    return stubs;
}

void insert_stub_lines(db::Connection& books, RowId stub_id, const std::vector<StubLine>& lines) {
    for (const auto& line : lines) {
        // Hours of 750 at a rate of 2000 are 7.5 × $20.00 = $150.00, whatever amount was entered.
        // Without both, the entered amount stands.
        const auto amount =
            line.hours && line.rate_cents ? money::line_amount(*line.hours, *line.rate_cents) : line.amount_cents;
        books.execute(R"(
            INSERT INTO pay_stub_lines (pay_stub_id, kind, description, hours, rate_cents, amount_cents, vacationable)
            VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7))",
                      stub_id, line.kind, text::trim(line.description), line.hours, line.rate_cents, amount,
                      earns_vacation_pay(line));
    }
}

} // namespace quorin::payroll::runs
