/*
 * These tests build records of employment from posted pay and check the figures, due dates and
 * warnings on their worksheets. A test saves ann, posts runs, takes the proposed ROE, perhaps
 * edits it, and saves it to get a worksheet. The worksheet is worked out again each time it is
 * fetched, so posting, voiding or editing afterwards shows up in it. Saving with a serial number
 * marks the ROE as submitted and keeps its figures and details, which the worksheet brings out
 * once they differ from the present ones. Periods are numbered backwards from the final one.
 */
#include "payroll/payroll_test.h"
#include "payroll/roe_worksheet.h"

namespace quorin::test {
namespace {

using payroll::roe::Roe;
using payroll::roe::RoeWorksheet;

// Unlike the held-pay fixture, this one doesn't save ann. A test must do so before calling
// proposal(), which needs her id.
class RecordsOfEmployment : public PayrollTest {
protected:
    Roe proposal() { return call<Roe>("roe_defaults", {{"employeeId", ann.id}}); }
    // Saves the ROE on each call. Passing one without an id again adds another record, so a test
    // that follows a single ROE through changes keeps its id and fetches the worksheet itself.
    RoeWorksheet worksheet(const Roe& roe) {
        return call<RoeWorksheet>("roe_worksheet", {{"id", call<RowId>("save_roe", {{"roe", roe}})}});
    }
};

TEST_F(RecordsOfEmployment, ReportTheLastYearOfPostedPay) {
    ann.vacation_pay_mode = "accrue";
    ann.termination_date = "2027-02-01";
    save({save(ann), 2026, "2026-01-01"}, 500'00_cents);
    // Posts 27 pays, from 2026-01-09 to 2027-01-08. January 22 is excluded here and is drafted
    // below, so that period stays without posted pay.
    for (Date date{2026, 1, 9}; date < Date{2027, 1, 22}; date = date.plus_days(14)) {
        pay(date.iso());
    }
    post_run(set_lines(draft("2027-02-05"), {earning("vacation_payout", 1200'00_cents)}));
    draft("2027-01-22");

    const auto sheet = worksheet(proposal());
    EXPECT_EQ(sheet.roe.final_period_end, "2027-02-05");
    // Hours look back over 27 periods and earnings over 14. The two latest, the payout alone and
    // the draft, have no hours, which leaves 25 periods of 50 hours. The earnings are 12 pays of
    // $1,000.00 plus the $1,200.00 payout.
    EXPECT_EQ(std::pair(sheet.figures.hours_periods, sheet.figures.earnings_periods), std::pair(27, 14));
    EXPECT_EQ(sheet.figures.periods[1].earnings_cents, 0_cents);
    EXPECT_EQ(sheet.figures.total_hours, 25 * 50'00);
    EXPECT_EQ(sheet.figures.total_earnings_cents, 13'200'00_cents);
    EXPECT_EQ(sheet.figures.vacation_pay_cents, 1200'00_cents);
    // Five days after the final period ends.
    EXPECT_EQ(sheet.due_date, Date(2027, 2, 10));
    // $500 at the switch and 27 pays of $40, less the payout.
    EXPECT_THAT(sheet.warnings,
                ElementsAre(StartsWith("$380.00 of accrued vacation pay is still owed."),
                            StartsWith("Some pay periods have earnings but no hours."), StartsWith("A draft pay run")));
}

// The final run was posted without the vacation owed, so it is paid out on a later run, as the ROE's warning says.
// Paid because the employment ended, it counts as it would have on the final pay.
TEST_F(RecordsOfEmployment, CountVacationPaidOutAfterTheFinalPayAsPaidOnIt) {
    ann.vacation_pay_mode = "accrue";
    ann.vacation_rate_bp = 840;
    ann.default_hours = 84'00;
    ann.termination_date = "2026-05-15";
    save(ann);
    // Ten pays of 84 hours at $20.00, or $1,680.00 each. At 8.4% each accrues $141.12, which makes
    // the $1,411.20 in the warning.
    std::vector<PayRunDetail> runs;
    for (Date date{2026, 1, 9}; date <= Date{2026, 5, 15}; date = date.plus_days(14)) {
        runs.push_back(pay(date.iso()));
    }
    const auto roe = proposal();
    EXPECT_THAT(worksheet(roe).warnings,
                Contains("$1,411.20 of accrued vacation pay is still owed. Provincial employment standards require it "
                         "to be paid when employment ends: add a vacation pay payout of $1,411.20 for this employee to "
                         "a pay run and post it, and this ROE counts it in block 17A and in the final pay period."));

    const auto next = draft("2026-05-29");
    // Ann's last day is before this period, so she has to be added to the run by hand.
    const auto with_ann =
        call<PayRunDetail>("add_pay_run_employee", {{"runId", next.run.run.id}, {"employeeId", ann.id}});
    const auto payout = post_run(set_lines(with_ann, {earning("vacation_payout", 1'411'20_cents)}));
    const auto paid_later = worksheet(roe);
    EXPECT_THAT(paid_later.warnings, Not(Contains(HasSubstr("vacation pay is still owed"))));
    EXPECT_EQ(paid_later.figures.vacation_pay_cents, 1'411'20_cents);
    // The payout is counted in the final period, $1,680.00 plus $1,411.20, although it was paid
    // two weeks later. The hours stay at 84.
    EXPECT_EQ(paid_later.figures.periods.at(0).earnings_cents, 3'091'20_cents);
    EXPECT_EQ(paid_later.figures.periods.at(0).hours, 84'00);
    EXPECT_EQ(paid_later.figures.total_earnings_cents, 18'211'20_cents);

    // As the final run posted again with the payout on it.
    call("void_pay_run", id_of(payout));
    // The last regular run can be voided now that the payout posted after it is gone.
    call("void_pay_run", id_of(runs.back()));
    // Setting lines replaces the standing ones, so the regular pay is given again with its hours.
    // The earning() helper would leave them out and the figures could not match.
    post_run(set_lines(draft("2026-05-15"),
                       {{"regular", "", 84'00, 20'00_cents}, earning("vacation_payout", 1'411'20_cents)}));
    const auto paid_on_it = worksheet(roe);
    EXPECT_EQ(paid_on_it.figures, paid_later.figures);
    EXPECT_THAT(paid_on_it.warnings, Not(Contains(HasSubstr("vacation pay is still owed"))));
}

TEST_F(RecordsOfEmployment, StepBackByTheCalendarToTheFirstDayWorked) {
    // Frequency, final period end, the period ends expected from last to first, and the due date.
    // The first day worked is January 31, so the steps stop at the period that contains it. A
    // month-end stays a month-end: March 31 goes to February 28 and then to January 31, not to
    // January 28. The due date is five days after the final period, except for the monthly cases,
    // where it is February 26, fifteen days after the first day without pay, February 11.
    const std::tuple<std::string, std::string, std::string, std::string> cases[] = {
        {"weekly", "2026-02-14", "02-14 02-07 01-31 ", "2026-02-19"},
        {"semimonthly", "2026-03-15", "03-15 02-28 02-15 01-31 ", "2026-03-20"},
        {"monthly", "2026-03-31", "03-31 02-28 01-31 ", "2026-02-26"},
        {"monthly", "2026-03-15", "03-15 02-15 ", "2026-02-26"},
    };
    for (const auto& [frequency, final_end, expected_ends, due] : cases) {
        ann.pay_frequency = frequency;
        // No pay is posted here; the periods come from the calendar alone.
        const auto sheet = worksheet({{}, save(ann), "A", "2026-01-31", "2026-02-10", final_end, "unknown"});
        std::string ends;
        for (const auto& period : sheet.figures.periods) {
            // Cuts off the year and its dash, leaving month and day.
            ends += period.period_end.iso().substr(5) + " ";
        }
        EXPECT_EQ(ends, expected_ends);
        EXPECT_EQ(sheet.due_date.iso(), due);
    }
}

TEST_F(RecordsOfEmployment, AreRefusedAtTheirFirstFault) {
    save(ann);
    // "Unknown" is refused because of its capital letter; the lower-case word is accepted in the
    // test above. The last day paid of 2025-01-05 falls one day before Ann was hired.
    const std::pair<void (*)(Roe&), std::string> cases[] = {
        {[](auto& roe) { roe.employee_id = 9; }, "Employee not found."},
        {[](auto& roe) { roe.reason_code = "AB"; }, "Choose the reason for issuing the ROE."},
        {[](auto& roe) { roe.last_day_paid = "2026-02-30"; }, "Enter valid dates for the first day worked"},
        {[](auto& roe) { roe.last_day_paid = "2025-01-05"; }, "The last day paid can't be before"},
        {[](auto& roe) { roe.last_day_paid = "2025-01-07"; }, "The final pay period must end on or after"},
        {[](auto& roe) { roe.expected_recall = "Unknown"; }, "Enter the expected recall date"},
        {[](auto& roe) { roe.id = 9; }, "ROE not found."},
    };
    for (const auto& [spoil, sentence] : cases) {
        // A new proposal for each case, so that just one field is wrong.
        auto roe = proposal();
        spoil(roe);
        EXPECT_THAT(refusal("save_roe", {{"roe", roe}}), StartsWith(sentence));
    }
}

TEST_F(RecordsOfEmployment, KeepWhatTheySaidWhenSubmitted) {
    ann.termination_date = "2026-03-06";
    save(ann);
    pay("2026-02-20");
    const auto last = pay("2026-03-06");
    auto roe = proposal();
    // The serial number is what makes the next save count as a submission and keep the figures as
    // they stand.
    roe.serial_number = "W12345678";
    const auto id = call<RowId>("save_roe", {{"roe", roe}});
    const auto sheet = [&] { return call<RoeWorksheet>("roe_worksheet", {{"id", id}}); };
    // Empty as long as the present figures equal the submitted ones.
    EXPECT_EQ(sheet().submitted, std::nullopt);
    EXPECT_THAT(sheet().warnings, IsEmpty());

    // Paid later, for the final pay period.
    const NewPayRun retroactive{"biweekly", "2026-02-21", "2026-03-06", "2026-03-20"};
    const auto late =
        call<PayRunDetail>("get_pay_run", {{"id", call<RowId>("create_pay_run", {{"run", retroactive}})}});
    // A bonus without hours changes the earnings from $2,000.00 to $2,500.00 and leaves block 15A
    // as it was.
    post_run(set_lines(late, {earning("bonus", 500'00_cents)}));
    const auto changed = sheet();
    ASSERT_TRUE(changed.submitted);
    EXPECT_EQ(std::pair(changed.submitted->total_earnings_cents, changed.figures.total_earnings_cents),
              std::pair(2000'00_cents, 2500'00_cents));
    EXPECT_THAT(changed.warnings, ElementsAre(StartsWith("Pay in this ROE's periods has been posted or voided since it "
                                                         "was submitted, so blocks 15B and 15C have changed.")));

    // With the bonus voided the figures match the submission again, so the comparison disappears
    // by itself.
    call("void_pay_run", id_of(late));
    EXPECT_EQ(sheet().submitted, std::nullopt);
    call("void_pay_run", id_of(last));
    EXPECT_THAT(sheet().warnings, ElementsAre(HasSubstr("so blocks 15A, 15B and 15C have changed.")));
    // The submitted hours remain at two pays of 50, although one of the two is now voided.
    EXPECT_EQ(sheet().submitted->total_hours, 100'00);

    // Saved again with its serial number, it still says what was submitted; a new number is a new submission.
    call("save_roe", {{"roe", sheet().roe}});
    EXPECT_TRUE(sheet().submitted);
    roe = sheet().roe;
    roe.serial_number = "W12345679";
    call("save_roe", {{"roe", roe}});
    EXPECT_EQ(sheet().submitted, std::nullopt);
}

TEST_F(RecordsOfEmployment, NameWhatChangedSinceTheyWereSubmitted) {
    ann.termination_date = "2026-03-06";
    save(ann);
    pay("2026-02-20");
    pay("2026-03-06");
    auto roe = proposal();
    roe.serial_number = "W12345678";
    const auto id = call<RowId>("save_roe", {{"roe", roe}});
    // With the id set, the later saves change this ROE instead of adding others.
    roe.id = id;
    const auto sheet = [&] { return call<RoeWorksheet>("roe_worksheet", {{"id", id}}); };
    // The list must agree with the worksheet on whether an amendment is needed.
    const auto listed = [&] {
        return call<std::vector<payroll::roe::ListedRoe>>("list_roes", {{"employeeId", ann.id}}).at(0).amendment_needed;
    };
    EXPECT_FALSE(listed());

    // Same serial number, no pay posted or voided: only the ROE itself changed.
    roe.reason_code = "A";
    call("save_roe", {{"roe", roe}});
    EXPECT_THAT(sheet().warnings, ElementsAre("This ROE has been changed since it was submitted, so block 16 has "
                                              "changed. Submit an amended ROE in ROE Web as it now stands; what was "
                                              "submitted is shown beside it."));
    ASSERT_TRUE(sheet().submitted_details);
    // The proposal gave the reason as E, and that is kept as submitted while the ROE itself now
    // says A.
    EXPECT_EQ(sheet().submitted_details->reason_code, "E");
    EXPECT_TRUE(listed());

    // Ending two weeks later adds an empty period at the front and shifts the earnings by period,
    // so block 15C changes. The totals in 15A and 15B stay the same, as no pay was posted or
    // voided.
    roe.final_period_end = "2026-03-20";
    call("save_roe", {{"roe", roe}});
    EXPECT_THAT(sheet().warnings,
                ElementsAre(StartsWith("This ROE has been changed since it was submitted, so blocks 12, 15C and 16 "
                                       "have changed. Submit an amended ROE in ROE Web as it now stands; the "
                                       "figures as submitted are shown beside it.")));

    // Back as it was submitted.
    roe.reason_code = "E";
    roe.final_period_end = "2026-03-06";
    call("save_roe", {{"roe", roe}});
    EXPECT_EQ(sheet().submitted, std::nullopt);
    EXPECT_FALSE(listed());

    // The employee's SIN is block 8: correcting it calls for an amended ROE too, and comes first on the form.
    ann.sin = "130692544";
    save(ann);
    EXPECT_THAT(sheet().warnings, ElementsAre("This ROE has been changed since it was submitted, so block 8 has "
                                              "changed. Submit an amended ROE in ROE Web as it now stands; what was "
                                              "submitted is shown beside it."));
    EXPECT_EQ(sheet().submitted_details->sin, "046454286");
    EXPECT_TRUE(listed());
    roe.reason_code = "A";
    call("save_roe", {{"roe", roe}});
    EXPECT_THAT(sheet().warnings, ElementsAre(HasSubstr("so blocks 8 and 16 have changed.")));
}

TEST_F(RecordsOfEmployment, NameOnlyThePeriodsThatEndBeforeTheSwitch) {
    ann.hire_date = "2025-06-02";
    ann.termination_date = "2026-02-06";
    // The opening's last pay falls inside the period that ends January 23, which is paid here.
    save({save(ann), 2026, "2026-01-16", 2000'00_cents, 80'00_cents, {}, 30'00_cents});
    pay("2026-01-23");
    pay("2026-02-06");
    auto roe = proposal();
    // Shortens the ROE to three periods, ending February 6, January 23 and January 9. January 16
    // falls inside the second, but only the third ends by then, so it alone is named.
    roe.first_day_worked = "2026-01-01";
    const auto sheet = worksheet(roe);
    ASSERT_EQ(sheet.switched_after, Date(2026, 1, 16));
    EXPECT_THAT(sheet.warnings, ElementsAre(StartsWith(
                                    "Pay period 3 falls on or before 2026-01-16, the last pay of your old payroll, so "
                                    "its pay isn't here: the payroll opening shows $2000.00 paid in 2026 before "
                                    "then. Take its hours and earnings")));
}

TEST_F(RecordsOfEmployment, SayWhatOnlyTheOldPayrollsRecordsHold) {
    ann.hire_date = "2025-06-02";
    ann.termination_date = "2026-03-06";
    // The switch falls on the very day that period 4 ends, and that period still counts as the old
    // payroll's. Period 20 ends 2025-06-13 and contains the hire date.
    save({save(ann), 2026, "2026-01-23", 3000'00_cents, 100'00_cents, {}, 50'00_cents});
    pay("2026-02-06");
    pay("2026-02-20");
    pay("2026-03-06");

    const auto sheet = worksheet(proposal());
    ASSERT_EQ(sheet.switched_after, Date(2026, 1, 23));
    // Three pays of $1,000.00 posted here. The opening happens to show the same amount, but it
    // isn't added in.
    EXPECT_EQ(sheet.figures.total_earnings_cents, 3000'00_cents);
    EXPECT_THAT(sheet.warnings,
                ElementsAre("Pay periods 4 to 20 fall on or before 2026-01-23, the last pay of your old payroll, so "
                            "their pay isn't here: the payroll opening shows $3000.00 paid in 2026 before then. Take "
                            "their hours and earnings from your old payroll's records and add them to blocks 15A, 15B "
                            "and 15C before submitting."));
}

TEST_F(RecordsOfEmployment, ReadTheirPayAsItWasPaid) {
    ann.hire_date = "2026-01-01";
    ann.termination_date = "2026-02-06";
    save(ann);
    pay("2026-01-23");
    pay("2026-02-06");
    const auto id = call<RowId>("save_roe", {{"roe", proposal()}});
    const auto as_paid = call<RoeWorksheet>("roe_worksheet", {{"id", id}});

    // Changes to the employee after the pay was posted must not reach the worksheet: frequency and
    // insurability come from the posted pay.
    ann.pay_frequency = "weekly";
    ann.ei_exempt = true;
    save(ann);
    const auto sheet = call<RoeWorksheet>("roe_worksheet", {{"id", id}});
    EXPECT_EQ(sheet.pay_frequency, "biweekly");
    EXPECT_EQ(sheet.figures, as_paid.figures);
    EXPECT_THAT(sheet.warnings, IsEmpty());

    // Exempt all along.
    auto exempt = like_ann("Bo", "Abel");
    exempt.pay_frequency = "biweekly";
    exempt.termination_date.reset();
    save(exempt);
    pay("2026-01-23");
    const auto roe = call<Roe>("roe_defaults", {{"employeeId", exempt.id}});
    EXPECT_THAT(worksheet(roe).warnings,
                Contains("This employee isn't insurable for EI, so an ROE usually isn't needed."));
}

} // namespace
} // namespace quorin::test
