// A year of payroll for someone who came from another payroll part-way through it: an employee who turned 18 here, was
// owed vacation pay at the switch and left with a final pay.
#include "payroll/opening_vacation.h"
#include "payroll/payroll_test.h"
#include "payroll/roe_worksheet.h"
#include "payroll/t4.h"

namespace quorin::test {
namespace {

using payroll::openings::OpeningVacationInBooks;
using payroll::roe::Roe;
using payroll::roe::RoeWorksheet;

class Newcomer : public PayrollTest {
protected:
    /// Eighteen on July 15, so CPP is due from August. Saves up 4% vacation pay.
    Newcomer() {
        ann.first_name = "Liam";
        ann.last_name = "O'Keefe";
        ann.birth_date = "2008-07-15";
        ann.province = "NL";
        ann.hire_date = "2025-09-01";
        ann.termination_date = "2026-10-09";
        ann.vacation_pay_mode = "accrue";
        save(ann);
        save({*ann.id, 2026, "2026-03-31", 11'760'00_cents, {}, {}, 191'69_cents, 600'00_cents, 400'00_cents},
             470'40_cents);
    }
    OpeningVacationInBooks vacation_in_books() { return call<OpeningVacationInBooks>("opening_vacation_in_books"); }
};

TEST_F(Newcomer, SettlesTheVacationOwedOnTheFinalPayAndFilesWhatWasPaid) {
    for (const auto* pay_date : {"2026-08-14", "2026-08-28", "2026-09-11", "2026-09-25"}) {
        pay(pay_date);
    }
    // What the final pay accrues is owed by the time it is paid.
    auto final_pay = draft("2026-10-09");
    const auto owed = final_pay.stubs[0].vacation_balance_cents;
    ASSERT_EQ(owed, 670'40_cents);
    EXPECT_EQ(refusal("set_pay_stub_lines", with_lines(final_pay, {earning("regular", 1000'00_cents),
                                                                   earning("vacation_payout", owed + 1_cents)})),
              "Liam O'Keefe has only $670.40 of accrued vacation pay to pay out.");
    final_pay = post_run(set_lines(final_pay, {earning("regular", 1000'00_cents), earning("vacation_payout", owed)}));
    EXPECT_EQ(final_pay.stubs[0].vacation_balance_cents, 0_cents);

    // Nothing of the opening was pensionable: he was 17.
    const auto slip = call<payroll::t4::T4Return>("t4_return", {{"year", 2026}}).slips.at(0);
    EXPECT_EQ(std::tuple(slip.box14_income_cents, slip.box24_insurable_cents, slip.box26_pensionable_cents),
              std::tuple(17'430'40_cents, 17'430'40_cents, 5'670'40_cents));

    const auto roe = call<Roe>("roe_defaults", {{"employeeId", ann.id}});
    const auto sheet = call<RoeWorksheet>("roe_worksheet", {{"id", call<RowId>("save_roe", {{"roe", roe}})}});
    EXPECT_EQ(sheet.figures.vacation_pay_cents, owed);
    EXPECT_THAT(sheet.warnings, Not(Contains(HasSubstr("accrued vacation pay is still owed"))));

    // The payout took out of 2230 what the opening said was owed, which the books never held.
    EXPECT_EQ(balance("2230"), 470'40_cents);
    const OpeningVacationInBooks lacking{Date{2026, 8, 13}, 470'40_cents, {}};
    EXPECT_EQ(vacation_in_books(), lacking);
    const OpeningVacationInBooks held{Date{2026, 8, 13}, 470'40_cents, 470'40_cents};
    EXPECT_EQ(call<OpeningVacationInBooks>("record_opening_vacation"), held);
    EXPECT_EQ(balance("2230"), 0_cents);
    EXPECT_EQ(balance("3900", "2026-08-13"), 470'40_cents);
    EXPECT_EQ(refusal("record_opening_vacation"),
              "Vacation Pay Payable already holds the vacation pay owed at the switch.");
}

TEST_F(Newcomer, LeavesTheVacationOwedThatTheOpeningBalancesHold) {
    // Before any pay here the switch is the openings' last pay.
    EXPECT_EQ(vacation_in_books(), (OpeningVacationInBooks{Date{2026, 3, 31}, 470'40_cents, {}}));
    call("post_journal_entry", {{"entry", ledger::NewJournalEntry{"2026-04-02",
                                                                  "Opening balances",
                                                                  {{account("3900"), "", 470'40_cents, {}},
                                                                   {account("2230"), "", {}, 470'40_cents}}}}});
    EXPECT_EQ(vacation_in_books().booked_cents, 470'40_cents);
    pay("2026-08-14");
    EXPECT_EQ(vacation_in_books(), (OpeningVacationInBooks{Date{2026, 8, 13}, 470'40_cents, 470'40_cents}));
    EXPECT_EQ(refusal("record_opening_vacation"),
              "Vacation Pay Payable already holds the vacation pay owed at the switch.");
}

} // namespace
} // namespace quorin::test
