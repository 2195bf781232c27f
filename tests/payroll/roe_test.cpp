#include "payroll/payroll_test.h"
#include "payroll/roe_worksheet.h"

namespace quorin::test {
namespace {

using payroll::roe::Roe;
using payroll::roe::RoeWorksheet;

class RecordsOfEmployment : public PayrollTest {
protected:
    Roe proposal() { return call<Roe>("roe_defaults", {{"employeeId", ann.id}}); }
    RoeWorksheet worksheet(const Roe& roe) {
        return call<RoeWorksheet>("roe_worksheet", {{"id", call<RowId>("save_roe", {{"roe", roe}})}});
    }
};

TEST_F(RecordsOfEmployment, ReportTheLastYearOfPostedPay) {
    ann.vacation_pay_mode = "accrue";
    ann.termination_date = "2027-02-01";
    save({save(ann), 2026, "2026-01-01"}, 500'00_cents);
    for (Date date{2026, 1, 9}; date < Date{2027, 1, 22}; date = date.plus_days(14)) {
        pay(date.iso());
    }
    post_run(set_lines(draft("2027-02-05"), {earning("vacation_payout", 1200'00_cents)}));
    draft("2027-01-22");

    const auto sheet = worksheet(proposal());
    EXPECT_EQ(sheet.roe.final_period_end, "2027-02-05");
    EXPECT_EQ(std::pair(sheet.hours_periods, sheet.earnings_periods), std::pair(27, 14));
    EXPECT_EQ(sheet.periods[1].earnings_cents, 0_cents);
    EXPECT_EQ(sheet.total_hours, 25 * 50'00);
    EXPECT_EQ(sheet.total_earnings_cents, 13'200'00_cents);
    EXPECT_EQ(sheet.vacation_pay_cents, 1200'00_cents);
    EXPECT_EQ(sheet.due_date, Date(2027, 2, 10));
    // $500 at the switch and 27 pays of $40, less the payout.
    EXPECT_THAT(sheet.warnings,
                ElementsAre(StartsWith("$380.00 of accrued vacation pay is still owed."),
                            StartsWith("Some pay periods have earnings but no hours."), StartsWith("A draft pay run")));
}

TEST_F(RecordsOfEmployment, StepBackByTheCalendarToTheFirstDayWorked) {
    const std::tuple<std::string, std::string, std::string, std::string> cases[] = {
        {"weekly", "2026-02-14", "02-14 02-07 01-31 ", "2026-02-19"},
        {"semimonthly", "2026-03-15", "03-15 02-28 02-15 01-31 ", "2026-03-20"},
        {"monthly", "2026-03-31", "03-31 02-28 01-31 ", "2026-02-26"},
        {"monthly", "2026-03-15", "03-15 02-15 ", "2026-02-26"},
    };
    for (const auto& [frequency, final_end, expected_ends, due] : cases) {
        ann.pay_frequency = frequency;
        const auto sheet = worksheet({{}, save(ann), "A", "2026-01-31", "2026-02-10", final_end, "unknown"});
        std::string ends;
        for (const auto& period : sheet.periods) {
            ends += period.period_end.iso().substr(5) + " ";
        }
        EXPECT_EQ(ends, expected_ends);
        EXPECT_EQ(sheet.due_date.iso(), due);
    }
}

TEST_F(RecordsOfEmployment, AreRefusedAtTheirFirstFault) {
    save(ann);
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
        auto roe = proposal();
        spoil(roe);
        EXPECT_THAT(refusal("save_roe", {{"roe", roe}}), StartsWith(sentence));
    }
}

} // namespace
} // namespace quorin::test
