// A posted stub is a record of its pay: what is read from it later doesn't follow the employee's changes since.
#include "payroll/payroll_test.h"
#include "payroll/t4.h"

#include <algorithm>
#include <ranges>

namespace quorin::test {
namespace {

using payroll::t4::T4Return;
using payroll::t4::T4Slip;

// Gives the tests an employee, ann, whose details they change between pays before reading back a
// stub or a T4 slip. An edit to ann reaches the books only when saved, so the save has to come
// before the draft that should see it.
class AnEmployeeWhoChanged : public PayrollTest {
protected:
    T4Return t4s() { return call<T4Return>("t4_return", {{"year", 2026}}); }
    // Fetches the run again instead of using the answer from posting, so it shows what was stored.
    // It takes the first stub, which suits runs with a single employee.
    payroll::runs::PayStubDetail reprint(const PayRunDetail& run) {
        return call<PayRunDetail>("get_pay_run", id_of(run)).stubs.at(0);
    }
    PayRunDetail pay_lines(const std::string& pay_date, const std::vector<StubLine>& lines) {
        return post_run(set_lines(draft(pay_date), lines));
    }
    // Gathers the boxes into one value, so a failure prints them together. Tax, in box 22, isn't
    // among them.
    static auto boxes(const T4Slip& slip) {
        return std::tuple(slip.box10_province, slip.box14_income_cents, slip.box16_cpp_cents, slip.box16a_cpp2_cents,
                          slip.box18_ei_cents, slip.box24_insurable_cents, slip.box26_pensionable_cents,
                          slip.box28_cpp_exempt, slip.box28_ei_exempt);
    }
};

TEST_F(AnEmployeeWhoChanged, IsReprintedAsTheyStoodOnThePay) {
    ann.vacation_pay_mode = "each_pay";
    save(ann);
    const auto march = pay("2026-03-06");
    const auto as_paid = reprint(march);

    // Covers the province, kind of pay, rate, vacation mode and vacation rate. If a posted stub
    // read any of these from the employee, its reprint would change here.
    ann.province = "NB";
    ann.pay_type = "salary";
    ann.pay_rate_cents = 52'000'00_cents;
    ann.vacation_pay_mode = "accrue";
    ann.vacation_rate_bp = 600;
    save(ann);

    const auto again = reprint(march);
    EXPECT_EQ(std::tuple(again.province_name, again.pay_type, again.pay_rate_cents, again.vacation_pay_mode,
                         again.vacation_rate_bp),
              std::tuple("Nova Scotia", "hourly", 20'00_cents, "each_pay", 400));
    // 400 basis points is 4%; a reprint using the new 600 would say 6%.
    EXPECT_EQ(again.lines.back().description, "Vacation pay (4%)");
    EXPECT_EQ(call<PayRunDetail>("get_pay_run", id_of(march)).overtime.at(0).province, "Nova Scotia");
    EXPECT_EQ(std::pair(again.current.gross_cents, again.current.net_cents),
              std::pair(as_paid.current.gross_cents, as_paid.current.net_cents));

    // A draft is worked out from the employee as they stand.
    const auto next = draft("2026-03-20").stubs.at(0);
    EXPECT_EQ(std::tuple(next.province_name, next.pay_type, next.pay_rate_cents, next.vacation_pay_mode,
                         next.vacation_rate_bp),
              std::tuple("New Brunswick", "salary", 52'000'00_cents, "accrue", 600));
}

TEST_F(AnEmployeeWhoChanged, KeepsTheRateItsSalaryWasWorkedOutFrom) {
    ann.pay_type = "salary";
    ann.pay_rate_cents = 52'000'00_cents;
    save(ann);
    const auto run = draft("2026-03-06");
    // The rate changes between draft and posting. 52,000 over 26 pays is $2,000.00; working it out
    // again at posting would give 60,000 / 26 = $2,307.69.
    ann.pay_rate_cents = 60'000'00_cents;
    save(ann);
    const auto posted = post_run(run);
    for (const auto& stub : {posted.stubs.at(0), reprint(posted)}) {
        EXPECT_EQ(std::tuple(stub.pay_type, stub.pay_rate_cents, stub.lines.at(0).amount_cents),
                  std::tuple("salary", 52'000'00_cents, 2000'00_cents));
    }
}

TEST_F(AnEmployeeWhoChanged, GetsT4BoxesFromWhatEachStubCounted) {
    auto corrected = like_ann("Bo", "Abel");
    for (auto* employee : {&ann, &corrected}) {
        save(*employee);
    }
    pay("2026-01-09");
    pay("2026-01-23");
    ann.ei_exempt = true;
    ann.cpp_exempt = true;
    save(ann);
    // Past seventy all year: no CPP is due on the pay that follows.
    corrected.birth_date = "1950-01-01";
    // The new birth date stops CPP from the next pay on, while the two pays already posted keep
    // theirs.
    save(corrected);
    pay("2026-02-06");

    const auto slips = t4s().slips;
    ASSERT_THAT(slips, SizeIs(2));
    // Bo's slip comes first. Both employees have 2 x 51.49 = 102.98 of CPP on 2,000.00 of
    // pensionable pay. EI was taken three times from Bo, 3 x 16.30 = 48.90, and twice from Ann,
    // 32.60. Neither is marked exempt, as both had pays that counted.
    EXPECT_EQ(boxes(slips[0]), std::tuple("NS", 3000'00_cents, 102'98_cents, 0_cents, 48'90_cents, 3000'00_cents,
                                          2000'00_cents, false, false));
    EXPECT_EQ(boxes(slips[1]), std::tuple("NS", 3000'00_cents, 102'98_cents, 0_cents, 32'60_cents, 2000'00_cents,
                                          2000'00_cents, false, false));
}

TEST_F(AnEmployeeWhoChanged, MarksAnExemptionOnlyWhereItHeldAllYear) {
    ann.ei_exempt = true;
    ann.cpp_exempt = true;
    save(ann);
    pay("2026-01-09");
    const auto exempt = t4s().slips.at(0);
    EXPECT_EQ(std::pair(exempt.box28_cpp_exempt, exempt.box28_ei_exempt), std::pair(true, true));

    // Once a pay has counted for EI, that pay's $1,000.00 is insurable and the EI mark goes. The
    // CPP mark stays, because no pay has counted for CPP.
    ann.ei_exempt = false;
    save(ann);
    pay("2026-01-23");
    const auto slip = t4s().slips.at(0);
    EXPECT_EQ(std::tuple(slip.box24_insurable_cents, slip.box28_cpp_exempt, slip.box28_ei_exempt),
              std::tuple(1000'00_cents, true, false));
}

TEST_F(AnEmployeeWhoChanged, BuildsCpp2OnlyOnPensionablePay) {
    ann.cpp_exempt = true;
    save(ann);
    // Large enough for CPP2 to be due on further pay, had it been pensionable. Being exempt it
    // counts for nothing, so the March pay starts from zero and only its 2,080.00 reaches box 26.
    pay_lines("2026-02-27", {earning("regular", 82'080'00_cents)});
    ann.cpp_exempt = false;
    save(ann);
    const auto march = pay_lines("2026-03-13", {earning("regular", 2080'00_cents)});

    EXPECT_EQ(std::pair(march.totals.cpp2_cents, march.totals.employer_cpp2_cents), std::pair(0_cents, 0_cents));
    EXPECT_EQ(t4s().slips.at(0).box26_pensionable_cents, 2080'00_cents);
}

TEST_F(AnEmployeeWhoChanged, GetsASlipForEachProvinceOfEmployment) {
    save(ann);
    pay("2026-01-09");
    pay("2026-01-23");
    ann.province = "NB";
    save(ann);
    pay("2026-02-06");

    // One employee with pay in two provinces gets two slips, and the summary counts slips, not
    // people. Its income and tax must equal the sums over both.
    const auto [summary, slips, warnings] = t4s();
    ASSERT_THAT(slips, SizeIs(2));
    EXPECT_EQ(std::tuple(slips[0].box10_province, slips[0].box14_income_cents), std::tuple("NS", 2000'00_cents));
    EXPECT_EQ(std::tuple(slips[1].box10_province, slips[1].box14_income_cents), std::tuple("NB", 1000'00_cents));
    EXPECT_EQ(summary.line88_slip_count, 2);
    EXPECT_EQ(summary.line14_income_cents, 3000'00_cents);
    EXPECT_EQ(slips[0].box22_tax_cents + slips[1].box22_tax_cents, summary.line22_tax_cents);
}

TEST_F(AnEmployeeWhoChanged, ReportsTheYearsMaximumsOnceAcrossTheirSlips) {
    save(ann);
    pay_lines("2026-03-06", {earning("regular", 60'000'00_cents)});
    ann.province = "PE";
    save(ann);
    pay_lines("2026-09-04", {earning("regular", 30'000'00_cents)});

    const auto slips = t4s().slips;
    ASSERT_THAT(slips, SizeIs(2));
    // The first pay fits under both limits, and the second gets what is left: 60,000 + 8,900
    // reaches the insurable limit of 68,900, and 60,000 + 25,000 the pensionable limit of 85,000.
    EXPECT_EQ(std::pair(slips[0].box24_insurable_cents, slips[0].box26_pensionable_cents),
              std::pair(60'000'00_cents, 60'000'00_cents));
    EXPECT_EQ(std::pair(slips[1].box24_insurable_cents, slips[1].box26_pensionable_cents),
              std::pair(8'900'00_cents, 25'000'00_cents));
}

TEST_F(AnEmployeeWhoChanged, ReachesTheYearsMaximumsPayByPayAcrossProvinces) {
    // NS in January and March, NB in February and April. Each slip shows the earnings its deductions were taken on:
    // the maximums are reached pay by pay, in the order the pays were worked out, which is that of their posting.
    using Pay = std::tuple<std::string, std::string, Cents>;
    const Pay january{"2026-01-09", "NS", 40'000'00_cents};
    const Pay february{"2026-02-06", "NB", 22'080'00_cents};
    const Pay march{"2026-03-06", "NS", 24'160'00_cents};
    const Pay april{"2026-04-03", "NB", 2'000'00_cents};
    using Boxes = std::tuple<Cents, Cents, Cents>; // 18, 24, 26
    // In the first order 62,080 is used before March, which leaves 68,900 - 62,080 = 6,820
    // insurable, so NS shows 40,000 + 6,820 = 46,820. In the second, April's 2,000 comes first and
    // March gets 4,820, for 44,820. EI adds up to 1,123.07 either way.
    const std::tuple<std::vector<Pay>, Boxes, Boxes> cases[] = {
        // Reached in March: NB's EI of February stands on all of February's pay, and April counts for neither box.
        {{january, february, march, april},
         {763'17_cents, 46'820'00_cents, 62'920'00_cents},
         {359'90_cents, 22'080'00_cents, 22'080'00_cents}},
        // March back-dated, and posted last: worked out on what the other three left of the maximums.
        {{january, february, april, march},
         {730'57_cents, 44'820'00_cents, 60'920'00_cents},
         {392'50_cents, 24'080'00_cents, 24'080'00_cents}},
    };
    for (const auto& [order, nova_scotia, new_brunswick] : cases) {
        std::vector<PayRunDetail> posted;
        for (const auto& [pay_date, province, amount] : order) {
            ann.province = province;
            save(ann);
            posted.push_back(pay_lines(pay_date, {earning("bonus", amount)}));
        }
        const auto slips = t4s().slips;
        ASSERT_THAT(slips, SizeIs(2));
        // Hides the fixture's boxes inside the loop and nests the amounts, so they compare
        // directly with the expected Boxes.
        const auto boxes = [](const T4Slip& slip) {
            return std::tuple(slip.box10_province,
                              Boxes{slip.box18_ei_cents, slip.box24_insurable_cents, slip.box26_pensionable_cents});
        };
        EXPECT_EQ(boxes(slips[0]), std::tuple("NS", nova_scotia));
        EXPECT_EQ(boxes(slips[1]), std::tuple("NB", new_brunswick));
        // Voided latest first, for the next order to start afresh.
        for (const auto& run : posted | std::views::reverse) {
            call("void_pay_run", id_of(run));
        }
    }
}

TEST_F(AnEmployeeWhoChanged, GetsNoSlipWherePayWasNothing) {
    auto bo = like_ann("Bo", "Abel");
    save(bo);
    save(ann);
    pay("2026-01-09");
    ann.province = "NB";
    save(ann);
    auto run = draft("2026-01-23");
    // The run holds a stub for Bo as well, so Ann's is found by employee rather than by position.
    const auto anns = std::ranges::find(run.stubs, ann.id, &payroll::runs::PayStubDetail::employee_id)->id;
    // With no lines the stub pays nothing, so Ann's move to NB must not produce a slip. Bo's pay
    // in the same run still counts.
    run = call<PayRunDetail>("set_pay_stub_lines",
                             {{"runId", run.run.run.id}, {"stubId", anns}, {"lines", std::vector<StubLine>{}}});
    post_run(run);

    const auto [summary, slips, warnings] = t4s();
    EXPECT_THAT(slips, SizeIs(2));
    EXPECT_THAT(slips, Each(testing::Field(&T4Slip::box10_province, "NS")));
    EXPECT_EQ(summary.line88_slip_count, 2);
}

TEST_F(AnEmployeeWhoChanged, CountsAnOpeningOnlyForTheMonthsCppWasDue) {
    // Eighteen on July 15, 2026: CPP is due from August.
    ann.birth_date = "2008-07-15";
    ann.province = "NL";
    const auto liam = save(ann);
    // Covers January to March, when CPP wasn't yet due, so none of the 11,760.00 is pensionable.
    // The two later pays of 1,000.00 bring box 26 to 2,000.00, while income and insurable pay
    // reach 13,760.00.
    save(OpeningYtd{liam, 2026, "2026-03-31", 11'760'00_cents, {}, {}, 191'69_cents, 800'00_cents, 500'00_cents});
    const auto row =
        call<std::vector<payroll::openings::PayrollOpeningRow>>("payroll_openings", {{"year", 2026}}).at(0);
    EXPECT_EQ(row.opening->pensionable_cents, std::nullopt);
    EXPECT_THAT(row.cpp_due_months, ElementsAre(8, 9, 10, 11, 12));
    pay("2026-08-14");
    pay("2026-08-28");
    auto slip = t4s().slips.at(0);
    EXPECT_EQ(std::tuple(slip.box14_income_cents, slip.box24_insurable_cents, slip.box26_pensionable_cents),
              std::tuple(13'760'00_cents, 13'760'00_cents, 2'000'00_cents));

    // Born in February: of four months to April, CPP was due in March and April. The old payroll's own figures hold
    // where they are entered, up to the gross.
    auto bo = like_ann("Bo", "Abel");
    bo.birth_date = "2008-02-10";
    const auto id = save(bo);
    // With no pensionable figure entered, the gross is shared out by months: 4,000.00 x 2 / 4 =
    // 2,000.00.
    OpeningYtd opening{id, 2026, "2026-04-30", 4'000'00_cents, 50'00_cents};
    save(opening);
    // Known only from the opening, so last.
    EXPECT_EQ(t4s().slips.at(1).box26_pensionable_cents, 2'000'00_cents);
    // Entered figures replace the ones worked out, each for its own box.
    opening.pensionable_cents = 1'500'00_cents;
    opening.insurable_cents = 3'000'00_cents;
    save(opening);
    slip = t4s().slips.at(1);
    EXPECT_EQ(std::pair(slip.box24_insurable_cents, slip.box26_pensionable_cents),
              std::pair(3'000'00_cents, 1'500'00_cents));
    // One cent over the gross is enough to be refused.
    opening.insurable_cents = 4'000'01_cents;
    EXPECT_EQ(refusal("save_payroll_opening", {{"opening", opening}, {"vacationOwedCents", 0}}),
              "Bo Abel's pensionable and insurable earnings can't be more than their gross pay.");
}

} // namespace
} // namespace quorin::test
