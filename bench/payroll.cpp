/*
 * Times creating, editing and posting a weekly pay run, once in books with no earlier run and once
 * after 51 posted ones, and sets the later against the earlier. Each week number has one app,
 * shared by all three operations and put back to its starting state before each use. The code
 * counts on a run's id being equal to its week number.
 */
#include "harness.h"
#include "payroll/drafts.h"
#include "payroll/posting.h"

namespace quorin::bench {
namespace {

using namespace payroll;

// Week 1 runs from 2025-12-27 to 2026-01-02 and week 52 ends on 2026-12-25, so all 52 end in the
// same calendar year.
runs::NewPayRun week(int number) {
    const auto end = Date{2026, 1, 2}.plus_days(7 * (number - 1));
    return {"weekly", end.plus_days(-6).iso(), end.iso(), end.iso()};
}

/// A hundred employees, of whom half save up their vacation pay and a tenth have pay held.
void hire_staff(db::Connection& books) {
    constexpr std::array provinces{"NS", "NB", "PE", "NL"};
    // Pay rises by 30 cents a head, from 18.00 to 47.70. Those with held pay have even numbers, so
    // none of them is among the half that accrue vacation pay.
    for (std::size_t n = 0; n < 100; ++n) {
        employees::save_employee(books, {.first_name = "Employee",
                                         .last_name = std::to_string(n),
                                         .hire_date = "2020-01-06",
                                         .province = provinces.at(n % provinces.size()),
                                         .pay_frequency = "weekly",
                                         .pay_type = "hourly",
                                         .pay_rate_cents = Cents{static_cast<std::int64_t>(18'00 + 30 * n)},
                                         .default_hours = 37'50,
                                         .vacation_pay_mode = n % 2 == 0 ? "each_pay" : "accrue",
                                         .dental_benefits_code = 1,
                                         .held_cents = n % 10 == 0 ? 20'00_cents : Cents{}});
    }
}

/// Books in which the weeks before this one are posted, and nothing else is. Each call puts them back so.
template <int Week>
test::App& books_before() {
    static test::App app;
    // Runs once for each Week, as the statics belong to the template's instance. Later calls skip
    // the hiring and the posted weeks, and pay just for the delete below.
    [[maybe_unused]] static const bool built = [] {
        app.open_new_company();
        app.state.with_books([](db::Connection& books) {
            hire_staff(books);
            for (int number = 1; number < Week; ++number) {
                runs::post_pay_run(books, runs::create_pay_run(books, week(number)));
            }
        });
        return true;
    }();
    // Removes whatever an earlier Work left. The next run created must get the id Week again,
    // because edit and post name it by that id.
    app.state.with_books([](db::Connection& books) { books.execute("DELETE FROM pay_runs WHERE id >= ?1", Week); });
    return app;
}

template <int Week>
test::App& books_with_draft() {
    // Going through books_before first drops the previous draft, so drafts do not pile up between
    // calls.
    auto& app = books_before<Week>();
    app.call("create_pay_run", {{"run", week(Week)}});
    return app;
}

template <int Week>
Work create() {
    return command(books_before<Week>(), "create_pay_run", {{"run", week(Week)}});
}

template <int Week>
Work edit() {
    const std::vector<runs::StubLine> lines{{"regular", "Regular hours", 40'00, 21'00_cents}};
    // Each run has a stub for each of the hundred employees, so week 1 holds stubs 1 to 100 and
    // week 52 holds 5101 to 5200. This picks the last stub of the run.
    return command(books_with_draft<Week>(), "set_pay_stub_lines",
                   {{"runId", Week}, {"stubId", 100 * Week}, {"lines", lines}});
}

template <int Week>
Work post() {
    return command(books_with_draft<Week>(), "post_pay_run", {{"id", Week}});
}

constexpr int repeats = 180;
const Timing create_first{"payroll/create the first run", repeats, create<1>};
const Timing create_last{"payroll/create the 52nd run", repeats, create<52>};
const Ratio create_row{create_last.name, create_first.name, 3};

const Timing edit_first{"payroll/edit the first run", repeats, edit<1>};
const Timing edit_last{"payroll/edit the 52nd run", repeats, edit<52>};
const Ratio edit_row{edit_last.name, edit_first.name, 3};

const Timing post_first{"payroll/post the first run", repeats, post<1>};
const Timing post_last{"payroll/post the 52nd run", repeats, post<52>};
const Ratio post_row{post_last.name, post_first.name, 3};

} // namespace
} // namespace quorin::bench
