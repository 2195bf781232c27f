/*
 * These tests save employees and payroll openings through the application's commands and check
 * what is stored, refused or recalculated. The fixture's ann exists in memory until save(ann) puts
 * her in the books and writes back the id that an opening needs. The opening tests then save
 * amounts carried over from an earlier payroll, post or draft runs on chosen dates, and compare
 * the refusals. Vacation pay owed travels with an opening but belongs to no year, so later tests
 * can still change it through 2027 after posted pay has locked 2026.
 */
#include "payroll/payroll_test.h"

namespace quorin::test {
namespace {

using Employees = PayrollTest;
using PayrollOpenings = PayrollTest;

TEST_F(Employees, AreStoredTidily) {
    ann.first_name = " Ann ";
    ann.sin = " 046-454 286";
    ann.birth_date = " ";
    ann.postal_code = " b2n 1a1 ";
    ann.held_note = "Nothing is held";
    const auto id = save(ann);
    ann.occupation = " Baker ";
    // The first save wrote the id into ann, so this one updates the same record; a second record
    // would come back with another id.
    EXPECT_EQ(save(ann), id);

    // Read back from the books, because ann herself still holds the padded text. The blank birth
    // date comes back as no date at all, and the note about held pay is dropped, as ann sets no
    // amount to hold.
    const auto stored = call<Employee>("get_employee", {{"id", id}});
    EXPECT_EQ(stored.name(), "Ann Lee");
    EXPECT_EQ(stored.sin, "046454286");
    EXPECT_EQ(stored.birth_date, std::nullopt);
    EXPECT_EQ(stored.postal_code, "B2N 1A1");
    EXPECT_EQ(stored.occupation, "Baker");
    EXPECT_EQ(stored.held_note, "");
}

TEST_F(Employees, AreRefusedAtTheirFirstFault) {
    // Each entry spoils a valid employee and gives the start of the sentence expected. The second
    // spoils two fields, so it also fixes the order of the checks: the SIN is reported before the
    // missing hire date. The limits are tested just past their edge: a last day one day before the
    // hire date, and a vacation rate of 10001 basis points, which is 100.01%.
    const std::pair<void (*)(Employee&), std::string> cases[] = {
        {[](auto& e) { e.last_name = " "; }, "First and last name are required."},
        {[](auto& e) { e.sin = "123-456-789", e.hire_date = ""; }, "That social insurance number isn't valid."},
        {[](auto& e) { e.sin = "--"; }, "That social insurance number isn't valid."},
        {[](auto& e) { e.hire_date = "2026-02-30"; }, "Hire date: enter a valid date."},
        {[](auto& e) { e.termination_date = "2025-01-05"; }, "The last day can't be before the hire date."},
        {[](auto& e) { e.province = "ON"; }, "Payroll supports employees working in"},
        {[](auto& e) { e.pay_frequency = "Weekly"; }, "Choose a pay frequency."},
        {[](auto& e) { e.pay_type = ""; }, "Choose hourly or salary."},
        {[](auto& e) { e.vacation_pay_mode = ""; }, "Choose how vacation pay is handled."},
        {[](auto& e) { e.default_hours = -1; }, "Pay rate and hours can't be negative."},
        {[](auto& e) { e.provincial_claim_cents = -1_cents; }, "TD1 claim amounts can't be negative."},
        {[](auto& e) { e.extra_tax_cents = -1_cents; }, "Extra tax per pay can't be negative."},
        {[](auto& e) { e.held_cents = -1_cents; }, "The amount to hold back each pay can't be negative."},
        {[](auto& e) { e.dental_benefits_code = 6; }, "Choose the dental coverage offered (T4 box 45)."},
        {[](auto& e) { e.vacation_rate_bp = 100'01; }, "Vacation pay rate must be between 0% and 100%."},
        {[](auto& e) { e.id = 9; }, "Employee not found."},
    };
    for (const auto& [spoil, sentence] : cases) {
        // A fresh copy for each case, so that one fault doesn't carry over into the next.
        auto employee = ann;
        spoil(employee);
        EXPECT_THAT(refusal("save_employee", {{"employee", employee}}), StartsWith(sentence));
    }
}

TEST_F(Employees, WhoHaveLeftAreListedLast) {
    auto zhang = like_ann("Wei", "Zhang");
    // A last day equal to the hire date is the earliest that is accepted. Lee was saved first and
    // also sorts before Zhang, so only her having left can put her last. Zhang was copied before
    // this line and has no last day.
    ann.termination_date = ann.hire_date;
    const auto left = save(ann);
    const auto stayed = save(zhang);
    EXPECT_THAT(call<std::vector<Employee>>("list_employees"),
                ElementsAre(testing::Field(&Employee::id, stayed), testing::Field(&Employee::id, left)));
}

TEST_F(PayrollOpenings, AreRefusedWhole) {
    const auto id = save(ann);
    // Gross pay high enough that the cases using it fail on the amount under test and not on
    // deductions exceeding the pay.
    const auto plenty = 90'000'00_cents;
    // Opening, vacation pay owed and the whole sentence expected. The CPP and CPP2 cases are one
    // cent over their maximum, and the CPP2 case carries CPP of exactly $4,230.45 to show that the
    // maximum itself is accepted. Two amounts of most_cents can't be added without overflowing, so
    // they must be refused before any sum is relied on.
    const std::tuple<OpeningYtd, Cents, std::string> cases[] = {
        {{9, 2026, "2026-03-31"}, {}, "Employee not found."},
        {{id, 2026, "2025-12-31"}, {}, "Enter the last pay date the amounts cover, in 2026."},
        {{id, 2026, "2026-03-31", plenty, -1_cents}, {}, "Amounts can't be negative."},
        // As the screens show the amount that the maximum is compared with.
        {{id, 2026, "2026-03-31", plenty, 4230'46_cents},
         {},
         "Ann Lee's CPP is more than the 2026 maximum of $4,230.45."},
        {{id, 2026, "2026-03-31", plenty, 4230'45_cents, 416'01_cents},
         5_cents,
         "Ann Lee's CPP2 is more than the 2026 maximum of $416.00."},
        {{id, 2025, "2025-03-31", 9000'00_cents, 9000'01_cents},
         {},
         "Ann Lee's deductions add up to more than their gross pay."},
        {{id, 2026, "2026-03-31", plenty, {}, {}, {}, most_cents, most_cents}, {}, "Amounts are too large."},
        {{id, 2026, "2026-03-31", plenty}, -1_cents, "Vacation pay owed can't be negative."},
    };
    for (const auto& [opening, owed, sentence] : cases) {
        EXPECT_EQ(refusal("save_payroll_opening", {{"opening", opening}, {"vacationOwedCents", owed}}), sentence);
    }
}

TEST_F(PayrollOpenings, CountTowardTheYearAndAreFixedByPostedPay) {
    const auto id = save(ann);
    // Leaves $30.45 of CPP room below $4,230.45 and $3.07 of EI room below $1,123.07, less than an
    // ordinary $1,000 pay would use. The October stub is therefore cut off at both maximums.
    save({id, 2026, "2026-09-30", 70'000'00_cents, 4200'00_cents, {}, 1120'00_cents}, 300'00_cents);
    const auto run = pay("2026-10-16");
    const auto& stub = run.stubs[0];
    EXPECT_EQ(stub.current.cpp_cents, 30'45_cents);
    EXPECT_EQ(stub.ytd.ei_cents, 1123'07_cents);
    // The employer's share is 1.4 times the employee's: $1,568.00 on the opening's $1,120.00 and
    // $4.30 on the last $3.07.
    EXPECT_EQ(stub.ytd.employer_ei_cents, 1572'30_cents);
    EXPECT_EQ(stub.vacation_balance_cents, 300'00_cents);

    // An opening without amounts, together with nothing owed, clears what was saved: the listing
    // then shows a null opening. The same arguments are refused while pay is posted in 2026 and
    // accepted once that run is voided.
    const Arguments clearing{{"opening", OpeningYtd{id, 2026, "2026-01-01"}}, {"vacationOwedCents", 0}};
    EXPECT_THAT(refusal("save_payroll_opening", clearing), StartsWith("Ann Lee already has pay runs posted in 2026"));
    // Another year isn't locked by the pay posted in 2026 and has no opening of its own, yet it
    // shows the same $300.00 owed.
    EXPECT_EQ(call("payroll_openings", {{"year", 2027}}), R"([
        {"employeeId": 1, "employeeName": "Ann Lee", "opening": null, "vacationOwedCents": 30000, "locked": false,
         "cppDueMonths": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12], "cppExempt": false, "eiExempt": false}])"_json);

    call("void_pay_run", id_of(run));
    call("save_payroll_opening", clearing);
    EXPECT_EQ(call("payroll_openings", {{"year", 2026}}), R"([
        {"employeeId": 1, "employeeName": "Ann Lee", "opening": null, "vacationOwedCents": 0, "locked": false,
         "cppDueMonths": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12], "cppExempt": false, "eiExempt": false}])"_json);
}

TEST_F(PayrollOpenings, KeepTheVacationPayOwedThatRunsHavePaidOut) {
    ann.vacation_pay_mode = "accrue";
    const auto id = save(ann);
    save({id, 2026, "2026-01-02"}, 500'00_cents);
    // $500.00 owed plus 4% of the $1,000.00 regular pay, less the $500.00 payout, leaves $40.00.
    // The payout itself accrues nothing.
    const auto payout = post_run(
        set_lines(draft("2026-03-06"), {earning("regular", 1000'00_cents), earning("vacation_payout", 500'00_cents)}));
    ASSERT_EQ(payout.stubs[0].vacation_balance_cents, 40'00_cents);

    // Vacation pay owed belongs to no year, so the change would come through a year without pay.
    const auto owing = [&](Cents owed) {
        return Arguments{{"opening", OpeningYtd{id, 2027, "2027-01-01"}}, {"vacationOwedCents", owed}};
    };
    // The $40.00 accrued on the run covers part of its $500.00 payout, so the switch must have
    // brought at least $460.00. One cent less would leave the balance below zero.
    EXPECT_EQ(refusal("save_payroll_opening", owing(459'99_cents)),
              "Vacation pay owed to Ann Lee at the switch was paid out on the pay run paid 2026-03-06, so it can't be "
              "less than $460.00. Void that pay run first.");
    call("save_payroll_opening", owing(600'00_cents));
    call("save_payroll_opening", owing(460'00_cents));
    // The posted stub's balance follows the changed opening: $460.00 plus $40.00 less $500.00.
    EXPECT_EQ(call<PayRunDetail>("get_pay_run", id_of(payout)).stubs[0].vacation_balance_cents, 0_cents);

    call("void_pay_run", id_of(payout));
    // With the payout voided nothing has been spent, so the amount owed may drop to zero.
    call("save_payroll_opening", owing({}));
}

TEST_F(PayrollOpenings, AreNeverPaidOutAheadOfAnAccrual) {
    ann.vacation_pay_mode = "accrue";
    const auto id = save(ann);
    save({id, 2026, "2026-01-02"}, 100'00_cents);
    pay("2026-03-06");
    // Creates a new draft on each call, dated two weeks before the pay that is already posted.
    const auto paying_out = [&](Cents payout) {
        return with_lines(draft("2026-02-20"), {earning("vacation_payout", payout)});
    };
    // The 40.00 accrued on March 6 wasn't owed yet.
    EXPECT_EQ(refusal("set_pay_stub_lines", paying_out(140'00_cents)),
              "Ann Lee has only $100.00 of accrued vacation pay to pay out.");
    const auto paid_out = post_run(call<PayRunDetail>("set_pay_stub_lines", paying_out(100'00_cents)));
    EXPECT_EQ(paid_out.stubs[0].vacation_balance_cents, 0_cents);

    const auto owing = [&](Cents owed) {
        return Arguments{{"opening", OpeningYtd{id, 2027, "2027-01-01"}}, {"vacationOwedCents", owed}};
    };
    // With $99.00 the balance would end at $39.00, thanks to the March accrual, but it would be
    // $1.00 short on February 20. The check follows the balance through time and not just to its
    // end.
    EXPECT_THAT(refusal("save_payroll_opening", owing(99'00_cents)), HasSubstr("it can't be less than $100.00."));
    call("save_payroll_opening", owing(100'00_cents));
}

} // namespace
} // namespace quorin::test
