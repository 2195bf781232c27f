/*
 * Keeps what each employee was paid and had deducted earlier in the year, before payroll was run
 * here, and the vacation pay owed to them at that time. A save replaces the year's opening and the
 * vacation figure in one transaction, and is refused where posted pay runs already rest on the old
 * amounts. The amounts, pensionable and insurable functions turn a stored opening into stub-like
 * figures, filling in what wasn't entered from the employee's record.
 */
#include "payroll/openings.h"

#include "db/dates.h"
#include "payroll/calc.h"
#include "payroll/employees.h"
#include "payroll/rates.h"

#include <algorithm>
#include <unordered_set>

namespace quorin::payroll::openings {
namespace {

/// Their stubs were worked out from the opening as it stood, so it can't change.
std::unordered_set<RowId> employees_with_posted_pay(db::Connection& books, int year) {
    // The year is that of the pay date, not of the period worked: for 2024 the pattern becomes
    // '2024-%'. In SQLite, CROSS JOIN also fixes the order of the loops, so the runs are read
    // first and then their stubs.
    const auto ids = books.all<RowId>(R"(
        SELECT DISTINCT s.employee_id FROM effective_pay_runs r CROSS JOIN pay_stubs s ON s.pay_run_id = r.id
        WHERE r.pay_date LIKE printf('%04d-%%', ?1))",
                                      year);
    return {ids.begin(), ids.end()};
}

// An amount equal to the maximum passes. A year without rates has nothing to compare with, so its
// amounts aren't limited.
void check_maximums(const OpeningYtd& opening, const std::string& name) {
    const auto check = [&](std::string_view label, Cents amount, Decimal maximum) {
        require(amount <= maximum.to_cents(), "{}'s {} is more than the {} maximum of {}.", name, label, opening.year,
                money::format_dollars(maximum.to_cents()));
    };
    if (const auto* rates = find_rates(opening.year)) {
        check("CPP", opening.cpp_cents, rates->cpp_max);
        check("CPP2", opening.cpp2_cents, rates->cpp2_max);
        check("EI", opening.ei_cents, rates->ei_max);
    }
}

// Must run inside the caller's transaction: the old row is deleted before the last checks, and a
// refusal there has to bring it back.
void save_opening(db::Connection& books, const OpeningYtd& opening, const Employee& employee) {
    const auto name = employee.name();
    require(!employees_with_posted_pay(books, opening.year).contains(opening.employee_id),
            "{} already has pay runs posted in {}, worked out from the amounts as they were. "
            "Void those runs to change these.",
            name, opening.year);
    // The month of this date later divides the gross pay in pensionable, so it has to be a real
    // date, and in the opening's own year.
    const auto through = Date::parse(opening.through_date);
    require(through && through->year() == opening.year, "Enter the last pay date the amounts cover, in {}.",
            opening.year);
    const std::array amounts{opening.gross_cents, opening.cpp_cents,         opening.cpp2_cents,
                             opening.ei_cents,    opening.federal_tax_cents, opening.provincial_tax_cents};
    // Pensionable and insurable earnings may be left out, and then count as zero here.
    require(std::ranges::none_of(amounts, &Cents::is_negative) &&
                !opening.pensionable_cents.value_or(Cents{}).is_negative() &&
                !opening.insurable_cents.value_or(Cents{}).is_negative(),
            "Amounts can't be negative.");

    books.execute("DELETE FROM payroll_openings WHERE employee_id = :employee_id AND year = :year",
                  db::fields(opening));
    // Saving all zeros is how an opening is removed: the old row is gone by now and no new one is
    // written, even if pensionable or insurable earnings were entered.
    if (std::ranges::all_of(amounts, &Cents::is_zero)) {
        return;
    }
    check_maximums(opening, name);
    // Net pay is the gross less the deductions, so it goes below zero just when they exceed it.
    require(!opening.amounts().net_cents.is_negative(), "{}'s deductions add up to more than their gross pay.", name);
    require(opening.pensionable_cents.value_or(Cents{}) <= opening.gross_cents &&
                opening.insurable_cents.value_or(Cents{}) <= opening.gross_cents,
            "{}'s pensionable and insurable earnings can't be more than their gross pay.", name);
    books.execute(R"(
        INSERT INTO payroll_openings (employee_id, year, through_date, gross_cents, cpp_cents, cpp2_cents, ei_cents,
                                      federal_tax_cents, provincial_tax_cents, pensionable_cents, insurable_cents)
        VALUES (:employee_id, :year, :through_date, :gross_cents, :cpp_cents, :cpp2_cents, :ei_cents,
                :federal_tax_cents, :provincial_tax_cents, :pensionable_cents, :insurable_cents))",
                  db::fields(opening));
}

/// Pay runs may have paid out of what was owed at the switch. Counted in the order the stubs show it, the employee
/// must never have been paid more than was owed.
void check_not_paid_out(db::Connection& books, RowId employee_id, const std::string& name, Cents owed) {
    const auto owed_before =
        books.find<Cents>("SELECT owed_cents FROM payroll_opening_vacation WHERE employee_id = ?1", employee_id);
    // Only a lower figure can leave a past payout uncovered. Someone with no row had nothing owed,
    // so a first figure passes here.
    if (owed >= owed_before.value_or(Cents{})) {
        return;
    }
    // Replays the posted runs from the proposed figure, adding what each accrued and taking off
    // what it paid out. Any dip below zero means more was paid out than would have been owed.
    auto balance = owed;
    Cents least;
    std::optional<Date> paid_out_on;
    for (const auto& [pay_date, change] : books.rows<std::pair<Date, Cents>>(R"(
        SELECT r.pay_date, s.vacation_accrued_cents - s.vacation_payout_cents
        FROM effective_pay_runs r CROSS JOIN pay_stubs s ON s.pay_run_id = r.id
        WHERE s.employee_id = ?1 AND s.vacation_accrued_cents <> s.vacation_payout_cents
        ORDER BY r.pay_date, r.journal_entry_id)",
                                                                             employee_id)) {
        balance += change;
        if (balance.is_negative()) {
            // The first dip gives the date to report, while the amount below goes on growing over
            // later dips.
            paid_out_on = paid_out_on.value_or(pay_date);
            // The figure that would bring this dip back to exactly zero. With 300 proposed, 50
            // accrued and then 500 paid out, the balance reaches -150, so at least 300 + 150 = 450
            // was needed: 450 + 50 - 500 = 0.
            least = std::max(least, owed - balance);
        }
    }
    // The message's arguments are evaluated even when the check passes, so the date needs a
    // fallback.
    require(!paid_out_on,
            "Vacation pay owed to {} at the switch was paid out on the pay run paid {}, so it can't be less than {}. "
            "Void that pay run first.",
            name, paid_out_on.value_or(Date{}), money::format_dollars(least));
}

// Zero is stored as no row at all, which the readers here take as nothing owed.
void save_vacation_owed(db::Connection& books, RowId employee_id, const std::string& name, Cents owed) {
    require(!owed.is_negative(), "Vacation pay owed can't be negative.");
    check_not_paid_out(books, employee_id, name, owed);
    books.execute("DELETE FROM payroll_opening_vacation WHERE employee_id = ?1", employee_id);
    if (owed.is_positive()) {
        books.execute("INSERT INTO payroll_opening_vacation (employee_id, owed_cents) VALUES (?1, ?2)", employee_id,
                      owed);
    }
}

} // namespace

StubAmounts OpeningYtd::amounts() const {
    StubAmounts amounts{.gross_cents = gross_cents,
                        .cpp_cents = cpp_cents,
                        .cpp2_cents = cpp2_cents,
                        .ei_cents = ei_cents,
                        .federal_tax_cents = federal_tax_cents,
                        .provincial_tax_cents = provincial_tax_cents,
                        .employer_cpp_cents = cpp_cents,
                        .employer_cpp2_cents = cpp2_cents,
                        .employer_ei_cents = ei_cents.scaled(14, 10, Rounding::half_away_from_zero)};
    // Set last, because the deductions are added up from the fields filled in above.
    amounts.net_cents = gross_cents - amounts.statutory_deductions();
    return amounts;
}

// Asks about the first day of each month, so a month is due as a whole or not at all. The list is
// in month order, and empty if no month is due.
std::vector<int> cpp_due_months(const Employee& employee, int year) {
    std::vector<int> due;
    for (int month = 1; month <= 12; ++month) {
        if (calc::cpp_months(employee.birth_date, Date{year, month, 1}).includes_pay_date) {
            due.push_back(month);
        }
    }
    return due;
}

// An entered figure wins, then the exemption, and only then is it estimated from the gross pay.
Cents pensionable(const OpeningYtd& opening, const Employee& employee) {
    if (opening.pensionable_cents) {
        return *opening.pensionable_cents;
    }
    // The exemption alone isn't enough: someone exempt now who paid CPP earlier in the year did
    // have pensionable earnings.
    if (employee.cpp_exempt && opening.cpp_cents.is_zero()) {
        return {};
    }
    const auto through = db::require_date(opening.through_date);
    // Months after the last pay date covered are left out, since the gross pay doesn't reach them.
    const auto due = std::ranges::count_if(cpp_due_months(employee, through.year()),
                                           [&](int month) { return month <= through.month(); });
    // Spreads the gross evenly over the months covered. With 12,000 through June and CPP due only
    // from April, 3 of 6 months make 6,000 pensionable. The month is at least 1, so this never
    // divides by zero.
    return opening.gross_cents.scaled(due, through.month(), Rounding::half_away_from_zero);
}

// All of the gross pay unless a figure was entered, or the employee is exempt and paid no EI.
Cents insurable(const OpeningYtd& opening, const Employee& employee) {
    return opening.insurable_cents.value_or(employee.ei_exempt && opening.ei_cents.is_zero() ? Cents{}
                                                                                             : opening.gross_cents);
}

// Each save deletes the employee's row for the year before inserting, so there is one opening per
// employee to key by.
std::unordered_map<RowId, OpeningYtd> openings_of(db::Connection& books, int year) {
    std::unordered_map<RowId, OpeningYtd> openings;
    for (const auto& opening : books.rows<OpeningYtd>("SELECT * FROM payroll_openings WHERE year = ?1", year)) {
        openings.emplace(opening.employee_id, opening);
    }
    return openings;
}

std::vector<PayrollOpeningRow> list_openings(db::Connection& books, std::int32_t year) {
    const auto openings = openings_of(books, year);
    const auto locked = employees_with_posted_pay(books, year);
    // Not tied to a year: the same vacation figure shows whichever year is listed.
    const auto owed_rows =
        books.all<std::pair<RowId, Cents>>("SELECT employee_id, owed_cents FROM payroll_opening_vacation");
    std::unordered_map<RowId, Cents> owed{owed_rows.begin(), owed_rows.end()};

    std::vector<PayrollOpeningRow> rows;
    for (const auto& employee : employees::list_employees(books)) {
        const auto id = *employee.id;
        const auto opening = openings.contains(id) ? std::optional{openings.at(id)} : std::nullopt;
        // Every employee gets a row, former ones included. Without an opening it is empty, and
        // owed[id] gives zero where nothing is stored.
        rows.push_back({id, employee.name(), opening, owed[id], locked.contains(id), cpp_due_months(employee, year),
                        employee.cpp_exempt, employee.ei_exempt});
    }
    return rows;
}

// Posted pay in the opening's year refuses the whole save, the vacation figure included, because
// save_opening runs first. The replay in check_not_paid_out therefore matters for runs paid in
// other years.
void save_payroll_opening(db::Connection& books, const OpeningYtd& opening, Cents vacation_owed) {
    db::Transaction transaction{books};
    const auto employee = employees::get_employee(books, opening.employee_id);
    const auto name = employee.name();
    save_opening(books, opening, employee);
    save_vacation_owed(books, opening.employee_id, name, vacation_owed);
    transaction.commit();
}

} // namespace quorin::payroll::openings
