/*
 * Checks what a year of posted pay adds up to in the monthly remittances, the T4 return and the
 * ledger. The tests post pay runs, record remittances month by month and ask for the return, so
 * that a figure reached one way can be compared with the same figure reached another way. A month
 * is recorded once, after its drafts are posted or deleted, and recording it clears what the
 * payroll liability accounts hold for it. Due dates also depend on weekends and on the company's
 * province.
 */
#include "companies/details.h"
#include "gst_hst/periods.h"
#include "payroll/payroll_test.h"
#include "payroll/remittances.h"
#include "payroll/t4.h"

namespace quorin::test {
namespace {

using payroll::runs::RemittanceMonth;
using payroll::t4::T4Return;

class PayrollYear : public PayrollTest {
protected:
    T4Return t4s() { return call<T4Return>("t4_return", {{"year", 2026}}); }
    static Arguments remitting(std::string month, std::string date) { return {{"month", month}, {"paidDate", date}}; }
};

TEST_F(PayrollYear, StubsLedgerRemittancesAndT4sAgree) {
    auto manager = like_ann("Bo", "Abel");
    manager.province = "PE";
    manager.pay_type = "salary";
    // 5,000.00 on each of 26 pays, enough to reach the CPP, CPP2 and EI maximums within the year.
    manager.pay_rate_cents = 130'000'00_cents;
    manager.extra_tax_cents = 25'00_cents;
    auto student = like_ann("Cy", "Young");
    student.province = "NL";
    student.birth_date = "2008-03-20";
    student.vacation_pay_mode = "accrue";
    ann.vacation_pay_mode = "each_pay";
    ann.held_cents = 10'00_cents;
    for (auto* employee : {&ann, &manager, &student}) {
        save(*employee);
    }

    PayRunDetail last;
    payroll::StubAmounts year;
    for (Date date{2026, 1, 9}; date.year() == 2026; date = date.plus_days(14)) {
        // Each pay is posted, voided and posted again, and only the second posting is added to the
        // year, so anything that a void left behind would upset the comparisons below. January 9
        // to December 25 makes 26 pay dates.
        call("void_pay_run", id_of(pay(date.iso())));
        last = pay(date.iso());
        year += last.totals;
    }
    EXPECT_EQ(t4s().summary.line86_balance_due_cents, -(balance("2200") + balance("2210") + balance("2220")));
    EXPECT_THAT(t4s().warnings, Contains(StartsWith("Remittances recorded for the year are less")));
    std::vector<std::string> due;
    for (const auto& month : call<std::vector<RemittanceMonth>>("payroll_remittances", {{"year", 2026}})) {
        call("record_payroll_remittance", remitting(month.month, month.due_date.iso()));
        due.push_back(month.due_date.iso());
    }
    // The 15th, or the business day after it when it falls on a weekend.
    EXPECT_THAT(due, ElementsAre("2026-02-16", "2026-03-16", "2026-04-15", "2026-05-15", "2026-06-15", "2026-07-15",
                                 "2026-08-17", "2026-09-15", "2026-10-15", "2026-11-16", "2026-12-15", "2027-01-15"));

    const auto [summary, slips, warnings] = t4s();
    EXPECT_THAT(warnings, ElementsAre(StartsWith("Add your payroll account number")));
    EXPECT_EQ(summary.line14_income_cents, year.gross_cents);
    EXPECT_EQ(summary.line82_remitted_cents, summary.line80_total_deductions_cents);
    // 2200, 2210 and 2220 are absent because the remittances brought them to zero. The 1,040.00 is
    // the student's accrued vacation pay, 26 × 40.00: a cost in 6000 already, but not income on a
    // T4 while it is unpaid.
    EXPECT_EQ(balances(), (Balances{{"1010", -year.net_cents - summary.line82_remitted_cents},
                                    {"2230", -last.stubs[2].vacation_balance_cents},
                                    {"2240", -last.stubs[1].held_balance_cents},
                                    {"6000", summary.line14_income_cents + 1040'00_cents},
                                    {"6010", summary.line27_employer_cpp_cents + summary.line27a_employer_cpp2_cents},
                                    {"6020", summary.line19_employer_ei_cents}}));

    ASSERT_THAT(slips, SizeIs(3));
    const auto& top = slips[0];
    EXPECT_EQ(top.box22_tax_cents, last.stubs[0].ytd.income_tax());
    // The manager's 130,000.00 is above the ceilings, so these boxes stop at the year's maximums.
    // CPP2, for one, is 4% of the band from 74,600.00 to 85,000.00: 10,400.00 × 0.04 = 416.00.
    EXPECT_THAT((std::array{top.box16_cpp_cents, top.box16a_cpp2_cents, top.box18_ei_cents, top.box24_insurable_cents,
                            top.box26_pensionable_cents}),
                ElementsAre(4230'45_cents, 416'00_cents, 1123'07_cents, 68'900'00_cents, 85'000'00_cents));
    // Six pays fell before April.
    EXPECT_EQ(slips[2].box26_pensionable_cents, 20'000'00_cents);
}

TEST_F(PayrollYear, AMonthIsRemittedOnce) {
    save(ann);
    pay("2026-12-11");
    auto hired_since = like_ann("Bo", "Abel");
    save(hired_since);
    const auto last_pay = draft("2026-12-25");
    // The draft paid 2026-12-25 is there throughout, so the last two cases show the order of the
    // checks: a date that is too early is refused before the draft is mentioned, and December 31
    // itself is late enough.
    const std::pair<Arguments, std::string> cases[] = {
        {remitting("Dec", "2027-01-10"), "Invalid month."},
        {remitting("2026-12", ""), "Enter the date you paid."},
        {remitting("2026-11", "2027-01-10"), "There's no posted payroll for that month."},
        // Recorded early, it would leave the rest of the month's pay nowhere to go but the next month.
        {remitting("2026-12", "2026-12-30"),
         "Pay can still be posted in 2026-12 until the month is over, so its remittance can't be recorded before then. "
         "Enter a date you paid on or after 2026-12-31."},
        {remitting("2026-12", "2026-12-31"),
         "A draft pay run paid 2026-12-25 is still to be posted in 2026-12. Post or delete it before recording the "
         "month's remittance."},
    };
    for (const auto& [arguments, sentence] : cases) {
        EXPECT_EQ(refusal("record_payroll_remittance", arguments), sentence);
    }
    post_run(last_pay);
    call("record_payroll_remittance", remitting("2026-12", "2026-12-31"));
    EXPECT_EQ(refusal("record_payroll_remittance", remitting("2026-12", "2027-01-10")),
              "That month's remittance has already been recorded.");
    // December has three stubs of 1,000.00, one on the 11th and two on the 25th, so CPP is 3 ×
    // 102.98 = 308.94, both halves included. employeesLastPeriod is the 2 people in the last run,
    // not the 3 stubs.
    EXPECT_EQ(call("payroll_remittances", {{"year", 2026}}), R"([
        {"month": "2026-12", "grossCents": 300000, "employeesLastPeriod": 2, "cppCents": 30894, "eiCents": 11736,
         "taxCents": 22632, "totalCents": 65262, "dueDate": "2027-01-15", "paidDate": "2026-12-31"}])"_json);
}

TEST_F(PayrollYear, AMonthWithNothingToRemitStaysOpen) {
    ann.default_hours = 10'00;
    ann.cpp_exempt = ann.ei_exempt = true;
    save(ann);
    pay("2026-03-06");
    EXPECT_EQ(call<std::vector<RemittanceMonth>>("payroll_remittances", {{"year", 2026}}).at(0).total_cents, 0_cents);
    EXPECT_EQ(refusal("record_payroll_remittance", remitting("2026-03", "2026-04-10")),
              "There's nothing to remit for 2026-03.");

    // A recorded month takes no more pay, so closing March at zero would have shut out this second
    // run. As it stayed open, the EI on the new pay can be remitted with it.
    ann.ei_exempt = false;
    save(ann);
    pay("2026-03-20");
    call("record_payroll_remittance", remitting("2026-03", "2026-04-10"));
    EXPECT_EQ(balance("2210"), 0_cents);
}

TEST_F(PayrollYear, T4sIncludeOpeningsAndSayWhatIsMissing) {
    auto left = like_ann("Bo", "Abel");
    left.termination_date = "2026-02-01";
    left.sin.reset();
    left.city.reset();
    // The inner save gives the id that the opening is stored under. Bo is in no pay run, so his
    // slip comes from these amounts alone.
    save({save(left), 2026, "2026-01-30", 62'000'00_cents, 100'00_cents, 1'00_cents, 1000'04_cents, 300'00_cents});
    ann.cpp_exempt = true;
    save(ann);
    pay("2026-03-06");
    draft("2026-03-20");

    const auto [summary, slips, warnings] = t4s();
    ASSERT_THAT(slips, SizeIs(2));
    EXPECT_EQ(std::pair(slips[0].box28_cpp_exempt, slips[0].box28_ei_exempt), std::pair(true, false));
    EXPECT_EQ(slips[1].box12_sin, "000000000");
    // 1.4 × 1,000.04 = 1,400.056, rounded to 1,400.06. Openings count as already remitted:
    // 1,401.04 from the employee and 100.00 + 1.00 + 1,400.06 from the employer make the 2,902.10
    // below. Ann's March pay has not been remitted, hence the last warning.
    EXPECT_EQ(slips[1].employer_ei_cents, 1400'06_cents);
    EXPECT_EQ(summary.line82_remitted_cents, 2902'10_cents);
    EXPECT_EQ(summary.due_date, Date(2027, 3, 1)) << "February 28 is a Sunday";
    EXPECT_THAT(warnings, ElementsAre(StartsWith("Add your payroll account number"), StartsWith("Bo Abel has no SIN"),
                                      "Bo Abel's home address is incomplete.", StartsWith("1 draft pay run(s)"),
                                      StartsWith("The T4s include pay from before"), HasSubstr("are less than")));
}

// Every CRA due date moves past the holidays the CRA lists for the company's province: the January remittance of a
// Nova Scotia, New Brunswick or Prince Edward Island employer is due after the third Monday of February.
TEST_F(PayrollYear, FallsDueOnTheBusinessDaysOfTheCompanysProvince) {
    save(ann);
    pay("2026-01-09");
    pay("2027-01-08");
    call("set_gst_hst_frequency", {{"frequency", "monthly"}});
    const auto first_due = [&](int year) {
        return call<std::vector<RemittanceMonth>>("payroll_remittances", {{"year", year}}).at(0).due_date.iso();
    };
    const auto return_due = [&](std::string date) {
        return call<std::pair<gst_hst::FilingFrequency, std::vector<gst_hst::GstHstPeriod>>>(
                   "gst_hst_periods", {{"date", date}, {"today", "2026-01-01"}})
            .second.at(0)
            .due_date.iso();
    };
    // February 15, 2026 is a Sunday and the 16th is the third Monday, so three of the provinces
    // move on to the 17th. In 2027 the 15th is itself that Monday. The pay runs stay as they are
    // between cases, so the due dates follow the province saved at the time of asking.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"NS", "2026-02-17", "2027-02-16"},
        {"NB", "2026-02-17", "2027-02-16"},
        {"PE", "2026-02-17", "2027-02-16"},
        {"NL", "2026-02-16", "2027-02-15"},
    };
    for (const auto& [province, due_2026, due_2027] : cases) {
        companies::CompanyDetails details{.name = "Harbour Ltd.", .fiscal_year_start_month = 1};
        details.province = province;
        call("update_company_details", {{"details", details}});
        EXPECT_EQ(first_due(2026), due_2026) << province;
        EXPECT_EQ(first_due(2027), due_2027) << province;
        // A January return falls due at the end of February, after the holiday, so here the
        // weekend alone moves the date.
        EXPECT_EQ(return_due("2026-01-01"), "2026-03-02") << province << ": February 28, 2026 is a Saturday";
        EXPECT_EQ(return_due("2027-01-01"), "2027-03-01") << province;
        EXPECT_EQ(call<T4Return>("t4_return", {{"year", 2026}}).summary.due_date, Date(2027, 3, 1)) << province;
    }
}

} // namespace
} // namespace quorin::test
