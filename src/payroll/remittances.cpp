/*
 * Adds up the CPP, EI and income tax to remit for a month from its pay stubs, and records the
 * payment of a month's total. remittance_months works the months of a year out afresh from the
 * books on each call. record_remittance calls it to learn what is owed, posts that amount to the
 * ledger and stores a row in payroll_remittances. The next remittance_months reads that row back
 * as the month's paid date, and a month with a paid date is refused a second payment.
 */
#include "payroll/remittances.h"

#include "base/business_days.h"
#include "base/text.h"
#include "companies/details.h"
#include "db/dates.h"
#include "ledger/accounts.h"
#include "ledger/posting.h"
#include "payroll/amounts.h"

#include <algorithm>

namespace quorin::payroll::runs {
namespace {

/// A regular remitter pays by the 15th of the next month, or the business day after it.
Date remittance_due_date(Date pay_date, std::optional<Province> province) {
    // Counting from the month's last day lands on the 15th whatever the month's length: a pay date
    // of January 10 gives January 31, and 15 days on is February 15.
    return next_business_day(pay_date.last_of_month().plus_days(15), province);
}

} // namespace

std::vector<RemittanceMonth> remittance_months(db::Connection& books, std::int32_t year) {
    // Runs paid on the same date come back as one row, whose third column counts the stubs with a
    // gross above zero, as a true comparison adds 1 to the sum.
    static const auto select_pay_days =
        "SELECT r.pay_date, p.paid_date, SUM(s.gross_cents > 0), " + stub_amount_columns("SUM(s.{0}) AS {0}") + R"(
        FROM effective_pay_runs r
        CROSS JOIN pay_stubs s ON s.pay_run_id = r.id
        LEFT JOIN payroll_remittances p ON p.month = substr(r.pay_date, 1, 7)
        WHERE r.pay_date LIKE printf('%04d-%%', ?1) GROUP BY r.pay_date ORDER BY r.pay_date)";

    const auto province = companies::province(books);
    std::vector<RemittanceMonth> months;
    for (const auto& [pay_date, paid_date, employees_paid, pay] :
         books.rows<std::tuple<Date, std::optional<Date>, std::int64_t, StubAmounts>>(select_pay_days, year)) {
        // The rows come in order of pay date, so those of one month are adjacent and comparing
        // with the last month added is enough. Without the ORDER BY a month could be listed twice.
        if (const auto name = pay_date.iso().substr(0, 7); months.empty() || months.back().month != name) {
            months.push_back(
                {.month = name, .due_date = remittance_due_date(pay_date, province), .paid_date = paid_date});
        }
        auto& month = months.back();
        month.gross_cents += pay.gross_cents;
        // Assigned, not added, so the month's last pay date wins: 10 employees paid on the 8th and
        // 12 on the 22nd leave 12.
        month.employees_last_period = employees_paid;
        month.cpp_cents += pay.cpp_to_remit();
        month.ei_cents += pay.ei_to_remit();
        month.tax_cents += pay.income_tax();
        month.total_cents += pay.total_to_remit();
    }
    return months;
}

RowId record_remittance(db::Connection& books, const std::string& month, const std::string& paid_date) {
    const auto year = month.substr(0, 4);
    require(text::is_digits(year, 4), "Invalid month.");
    const auto paid = db::require_date(paid_date, "Enter the date you paid.");

    // Opened before the month is read, so that the amount owed, the checks and both writes belong
    // to one transaction.
    db::Transaction transaction{books};
    const auto months = remittance_months(books, std::stoi(year));
    const auto owed = std::ranges::find(months, month, &RemittanceMonth::month);
    require(owed != months.end(), "There's no posted payroll for that month.");
    require(!owed->paid_date, "That month's remittance has already been recorded.");
    // Such a month is never due. It stays open, so that pay posted into it later can still be remitted.
    require(owed->total_cents.is_positive(), "There's nothing to remit for {}.", month);
    // Once it is recorded no more pay can be posted in the month, so pay still to come would have to move to the next.
    const auto last_day = db::require_date(month + "-01").last_of_month();
    require(paid >= last_day,
            "Pay can still be posted in {} until the month is over, so its remittance can't be recorded before then. "
            "Enter a date you paid on or after {}.",
            month, last_day);
    const auto draft_paid = books.find<Date>(
        "SELECT pay_date FROM pay_runs WHERE status = 'draft' AND substr(pay_date, 1, 7) = ?1 ORDER BY pay_date LIMIT 1",
        month);
    // The message's arguments are evaluated even when there is no draft, so value_or supplies a
    // date that is then not shown.
    require(!draft_paid,
            "A draft pay run paid {} is still to be posted in {}. Post or delete it before recording the month's "
            "remittance.",
            draft_paid.value_or(last_day), month);

    using namespace ledger::account_number;
    // The three debits clear what the month's pay left in the payable accounts. They have to add
    // up to total_cents, the single credit, for the entry to balance.
    ledger::NewJournalEntry entry{paid_date, fmt::format("Payroll remittance for {}", month)};
    entry.debit(ledger::account_id_by_number(books, cpp_payable), owed->cpp_cents, "CPP");
    entry.debit(ledger::account_id_by_number(books, ei_payable), owed->ei_cents, "EI");
    entry.debit(ledger::account_id_by_number(books, income_tax_payable), owed->tax_cents, "Income tax");
    entry.credit(ledger::account_id_by_number(books, chequing), owed->total_cents, "Payment to Receiver General");
    const auto entry_id = ledger::post_entry(books, entry, ledger::Source::payroll_remittance);

    books.execute(
        "INSERT INTO payroll_remittances (month, paid_date, amount_cents, journal_entry_id) VALUES (?1, ?2, ?3, ?4)",
        month, paid_date, owed->total_cents, entry_id);
    transaction.commit();
    return entry_id;
}

} // namespace quorin::payroll::runs
