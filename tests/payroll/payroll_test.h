// The fixture of the payroll tests.
#pragma once

#include "payroll/detail.h"
#include "payroll/drafts.h"
#include "payroll/openings.h"
#include "support/books_test.h"

namespace quorin::test {

using payroll::Employee;
using payroll::openings::OpeningYtd;
using payroll::runs::NewPayRun;
using payroll::runs::PayRunDetail;
using payroll::runs::StubLine;

// The largest amount that Cents can hold; adding anything positive to it would overflow.
inline constexpr Cents most_cents{std::numeric_limits<std::int64_t>::max()};

// Shared helpers that run commands and unpack their results. A test usually adjusts ann, saves
// her, drafts a run, changes its first stub and posts it. Nothing is saved by the fixture itself,
// so changes to ann before the first save are part of the first record.
class PayrollTest : public BooksTest {
protected:
    /// $1,000 every two weeks in Nova Scotia, with no vacation pay: $856.77 net.
    Employee ann{.first_name = "Ann",
                 .last_name = "Lee",
                 .sin = "046454286",
                 .hire_date = "2025-01-06",
                 .address_line1 = "1 Main St",
                 .city = "Truro",
                 .address_province = "NS",
                 .postal_code = "B2N 1A1",
                 .province = "NS",
                 .pay_frequency = "biweekly",
                 .pay_type = "hourly",
                 .pay_rate_cents = 20'00_cents,
                 .default_hours = 50'00,
                 .vacation_pay_mode = "time_off",
                 .dental_benefits_code = 1};

    // Copies ann as she is at the call, including changes a test has made. The id is cleared so
    // that saving adds another employee and doesn't overwrite her.
    Employee like_ann(std::string first_name, std::string last_name) const {
        auto other = ann;
        other.id.reset();
        other.first_name = std::move(first_name);
        other.last_name = std::move(last_name);
        return other;
    }

    // Stores the new id in the employee passed in, so saving it again updates the same record. A
    // braced list can't bind to this reference, so save({...}) picks the opening below.
    RowId save(Employee& employee) { return *(employee.id = call<RowId>("save_employee", {{"employee", employee}})); }
    void save(const OpeningYtd& opening, Cents vacation_owed = {}) {
        call("save_payroll_opening", {{"opening", opening}, {"vacationOwedCents", vacation_owed}});
    }

    /// Of the two weeks that end on the pay date.
    PayRunDetail draft(const std::string& pay_date, const std::string& frequency = "biweekly") {
        // The period includes both ends: for 2026-01-09 it starts on 2025-12-27. The date must be
        // valid, as the parsed result is used unchecked, and the period stays two weeks long
        // whatever the frequency.
        const NewPayRun run{frequency, Date::parse(pay_date)->plus_days(-13).iso(), pay_date, pay_date};
        return call<PayRunDetail>("get_pay_run", {{"id", call<RowId>("create_pay_run", {{"run", run}})}});
    }
    PayRunDetail post_run(const PayRunDetail& run) { return call<PayRunDetail>("post_pay_run", id_of(run)); }
    PayRunDetail pay(const std::string& pay_date) { return post_run(draft(pay_date)); }

    static Arguments id_of(const PayRunDetail& run) { return {{"id", run.run.run.id}}; }
    /// The arguments of a change to the run's first stub.
    static Arguments first_stub(const PayRunDetail& run, Arguments change = {}) {
        // The run must have a stub, or at(0) throws.
        change.insert(change.end(), {{"runId", run.run.run.id}, {"stubId", run.stubs.at(0).id}});
        return change;
    }
    // The lines replace those on the stub, so a payout passed alone removes the regular pay.
    static Arguments with_lines(const PayRunDetail& run, const std::vector<StubLine>& lines) {
        return first_stub(run, {{"lines", lines}});
    }
    // The padded note must come back as "Car", and a blank date as none.
    static Arguments with_held(const PayRunDetail& run, Cents held, Cents returned = {}, std::string until = "") {
        return first_stub(run, {{"heldCents", held}, {"note", " Car "}, {"until", until}, {"returnedCents", returned}});
    }
    PayRunDetail set_lines(const PayRunDetail& run, const std::vector<StubLine>& lines) {
        return call<PayRunDetail>("set_pay_stub_lines", with_lines(run, lines));
    }
    PayRunDetail set_held(const PayRunDetail& run, Cents held, Cents returned = {}) {
        return call<PayRunDetail>("set_pay_stub_held", with_held(run, held, returned));
    }

    // Sets an amount without hours, which matters where hours are reported, as on an ROE.
    static StubLine earning(std::string kind, Cents amount) {
        return {.kind = std::move(kind), .amount_cents = amount};
    }
};

} // namespace quorin::test
