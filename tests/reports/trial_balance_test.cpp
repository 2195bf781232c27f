/*
 * Posts small sets of journal entries, asks the trial_balance command for chosen dates, and
 * compares net balances, totals and refusals. The April year start decides which income and
 * expenses still show by account and which are folded into the prior years' figure.
 */
#include "reports/trial_balance.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

class TrialBalance : public BooksTest {
protected:
    reports::TrialBalance as_of(std::string_view date) {
        return call<reports::TrialBalance>("trial_balance", {{"asOf", date}});
    }

    // Nets are debit minus credit, so credit balances come out negative. The prior years' figure
    // is a separate field and is not among these rows.
    static Balances rows(const reports::TrialBalance& report) {
        Balances nets;
        for (const auto& line : report.lines) {
            nets[line.number] = line.debit_cents - line.credit_cents;
        }
        return nets;
    }
};

TEST_F(TrialBalance, RollsEarlierYearsIntoOneFigure) {
    open_new_company("April Year", 4);
    post(transfer("2026-03-31", "6100", "1010", 500'00_cents));
    post(transfer("2026-04-01", "1010", "4000", 800'00_cents));
    call("void_journal_entry", {{"id", post(transfer("2026-04-02", "6110", "1000", 9'00_cents))}});
    post(transfer("2026-05-01", "1010", "4000", 1_cents));

    EXPECT_THAT(as_of("2026-03-30").lines, IsEmpty());
    EXPECT_EQ(rows(as_of("2026-03-31")), (Balances{{"1010", -500'00_cents}, {"6100", 500'00_cents}}));

    const auto april = as_of("2026-04-30");
    EXPECT_EQ(april.fiscal_year_start, Date(2026, 4, 1));
    EXPECT_EQ(rows(april), (Balances{{"1010", 300'00_cents}, {"4000", -800'00_cents}}));
    // The March expense is now an earlier year's loss. The 300.00 in 1010 plus this 500.00 gives
    // the debit total of 800.00.
    EXPECT_EQ(april.prior_years_earnings_cents, -500'00_cents);
    EXPECT_EQ(april.total_debit_cents, 800'00_cents);
    EXPECT_EQ(april.total_credit_cents, 800'00_cents);

    const auto next_year = as_of("2027-04-01");
    // -500.00 + 800.00 + 0.01 = 300.01; the voided 9.00 adds nothing.
    EXPECT_EQ(next_year.prior_years_earnings_cents, 300'01_cents);
    EXPECT_EQ(next_year.total_credit_cents, next_year.total_debit_cents);
}

TEST_F(TrialBalance, RefusesWhatItCannotShowTruly) {
    EXPECT_EQ(refusal("trial_balance", {{"asOf", "2026-02-30"}}), "Enter a valid date (YYYY-MM-DD).");

    const Cents most{std::numeric_limits<std::int64_t>::max()};
    // As books from before the bound on amounts may hold them.
    post(transfer("2026-01-05", "1000", "3000", 1_cents));
    post(transfer("2026-01-05", "1010", "2700", 1_cents));
    // Each one-cent side becomes the largest 64-bit value, which a line can still hold, but the
    // sum of two such debits overflows.
    sql().execute("UPDATE journal_lines SET debit_cents = debit_cents * ?1, credit_cents = credit_cents * ?1",
                  most.count());
    EXPECT_EQ(refusal("trial_balance", {{"asOf", "2026-01-05"}}), "Amounts are too large.");
}

} // namespace
} // namespace quorin::test
