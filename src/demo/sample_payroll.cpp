/*
 * Adds two hourly employees, pays them every two weeks up to the build day and records a
 * remittance for the month before. The employees are saved before the first pay run is created.
 * Each run, and the remittance, then succeeds or is dropped on its own.
 */
#include "demo/samples.h"
#include "payroll/drafts.h"
#include "payroll/employees.h"
#include "payroll/posting.h"
#include "payroll/remittances.h"

namespace quorin::demo {
namespace {

using namespace payroll;

// The hire date has to lie before the first pay period, which starts 92 days before the build day.
// Hours are passed on in hundredths, so 60 becomes 6,000.
void add_employee(const Store& store, std::string first_name, std::string last_name, Cents rate, std::int64_t hours) {
    employees::save_employee(store.books, {
                                              .first_name = std::move(first_name),
                                              .last_name = std::move(last_name),
                                              .hire_date = store.relative_date(-110),
                                              .city = "Halifax",
                                              .address_province = "NS",
                                              .province = "NS",
                                              .pay_frequency = "biweekly",
                                              .pay_type = "hourly",
                                              .pay_rate_cents = rate,
                                              .default_hours = hours * 100,
                                              .vacation_pay_mode = "each_pay",
                                              .dental_benefits_code = 1,
                                              .occupation = "Sales associate",
                                          });
}

/// The program has payroll rates for only some years. The demo does without whatever that rules out.
template <class Work>
void unless_refused(db::Connection& books, Work work) try {
    // This opens inside the transaction that create_demo holds, so Transaction has to nest.
    // Creating and posting a pay run share this commit, so a run whose posting is refused never
    // reaches it.
    db::Transaction transaction{books};
    work();
    transaction.commit();
} catch (const AppError& error) {
    // Only a Message counts as a refusal; an error of another kind is rethrown and ends the build.
    if (error.kind() != AppError::Kind::Message) {
        throw;
    }
}

} // namespace

void add_payroll(const Store& store) {
    auto& books = store.books;
    add_employee(store, "Jamie", "Petrie", 18'50_cents, 60);
    add_employee(store, "Robin", "Oakes", 17'00_cents, 40);

    // Six pay days, from -74 to -4. Each period runs from 18 to 5 days before its pay day, which
    // is 14 days counting both ends: -92 to -79, then -78 to -65, with no gap or overlap.
    for (int pay_day = -74; pay_day < 0; pay_day += 14) {
        const auto date = [&](int days_before) { return store.relative_date(pay_day - days_before); };
        unless_refused(books, [&] {
            runs::post_pay_run(books, runs::create_pay_run(books, {"biweekly", date(18), date(5), date(0)}));
        });
    }

    // Built on 15 March, the demo gets a remittance for February dated 10 March; built on 9 March
    // it gets none, as the tenth would still lie ahead.
    if (const Date tenth{store.today.year(), store.today.month(), 10}; tenth <= store.today) {
        const auto last_month = tenth.plus_months(-1).iso().substr(0, 7);
        unless_refused(books, [&] { runs::record_remittance(books, last_month, tenth.iso()); });
    }
}

} // namespace quorin::demo
