/*
 * Runs payroll commands by name against the fixture's books and follows pay runs from draft
 * through posting, voiding and deletion. A typical test saves employees, drafts a run for a pay
 * date, may replace a stub's lines, posts it, and compares the stub with the ledger, where credits
 * are negative. Money is in cents and hours in hundredths, with the digit separator where the
 * decimal point would be. An employee is saved before anything uses its id, and what a run shows
 * or allows depends on the runs already posted.
 */
#include "payroll/payroll_test.h"

namespace quorin::test {
namespace {

using PayRuns = PayrollTest;

// The period runs from 2026-03-01 to 2026-03-14, and employment is tried at both edges. Bo is
// hired on the last day and Ann leaves on the first, so both are in. Cy left the day before it
// began and Di is paid weekly, so both are out.
TEST_F(PayRuns, StartWithTheUsualPayOfEveryoneEmployedInThePeriod) {
    auto salaried = like_ann("Bo", "Abel");
    salaried.province = "NB";
    salaried.pay_type = "salary";
    salaried.pay_rate_cents = 50'000'00_cents;
    salaried.hire_date = "2026-03-14";
    auto gone = like_ann("Cy", "Gone");
    gone.termination_date = "2026-02-28";
    auto weekly = like_ann("Di", "Week");
    weekly.pay_frequency = "weekly";
    ann.termination_date = "2026-03-01";
    for (auto* employee : {&ann, &salaried, &gone, &weekly}) {
        save(*employee);
    }

    const auto run = draft("2026-03-14");
    ASSERT_THAT(run.stubs, SizeIs(2));
    // Stub 0 is Bo's: 50,000.00 over 26 biweekly pays is 1,923.0769, rounded to 1,923.08. One day
    // of employment still drafts a full usual pay.
    EXPECT_EQ(run.stubs[0].current.gross_cents, 1923'08_cents);
    EXPECT_EQ(run.stubs[0].lines[0].hours, 50'00);
    EXPECT_EQ(run.stubs[1].current.net_cents, 856'77_cents);
    EXPECT_EQ(run.overtime.at(1).province, "Nova Scotia");

    const auto adding = [&](const Employee& who) { return Arguments{{"runId", 1}, {"employeeId", who.id}}; };
    EXPECT_EQ(refusal("add_pay_run_employee", adding(weekly)), "Di Week isn't paid biweekly.");
    EXPECT_EQ(refusal("add_pay_run_employee", adding(ann)), "Ann Lee is already in this pay run.");
    // Someone who has left can still be added by hand. Taking out Bo's stub then leaves Ann and Cy
    // with 1,000.00 each, so gross is 2,000.00 and net is 2 × 856.77 = 1,713.54.
    call("add_pay_run_employee", adding(gone));
    call("remove_pay_stub", first_stub(run));
    EXPECT_EQ(call("list_pay_runs"), R"([
        {"id": 1, "payFrequency": "biweekly", "periodStart": "2026-03-01", "periodEnd": "2026-03-14",
         "payDate": "2026-03-14", "status": "draft", "employeeCount": 2, "grossCents": 200000, "netCents": 171354}])"_json);
    call("delete_pay_run", id_of(run));
    EXPECT_EQ(failure("get_pay_run", id_of(run)), "Pay run not found.");
}

TEST_F(PayRuns, NeedASoundPeriodAndAYearWithRates) {
    // The first case has no dates either, yet the frequency is what gets reported, so it is
    // checked before them. February 30 is written like a date but is no day of the calendar.
    const std::pair<NewPayRun, std::string> cases[] = {
        {{"daily", "", "", ""}, "Choose a pay frequency."},
        {{"weekly", "2026-02-01", "2026-02-30", "2026-03-06"}, "Enter valid dates for the pay period and pay date."},
        {{"weekly", "2026-02-02", "2026-02-01", "2026-03-06"}, "The period must start on or before the day it ends."},
        {{"weekly", "2025-12-01", "2025-12-07", "2025-12-31"}, "Payroll rates for 2025 aren't in this version"},
    };
    for (const auto& [run, sentence] : cases) {
        EXPECT_THAT(refusal("create_pay_run", {{"run", run}}), StartsWith(sentence));
    }
    EXPECT_EQ(refusal("post_pay_run", id_of(draft("2026-03-06"))), "There's nothing to pay in this run yet.");
}

TEST_F(PayRuns, RefuseABadChangeAndStayAsTheyWere) {
    auto other = like_ann("Bo", "Young");
    save(ann);
    save(other);
    const auto run = draft("2026-03-06");
    const std::pair<std::vector<StubLine>, std::string> cases[] = {
        {{earning("bonus", 1_cents), earning("vacation", 1_cents)}, "Line 2: unknown earnings type."},
        {{{"regular", "", -1}}, "Line 1: amounts can't be negative."},
        {{earning("vacation_payout", 1_cents)}, "Ann Lee has only $0.00 of accrued vacation pay to pay out."},
        {{{"regular", "", largest_count, Cents{largest_count}}}, "Amounts are too large."},
        {{{"regular", "", 2'00, most_cents}}, beyond_bound("rate")},
        {{earning("bonus", most_cents), earning("bonus", 1_cents)}, beyond_bound("amount")},
        {{earning("bonus", most_cents)}, beyond_bound("amount")},
    };
    for (const auto& [lines, sentence] : cases) {
        EXPECT_EQ(refusal("set_pay_stub_lines", with_lines(run, lines)), sentence);
    }
    EXPECT_EQ(refusal("set_pay_stub_extra_tax", first_stub(run, {{"extraTaxCents", -1}})),
              "Extra tax can't be negative.");
    EXPECT_EQ(refusal("remove_pay_stub", {{"runId", 1}, {"stubId", 9}}), "Pay stub not found.");
    EXPECT_EQ(refusal("remove_pay_stub", {{"runId", 9}, {"stubId", 1}}), "Pay run not found.");

    post_run(run);
    for (const auto* command : {"remove_pay_stub", "delete_pay_run", "post_pay_run"}) {
        EXPECT_EQ(refusal(command, first_stub(run, id_of(run))), "This pay run has been posted and can't be changed.");
    }
}

TEST_F(PayRuns, AddVacationPayOnTheEarningsThatEarnIt) {
    ann.vacation_pay_mode = "each_pay";
    ann.hire_date = "2019-07-15";
    save(ann);
    const auto run = draft("2026-07-14");
    // With no rate set on the employee, length of service decides: one day short of seven years
    // from 2019-07-15 gives 4%, and the seventh anniversary itself gives 6%.
    EXPECT_EQ(run.stubs[0].lines.back().description, "Vacation pay (4%)");
    EXPECT_EQ(draft("2026-07-15").stubs[0].lines.back().description, "Vacation pay (6%)");
    EXPECT_THAT(set_lines(run, {earning("other", 12_cents)}).stubs[0].lines, SizeIs(1));

    // The run was drafted before this rate was saved, but setting its lines picks up the employee
    // as saved now. 4'50 is 450 basis points, or 4.5%.
    ann.vacation_rate_bp = 4'50;
    save(ann);
    const auto stub =
        set_lines(run, {{"regular", "", 7'50, 15'25_cents, 5_cents}, earning("bonus", 500'00_cents)}).stubs[0];
    // The amount passed in, 5 cents, gives way to hours times rate: 7.50 × 15.25 = 114.375,
    // rounded to 114.38. Vacation pay is 4.5% of that alone, 5.1471 or 5.15, because a bonus earns
    // none. Gross is then 114.38 + 500.00 + 5.15 = 619.53.
    EXPECT_EQ(stub.lines[0].amount_cents, 114'38_cents);
    EXPECT_EQ(stub.lines[2].description, "Vacation pay (4.5%)");
    EXPECT_EQ(stub.current.vacation_pay_cents, 5'15_cents);
    EXPECT_EQ(stub.current.gross_cents, 619'53_cents);
}

TEST_F(PayRuns, TakeNoMoreExtraTaxThanThePayCovers) {
    ann.extra_tax_cents = 50'00_cents;
    save(ann);
    const auto run = draft("2026-03-06");
    EXPECT_EQ(run.totals.net_cents, 806'77_cents);
    // 900.00 is more than the 856.77 left after the other deductions, so it is cut down to that
    // and net stops at zero. Too much is trimmed, while a negative amount is refused.
    const auto changed = call<PayRunDetail>("set_pay_stub_extra_tax", first_stub(run, {{"extraTaxCents", 900'00}}));
    EXPECT_EQ(changed.totals.extra_tax_cents, 856'77_cents);
    EXPECT_EQ(changed.totals.net_cents, 0_cents);
}

TEST_F(PayRuns, ExpenseVacationPayWhenItIsEarned) {
    ann.vacation_pay_mode = "accrue";
    save(ann);
    pay("2026-03-06");
    // The balances sum to zero. 2200 holds both halves of CPP, 2 × 51.49, and 2210 holds the
    // employee's EI of 16.30 with the employer's 1.4 times that, 22.82. The 4% accrued, 40.00, is
    // already in 6000, which is why that account shows 1,040.00 for pay of 1,000.00.
    EXPECT_EQ(balances(), (Balances{{"1010", -856'77_cents},
                                    {"2200", -102'98_cents},
                                    {"2210", -39'12_cents},
                                    {"2220", -75'44_cents},
                                    {"2230", -40'00_cents},
                                    {"6000", 1040'00_cents},
                                    {"6010", 51'49_cents},
                                    {"6020", 22'82_cents}}));

    const auto run = draft("2027-01-08");
    // The lines given replace the usual ones, so this stub holds the payout alone and accrues
    // nothing more. What was accrued in 2026 can still be paid out in 2027, but not one cent
    // beyond it.
    EXPECT_EQ(refusal("set_pay_stub_lines", with_lines(run, {earning("vacation_payout", 40'01_cents)})),
              "Ann Lee has only $40.00 of accrued vacation pay to pay out.");
    EXPECT_EQ(post_run(set_lines(run, {earning("vacation_payout", 40'00_cents)})).stubs[0].vacation_balance_cents,
              0_cents);
    EXPECT_EQ(balance("2230"), 0_cents);
    EXPECT_EQ(balance("6000"), 1040'00_cents);
}

// A payout needs vacation pay that was owed by its own pay date and that no posted payout has
// used, not even one paid later. Three pay dates around a single accrual on 2027-01-08 try both
// halves of that rule.
TEST_F(PayRuns, PayOutNoVacationBeforeItIsOwed) {
    ann.vacation_pay_mode = "accrue";
    save(ann);
    const auto accruing = pay("2027-01-08");
    const auto payout = std::vector{earning("vacation_payout", 40'00_cents)};
    // Paid in the year before, so it counts in none of the accrual's year to date, and it was owed nothing then.
    EXPECT_EQ(refusal("set_pay_stub_lines", with_lines(draft("2026-12-25"), payout)),
              "Ann Lee has only $0.00 of accrued vacation pay to pay out.");
    EXPECT_EQ(balance("2230"), -40'00_cents);

    const auto paying_out = post_run(set_lines(draft("2027-01-22"), payout));
    EXPECT_EQ(paying_out.stubs[0].vacation_balance_cents, 0_cents);
    // Owed on its own date, but already spent by the later payout.
    EXPECT_EQ(refusal("set_pay_stub_lines", with_lines(draft("2027-01-15"), payout)),
              "Ann Lee has only $0.00 of accrued vacation pay to pay out.");
    EXPECT_THAT(refusal("void_pay_run", id_of(accruing)), StartsWith("The pay run paid 2027-01-22 was posted after"));
    call("void_pay_run", id_of(paying_out));
    call("void_pay_run", id_of(accruing));
    EXPECT_THAT(balances(), IsEmpty());
}

TEST_F(PayRuns, LeavePayFromBeforeEighteenOutOfCpp2) {
    ann.birth_date = "2008-10-10";
    save(ann);
    // With two months of CPP, CPP2 starts at $12,433.33.
    post_run(set_lines(draft("2026-10-30"), {earning("bonus", 20'000'00_cents)}));
    // This 1,000.00 is the first pay that counts, far below the threshold. The next run brings the
    // counted total to 13,433.33, which is 1,000.00 over, and 4% of that is 40.00. If October's
    // bonus counted, this pay would owe CPP2 as well.
    EXPECT_EQ(pay("2026-11-13").totals.cpp2_cents, 0_cents);
    EXPECT_EQ(set_lines(draft("2026-11-27"), {earning("bonus", 12'433'33_cents)}).totals.cpp2_cents, 40'00_cents);
}

TEST_F(PayRuns, AreVoidedLatestFirstAndKeptOutOfARemittedMonth) {
    save(ann);
    const auto first = pay("2026-03-06");
    const auto after_first = balances();
    const auto second = pay("2026-03-06");
    EXPECT_EQ(second.stubs[0].ytd.gross_cents, 2000'00_cents);
    EXPECT_EQ(refusal("void_pay_run", id_of(first)),
              "The pay run paid 2026-03-06 was posted after this one and includes the same employees. "
              "Void that pay run first.");

    EXPECT_EQ(call<PayRunDetail>("void_pay_run", id_of(second)).run.run.status, ledger::DocumentStatus::voided);
    EXPECT_EQ(balances(), after_first);
    EXPECT_EQ(refusal("void_pay_run", id_of(second)), "Only a posted pay run can be voided.");
    const auto later_in_march = draft("2026-03-20");
    EXPECT_EQ(later_in_march.stubs[0].ytd.gross_cents, 2000'00_cents);
    EXPECT_EQ(draft("2027-01-08").stubs[0].ytd.gross_cents, 1000'00_cents);
    // A draft still waiting in March would stop that month's remittance from being recorded.
    call("delete_pay_run", id_of(later_in_march));

    call("record_payroll_remittance", {{"month", "2026-03"}, {"paidDate", "2026-04-10"}});
    EXPECT_THAT(refusal("void_pay_run", id_of(first)), StartsWith("The remittance for 2026-03 has already been"));
    EXPECT_EQ(refusal("post_pay_run", id_of(draft("2026-03-31"))),
              "The remittance for 2026-03 has already been recorded, so no more pay can be posted in that month. "
              "Choose a pay date in a later month.");
    EXPECT_EQ(post_run(draft("2026-04-01")).run.run.status, ledger::DocumentStatus::posted);
}

TEST_F(PayRuns, AreVoidedInTheReverseOfTheirPostingWhateverTheirPayDates) {
    save(ann);
    // Posted first though paid later. Contributions take in what is already posted whatever its
    // pay date, so the run for January 16 depends on this one and has to be voided before it.
    const auto bonus = post_run(set_lines(draft("2026-01-30"), {earning("bonus", 90'000'00_cents)}));
    // Worked out from the bonus, it has reached the year's maximums.
    const auto earlier = pay("2026-01-16");
    EXPECT_EQ(std::tuple(earlier.totals.cpp_cents, earlier.totals.cpp2_cents, earlier.totals.ei_cents),
              std::tuple(0_cents, 0_cents, 0_cents));
    EXPECT_EQ(refusal("void_pay_run", id_of(bonus)),
              "The pay run paid 2026-01-16 was posted after this one and includes the same employees. "
              "Void that pay run first.");

    call("void_pay_run", id_of(earlier));
    call("void_pay_run", id_of(bonus));
    EXPECT_THAT(balances(), IsEmpty());
}

TEST_F(PayRuns, ShowTheYearToDateAsItStoodOnTheirOwnPay) {
    save(ann);
    save(OpeningYtd{*ann.id, 2026, "2026-01-02", 500'00_cents});
    const auto january = pay("2026-01-09");
    pay("2026-02-06");
    pay("2026-03-06");
    const auto gross_to_date = [&](const PayRunDetail& run) {
        return call<PayRunDetail>("get_pay_run", id_of(run)).stubs.at(0).ytd.gross_cents;
    };
    EXPECT_EQ(gross_to_date(january), 1500'00_cents);

    // Of two runs paid on one day, the one posted first doesn't count the other.
    const auto drafted_first = draft("2026-04-03");
    const auto posted_first = pay("2026-04-03");
    // The opening 500.00, three earlier runs, the other April run and this draft's own 1,000.00.
    // While it is a draft, it comes after whatever is posted on its day.
    EXPECT_EQ(gross_to_date(drafted_first), 5500'00_cents);
    post_run(drafted_first);
    EXPECT_EQ(std::pair(gross_to_date(posted_first), gross_to_date(drafted_first)),
              std::pair(4500'00_cents, 5500'00_cents));
    // The April runs are posted but paid later, so they stay out: 500.00 + 3 × 1,000.00 + this
    // draft's 1,000.00.
    EXPECT_EQ(draft("2026-03-20").stubs.at(0).ytd.gross_cents, 4500'00_cents);
}

TEST_F(PayRuns, ShowTheirBalancesAsTheyStoodOnTheirOwnPay) {
    ann.vacation_pay_mode = "accrue";
    save(ann);
    save(OpeningYtd{*ann.id, 2026, "2026-01-02"}, 100'00_cents);
    // December adds 40.00 of vacation pay to the opening 100.00 and holds 50.00 back. January
    // accrues another 40.00, pays out the 140.00 and gives back 20.00 of what was held.
    const auto december = post_run(set_held(draft("2026-12-25"), 50'00_cents));
    const auto january = post_run(set_held(
        set_lines(draft("2027-01-08"), {earning("regular", 1000'00_cents), earning("vacation_payout", 140'00_cents)}),
        {}, 20'00_cents));
    // Given back on the same day, but after the run was posted.
    call("give_back_held_pay",
         {{"employeeId", ann.id}, {"paidDate", "2027-01-08"}, {"amountCents", 30'00}, {"memo", ""}});

    const auto stub = [&](const PayRunDetail& run) {
        return call<PayRunDetail>("get_pay_run", id_of(run)).stubs.at(0);
    };
    const auto reprinted = stub(december);
    EXPECT_EQ(std::pair(reprinted.vacation_balance_cents, reprinted.held_balance_cents),
              std::pair(140'00_cents, 50'00_cents));
    const auto after = stub(january);
    EXPECT_EQ(std::pair(after.vacation_balance_cents, after.held_balance_cents), std::pair(40'00_cents, 30'00_cents));
    ASSERT_THAT(after.held_outstanding, SizeIs(1));
    // The held balance above is 50.00 − 20.00 = 30.00, but this entry still reads 50.00: neither
    // the 20.00 given back on this stub nor the 30.00 given back afterwards is taken off it.
    EXPECT_EQ(after.held_outstanding[0].remaining_cents, 50'00_cents);
    EXPECT_EQ(draft("2026-12-11").stubs.at(0).vacation_balance_cents, 140'00_cents);
}

} // namespace
} // namespace quorin::test
