/*
 * Creates draft pay runs and edits their stubs, recalculating the run after each change. New stubs
 * come from create_stubs, which gives each one a line of usual earnings; edits to a stub go
 * through change_stub, which finds the run, requires a draft, makes the edit and recalculates. The
 * public functions check their plain input before opening a transaction, and commit only after the
 * recalculation, so a refusal on the way never reaches the commit.
 */
#include "payroll/drafts.h"

#include "base/text.h"
#include "db/dates.h"
#include "modules/modules.h"
#include "payroll/rates.h"
#include "payroll/recalculation.h"

namespace quorin::payroll::runs {
namespace {

StubLine usual_earnings(const Employee& employee, PayFrequency frequency) {
    // An hourly line has hours and a rate, and its amount is left unset; a salary line has an
    // amount and no rate. The salary is yearly: 60,000.00 over 26 periods gives 2,307.69.
    if (from_text<PayType>(employee.pay_type) == PayType::hourly) {
        return {"regular", "Regular hours", employee.default_hours, employee.pay_rate_cents};
    }
    // A salary doesn't depend on its hours, but a Record of Employment reports them.
    return {.kind = "salary",
            .description = "Salary",
            .hours = employee.default_hours > 0 ? std::optional{employee.default_hours} : std::nullopt,
            .amount_cents =
                employee.pay_rate_cents.scaled(1, pay_frequency_periods(frequency), Rounding::half_away_from_zero)};
}

PayRunDetail create_stubs(db::Connection& books, const PayRun& run, const std::vector<Employee>& employees) {
    std::unordered_set<RowId> new_stubs;
    for (const auto& employee : employees) {
        // The stub keeps the pay type and rate its usual earnings are made from.
        const auto stub_id =
            books.insert("INSERT INTO pay_stubs (pay_run_id, employee_id, extra_tax_requested_cents, "
                         "pay_type, pay_rate_cents) VALUES (?1, ?2, ?3, ?4, ?5)",
                         run.id, employee.id, employee.extra_tax_cents, employee.pay_type, employee.pay_rate_cents);
        insert_stub_lines(books, stub_id, {usual_earnings(employee, run.pay_frequency)});
        new_stubs.insert(stub_id);
    }
    // Only the stubs made here can cause a refusal, so an older stub with a fault doesn't stop an
    // employee from being added.
    const auto answerable = Answerable::only(new_stubs);
    // With held pay enabled, recalc_run is also told which stubs are new. change_stub never passes
    // them, so a later edit isn't taken for a new stub.
    return modules::is_enabled(books, Module::held_pay) ? recalc_run(books, run, answerable, new_stubs)
                                                        : recalc_run(books, run, answerable);
}

/// Refused only for a fault of that stub: any other stub that no longer works out is left for its own edit to mend.
template <class Change>
PayRunDetail change_stub(db::Connection& books, RowId stub_id, Change change) {
    db::Transaction transaction{books};
    const auto run_id = books.find<RowId>("SELECT pay_run_id FROM pay_stubs WHERE id = ?1", stub_id);
    // The run is loaded before the change, because remove_stub deletes the row that leads to it.
    const auto run = ensure_draft(books, required(run_id, "Pay stub not found."));
    change();
    // The whole run is worked out again, not just this stub.
    auto detail = recalc_run(books, run, Answerable::only({stub_id}));
    transaction.commit();
    return detail;
}

void check_line(const StubLine& line) {
    // Vacation is a known kind, but it can't be entered as a line.
    require(from_text<EarningsKind>(line.kind) && !line.is(EarningsKind::vacation), "unknown earnings type.");
    // Missing hours or a missing rate count as zero, and zero is allowed.
    require(line.hours.value_or(0) >= 0 && !line.rate_cents.value_or(Cents{}).is_negative() &&
                !line.amount_cents.is_negative(),
            "amounts can't be negative.");
}

} // namespace

RowId create_pay_run(db::Connection& books, const NewPayRun& run) {
    require_pay_frequency(run.pay_frequency);
    constexpr std::string_view invalid_date = "Enter valid dates for the pay period and pay date.";
    const auto start = db::require_date(run.period_start, invalid_date);
    const auto end = db::require_date(run.period_end, invalid_date);
    const auto pay_date = db::require_date(run.pay_date, invalid_date);
    // Equal dates pass, so a period can be a single day.
    require(start <= end, "The period must start on or before the day it ends.");
    rates_for_date(pay_date);

    db::Transaction transaction{books};
    const auto id = books.insert("INSERT INTO pay_runs (pay_frequency, period_start, period_end, pay_date) "
                                 "VALUES (:pay_frequency, :period_start, :period_end, :pay_date)",
                                 db::fields(run));
    auto employees = employees::by_name(books);
    // Keeps employees of this frequency whose employment touches the period at all. For June 1 to
    // 14, someone hired on the 14th or terminated on the 1st is in; someone hired on the 15th or
    // terminated on May 31 is out.
    std::erase_if(employees, [&](const Employee& employee) {
        return employee.pay_frequency != run.pay_frequency || employee.hire_date > run.period_end ||
               (employee.termination_date && *employee.termination_date < run.period_start);
    });
    create_stubs(books, load_run(books, id), employees);
    transaction.commit();
    return id;
}

PayRunDetail add_employee_to_run(db::Connection& books, RowId run_id, RowId employee_id) {
    db::Transaction transaction{books};
    const auto run = ensure_draft(books, run_id);
    const auto employee = employees::get_employee(books, employee_id);
    // Only the frequency has to match. The hire and termination dates aren't compared with the
    // period, as they are when a run is created.
    require(employee.pay_frequency == to_text(run.pay_frequency), "{} isn't paid {}.", employee.name(),
            run.pay_frequency);
    require(!books.exists("SELECT 1 FROM pay_stubs WHERE pay_run_id = ?1 AND employee_id = ?2", run_id, employee_id),
            "{} is already in this pay run.", employee.name());
    auto detail = create_stubs(books, run, {employee});
    transaction.commit();
    return detail;
}

PayRunDetail remove_stub(db::Connection& books, RowId stub_id) {
    return change_stub(books, stub_id, [&] { books.execute("DELETE FROM pay_stubs WHERE id = ?1", stub_id); });
}

PayRunDetail set_stub_lines(db::Connection& books, RowId stub_id, const std::vector<StubLine>& lines) {
    // Every line is checked before the transaction opens, and lines are numbered from 1 for the
    // refusal.
    for (std::size_t number = 0; const auto& line : lines) {
        on_line(++number, [&] { check_line(line); });
    }
    return change_stub(books, stub_id, [&] {
        // The new lines replace all the old ones, so an empty list leaves the stub with none.
        books.execute("DELETE FROM pay_stub_lines WHERE pay_stub_id = ?1", stub_id);
        insert_stub_lines(books, stub_id, lines);
    });
}

PayRunDetail set_extra_tax(db::Connection& books, RowId stub_id, Cents extra_tax) {
    require(!extra_tax.is_negative(), "Extra tax can't be negative.");
    // Stores what was asked for; the recalculation decides how much is taken.
    return change_stub(books, stub_id, [&] {
        books.execute("UPDATE pay_stubs SET extra_tax_requested_cents = ?1 WHERE id = ?2", extra_tax, stub_id);
    });
}

PayRunDetail set_stub_held(db::Connection& books, RowId stub_id, Cents held, const std::string& note,
                           const std::optional<std::string>& until, Cents returned) {
    require(!held.is_negative() && !returned.is_negative(), "Amounts held or given back can't be negative.");
    const auto date = text::trim_optional(until);
    require(!date || db::is_valid_date(*date), "Enter a valid date to give it back by.");
    return change_stub(books, stub_id, [&] {
        // The note and date belong to the amount held, so they are cleared when it is zero. The
        // amount given back stands by itself: nothing held and 50.00 returned stores an empty
        // note, no date and 50.00.
        books.execute("UPDATE pay_stubs SET held_cents = ?1, held_note = ?2, held_until = ?3, held_returned_cents = ?4 "
                      "WHERE id = ?5",
                      held, held.is_zero() ? "" : text::trim(note), held.is_zero() ? std::nullopt : date, returned,
                      stub_id);
    });
}

} // namespace quorin::payroll::runs
