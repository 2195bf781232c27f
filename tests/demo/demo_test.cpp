/*
 * Builds demo companies for chosen days and checks their books, their payroll and how they are
 * opened and reset. Fixed days keep the expected amounts stable, whereas open_demo and reset_demo
 * are tried as commands without a day. The reset tests make sure that only the demo itself is ever
 * replaced.
 */
#include "demo/demo.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

class Demo : public BooksTest {
protected:
    void open_demo_made_on(Date day) {
        // Each demo is named after its day, so one test can make several in the same folder.
        demo::create_demo(companies_folder() / (day.iso() + ".sqlite"), day);
        call("open_company", {{"file", day.iso() + ".sqlite"}});
    }

    // The text goes into the SQL as it stands, so it can carry a WHERE clause after the table's
    // name.
    int count(std::string_view rows) { return sql().one<int>(fmt::format("SELECT count(*) FROM {}", rows)); }
};

TEST_F(Demo, IsAStoreWithMoneyOwedInEveryDirection) {
    open_demo_made_on({2026, 6, 15});
    EXPECT_EQ(call("payables_aging", {{"asOf", "2026-06-15"}})["buckets"], "[180120, 90060, 0, 0, 0]"_json);
    EXPECT_EQ(call("receivables_aging", {{"asOf", "2026-06-15"}})["buckets"], "[153900, 51300, 0, 0, 0]"_json);
    EXPECT_EQ(balance("2500"), -101'46_cents);
    // The deposit is the sales plus the tax on them: 2,849.00 + 398.86 = 3,247.86, with credits
    // shown as negative.
    EXPECT_EQ(effect_of(sql().one<RowId>("SELECT id FROM journal_entries WHERE date = '2026-03-16'")),
              (Balances{{"1010", 3'247'86_cents}, {"2100", -398'86_cents}, {"4000", -2'849'00_cents}}));
    EXPECT_EQ(
        count(
            "effective_pay_runs WHERE period_start = '2026-03-15' AND period_end = '2026-03-28' AND pay_date = '2026-04-02'"),
        1);
}

TEST_F(Demo, LeavesOutThePayrollThatItsDayRulesOut) {
    // Each case gives a day, its pay runs and its remittances. Between 9 and 10 June only the
    // remittance changes, and a day in 2099 gets no payroll at all.
    const std::tuple<Date, int, int> cases[] = {
        {{2026, 6, 10}, 6, 1}, {{2026, 6, 9}, 6, 0}, {{2026, 1, 20}, 2, 0}, {{2099, 6, 15}, 0, 0}};
    for (const auto& [day, runs, remittances] : cases) {
        open_demo_made_on(day);
        EXPECT_EQ(count("pay_runs"), runs) << day.iso();
        EXPECT_EQ(count("effective_pay_runs"), runs);
        EXPECT_EQ(count("payroll_remittances"), remittances);
    }
}

TEST_F(Demo, KeepsWhatWasEnteredUntilItIsReset) {
    const auto entered = [&] {
        return call("list_journal_entries", {{"from", "2001-01-01"}, {"to", "2001-12-31"}}).array()->size();
    };
    EXPECT_EQ(refusal("reset_demo"), "Only the demo company can be reset.");
    const auto entry = transfer("2001-02-03", "6100", "1010", 1_cents);

    const auto summary = call("open_demo");
    EXPECT_EQ(summary["demo"], true);
    EXPECT_EQ(summary["setupDone"], true);
    post(entry);
    // Opening the demo a second time must reuse its file, or the entry just posted would be lost.
    call("open_demo");
    EXPECT_EQ(entered(), 1U);

    EXPECT_EQ(call("reset_demo"), summary);
    EXPECT_EQ(entered(), 0U);
    EXPECT_THAT(names_in(companies_folder()), testing::Not(Contains(HasSubstr("partial"))));
}

TEST_F(Demo, NeverResetsARealCompanyNamedDemo) {
    // The real company takes demo.sqlite, while the demo that is open has a dated file. The reset
    // is refused, and demo.sqlite must still open as the real company.
    open_new_company("Demo");
    open_demo_made_on({2026, 6, 15});
    EXPECT_EQ(refusal("reset_demo"), "Only the demo company can be reset.");
    EXPECT_EQ(call("open_company", {{"file", "demo.sqlite"}})["name"], "Demo");
}

} // namespace
} // namespace quorin::test
