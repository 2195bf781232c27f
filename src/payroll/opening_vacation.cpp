/*
 * Compares the vacation pay the openings say was owed at the switch with what the books held just
 * before the first pay run here, and posts the difference when asked. Both functions return the
 * same summary, and recording reads it twice: once to find the shortfall and again to return the
 * state after posting.
 */
#include "payroll/opening_vacation.h"

#include "ledger/accounts.h"
#include "ledger/posting.h"

namespace quorin::payroll::openings {

OpeningVacationInBooks opening_vacation_in_books(db::Connection& books) {
    // min over no rows still gives one row, holding null, so having no pay runs comes back as an
    // empty date.
    const auto first_pay =
        books.one<std::optional<Date>>("SELECT min(pay_date) FROM effective_pay_runs WHERE pay_date IS NOT NULL");
    const auto last_opening_pay =
        books.one<std::optional<Date>>("SELECT max(through_date) FROM payroll_openings WHERE gross_cents > 0");
    // A first pay on March 15 gives March 14, which keeps that run's own vacation postings out of
    // the balance.
    const auto before_first_pay = first_pay ? std::optional{first_pay->plus_days(-1)} : std::nullopt;
    // Before any pay here, everything in the books was there before it, whatever its date.
    const auto liability = ledger::account_balance(
        books, ledger::account_id_by_number(books, ledger::account_number::vacation_pay_payable),
        before_first_pay.value_or(Date::latest()));
    // The account balance counts debits as positive, so the sign is turned to show a liability as
    // a positive amount.
    return {.switch_date = before_first_pay ? before_first_pay : last_opening_pay,
            .owed_cents = books.one<Cents>("SELECT COALESCE(SUM(owed_cents), 0) FROM payroll_opening_vacation"),
            .booked_cents = -liability};
}

OpeningVacationInBooks record_opening_vacation(db::Connection& books) {
    db::Transaction transaction{books};
    const auto now = opening_vacation_in_books(books);
    // Only the shortfall is posted: with 5,000 owed and 3,000 booked, 2,000. Recording again then
    // finds nothing missing and is refused.
    const auto missing = now.owed_cents - now.booked_cents;
    require(missing.is_positive(), "Vacation Pay Payable already holds the vacation pay owed at the switch.");
    require(now.switch_date.has_value(),
            "Enter the payroll openings' last pay date first, so that the vacation pay owed is recorded on the day "
            "of the switch.");
    using namespace ledger::account_number;
    ledger::NewJournalEntry entry{now.switch_date->iso(), "Vacation pay owed at the switch to payroll here"};
    entry.debit(ledger::account_id_by_number(books, opening_balance_equity), missing,
                "Vacation pay owed at the switch");
    entry.credit(ledger::account_id_by_number(books, vacation_pay_payable), missing, "Vacation pay owed at the switch");
    ledger::post_entry(books, entry, ledger::Source::manual);
    // The entry is dated on the switch date, which is within the cutoff, so this reading includes
    // it.
    auto after = opening_vacation_in_books(books);
    transaction.commit();
    return after;
}

} // namespace quorin::payroll::openings
