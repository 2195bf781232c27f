/*
 * Posts a draft pay run to the ledger and voids a posted one, each inside one transaction that is
 * committed last. Posting recalculates the run, turns its totals into a single journal entry and
 * ties the two together by the entry's id. Voiding first looks for what was built on the run: a
 * recorded remittance, pay posted later, or held and vacation balances that would go below zero
 * without it.
 */
#include "payroll/posting.h"

#include "ledger/accounts.h"
#include "payroll/other_pay.h"
#include "payroll/recalculation.h"

namespace quorin::payroll::runs {
namespace {

// The two sides agree because net pay is what is left of gross after deductions, holding and
// give-backs, while the employer's shares are debited as expenses and credited again within the
// amounts to remit.
ledger::NewJournalEntry payroll_entry(db::Connection& books, const PayRun& run, const StubAmounts& total) {
    ledger::NewJournalEntry entry{run.pay_date.iso(),
                                  fmt::format("Payroll for {} to {}", run.period_start, run.period_end)};
    const auto debit = [&](std::string_view number, Cents amount, std::string description) {
        // A zero amount adds no line, and its account isn't even looked up.
        if (!amount.is_zero()) {
            entry.debit(ledger::account_id_by_number(books, number), amount, std::move(description));
        }
    };
    const auto credit = [&](std::string_view number, Cents amount, std::string description) {
        // A credit is a debit with its sign turned round, so it drops zeros in the same way.
        debit(number, -amount, std::move(description));
    };

    using namespace ledger::account_number;
    // Vacation pay is an expense when it is earned, so a payout only settles the liability.
    debit(wages, total.gross_cents - total.vacation_payout_cents + total.vacation_accrued_cents, "Gross wages");
    // Take a gross of 1,200 that includes a payout of 200, with 40 newly accrued. Wages are
    // debited 1,200 - 200 + 40 = 1,040, this line debits the liability 200, and the accrual below
    // credits it 40.
    debit(vacation_pay_payable, total.vacation_payout_cents, "Accrued vacation paid out");
    debit(employer_cpp, total.employer_cpp_cents + total.employer_cpp2_cents, "Employer CPP");
    debit(employer_ei, total.employer_ei_cents, "Employer EI");
    credit(vacation_pay_payable, total.vacation_accrued_cents, "Vacation pay accrued");
    credit(cpp_payable, total.cpp_to_remit(), "CPP (employee + employer)");
    credit(ei_payable, total.ei_to_remit(), "EI (employee + employer)");
    credit(income_tax_payable, total.income_tax(), "Income tax withheld");
    debit(employee_funds_held, total.held_returned_cents, "Held pay given back");
    credit(employee_funds_held, total.held_cents, "Pay held for employees");
    credit(chequing, total.net_cents, "Net pay");
    return entry;
}

/// The month of its pay date, when that month's remittance has been recorded.
std::optional<std::string> remitted_month(db::Connection& books, const PayRun& run) {
    // The first seven characters of the date, so 2026-03-15 gives 2026-03.
    auto month = run.pay_date.iso().substr(0, 7);
    return books.exists("SELECT 1 FROM payroll_remittances WHERE month = ?1", month) ? std::optional{std::move(month)}
                                                                                     : std::nullopt;
}

void check_nothing_rests_on(db::Connection& books, const PayRun& run) {
    const auto remitted = remitted_month(books, run);
    require(!remitted,
            "The remittance for {} has already been recorded, so this pay run can't be voided. "
            "Correct it in a later pay run instead.",
            remitted.value_or(""));

    // Deductions count every other run of the year, whatever its pay date, so one of its runs posted since was worked
    // out from this one. The runs of later years are voided first too, as they always were. A run posted before this
    // one was worked out without it, so it rests on nothing here.
    const auto posted_since = books.find<Date>(R"(
        SELECT r.pay_date FROM effective_pay_runs r CROSS JOIN pay_stubs s ON s.pay_run_id = r.id
        WHERE r.journal_entry_id > (SELECT journal_entry_id FROM pay_runs WHERE id = ?2)
          AND r.pay_date >= printf('%04d-01-01', ?1)
          AND s.employee_id IN (SELECT employee_id FROM pay_stubs WHERE pay_run_id = ?2)
        ORDER BY r.journal_entry_id DESC LIMIT 1)",
                                               run.pay_date.year(), run.id);
    require(!posted_since,
            "The pay run paid {} was posted after this one and includes the same employees. Void that pay run first.",
            posted_since.value_or(run.pay_date));

    // The query above passes over runs posted before this one and runs dated in an earlier year,
    // so the balances are tested separately. These figures leave this run out, which is how things
    // would stand once it is voided.
    auto elsewhere = other_pay(books, run);
    for (const auto& stub : load_stubs(books, run.id)) {
        const auto& name = stub.employee.name();
        const auto& other = elsewhere[*stub.employee.id];
        // Without the run, a balance would fall below zero from its pay date on.
        require(stub.amounts.held_cents.is_zero() || !other.held_to_give_back.is_negative(),
                "Pay held for {} on this run has since been given back. Void that give-back first.", name);
        // If this run accrued 100 and later pay took out 100, with nothing else owed, the balance
        // without this run drops to -100 and the void is refused. Had another 100 been owed from
        // before, it would stop at zero and pass.
        if (stub.amounts.vacation_accrued_cents.is_positive() && other.vacation_to_pay_out.is_negative()) {
            const auto paid_out_on = books.one<Date>(R"(
                SELECT r.pay_date FROM effective_pay_runs r CROSS JOIN pay_stubs s ON s.pay_run_id = r.id
                WHERE s.employee_id = ?1 AND s.vacation_payout_cents > 0 AND r.id <> ?2
                ORDER BY r.journal_entry_id DESC LIMIT 1)",
                                                     stub.employee.id, run.id);
            refuse("Vacation pay accrued for {} on this run has since been paid out, on the pay run paid {}. "
                   "Void that pay run first.",
                   name, paid_out_on);
        }
    }
}

} // namespace

PayRunDetail post_pay_run(db::Connection& books, RowId id) {
    db::Transaction transaction{books};
    const auto run = ensure_draft(books, id);
    // Its deductions could never be remitted, while the month went on showing as paid.
    const auto remitted = remitted_month(books, run);
    require(!remitted,
            "The remittance for {} has already been recorded, so no more pay can be posted in that month. "
            "Choose a pay date in a later month.",
            remitted.value_or(""));
    // With each stub answerable, a fault in any of them is thrown instead of being set aside, so a
    // run can't be posted while one of its stubs keeps outdated figures.
    auto detail = recalc_run(books, run, Answerable::every_stub());
    require(!detail.totals.gross_cents.is_zero(), "There's nothing to pay in this run yet.");
    const auto entry_id =
        ledger::post_entry(books, payroll_entry(books, run, detail.totals), ledger::Source::payroll, id);
    // The entry's id also gives the run its place among pay of the same day, and tells a later
    // void which runs were posted after it.
    books.execute("UPDATE pay_runs SET status = 'posted', journal_entry_id = ?1 WHERE id = ?2", entry_id, id);
    transaction.commit();
    // The detail was put together while the run was still a draft, so its status is brought up to
    // date by hand.
    detail.run.run.status = ledger::DocumentStatus::posted;
    return detail;
}

PayRunDetail void_pay_run(db::Connection& books, RowId id) {
    db::Transaction transaction{books};
    const auto run = load_run(books, id);
    require(run.status == ledger::DocumentStatus::posted, "Only a posted pay run can be voided.");
    check_nothing_rests_on(books, run);
    // A run without an entry gets past the search for later runs, since nothing compares as
    // greater than NULL in SQL. It is stopped here, before anything is reversed.
    require(books.one<bool>("SELECT journal_entry_id IS NOT NULL FROM pay_runs WHERE id = ?1", id),
            "This pay run has no journal entry to reverse.");
    ledger::void_document(books, "pay_runs", id, ledger::Source::payroll_void);
    // Read after the reversal, so that the caller sees the run as voided.
    auto detail = get_pay_run(books, id);
    transaction.commit();
    return detail;
}

} // namespace quorin::payroll::runs
