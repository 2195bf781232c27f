/*
 * Checks that amounts, rates and quantities beyond the bound are refused, and that books holding
 * entries at the bound can still be reported on. The first test walks the command table, so a new
 * command is covered without being listed here. The second posts through the commands and then
 * runs the reports over the same books.
 */
#include "commands/dispatch.h"
#include "support/books_test.h"
#include "support/skeleton.h"

#include <set>

namespace quorin::test {
namespace {

/// Amounts that a command once took, after which some report, aging or pay run refused for good.
const std::int64_t beyond[] = {std::numeric_limits<std::int64_t>::max(),
                               std::int64_t{1} << 53,
                               1'000'000'000'000'000,
                               100'000'000'000'000'000,
                               -(largest_count + 1),
                               std::numeric_limits<std::int64_t>::min(),
                               largest_count + 1};

// Picks the fields by the ending of their key, so an amount under a key of another form would go
// unchecked by the test below.
bool is_amount_or_quantity(const std::string& key) {
    return key.ends_with("Cents") || key == "quantity" || key == "hours" || key.ends_with("Hours");
}

using AmountBound = BooksTest;

TEST_F(AmountBound, HoldsInEveryCommandThatTakesAnAmountARateOrAQuantity) {
    std::set<std::string> checked;
    for (const auto& [name, command] : commands::command_table().commands()) {
        Skeleton skeleton;
        skeleton.arguments(command);
        // The first call to arguments() gathers the keys. They are copied because the loop calls
        // it again, each time with one number replaced.
        const auto keys = skeleton.number_keys;
        for (std::size_t index = 0; index < keys.size(); ++index) {
            if (!is_amount_or_quantity(keys[index])) {
                continue;
            }
            checked.insert(keys[index]);
            for (const auto large : beyond) {
                skeleton.replaced_number = index;
                skeleton.large = large;
                const auto answer = failure(name, skeleton.arguments(command));
                EXPECT_THAT(answer, StartsWith("Keep the ")) << name << " " << keys[index] << " " << large;
                EXPECT_THAT(answer, HasSubstr("999,999,999.99.")) << name << " " << keys[index];
            }
        }
    }
    // Among them, those that were once taken whatever their size.
    for (const char* key : {"debitCents", "payRateCents", "unitPriceCents", "amountCents", "quantity", "hours",
                            "statementBalanceCents", "vacationOwedCents"}) {
        EXPECT_THAT(checked, Contains(key));
    }
}

// An entry at the bound leaves every report able to show it, and its reversal leaves them as they were.
TEST_F(AmountBound, LeavesEveryReportOfTheBooksPossible) {
    const auto big = transfer("2026-06-01", "1010", "4000", Cents{largest_count});
    for (const auto large : beyond) {
        auto refused = big;
        // Both sides change together, so the entry still balances and its size is what gets it
        // refused.
        refused.lines[0].debit_cents = refused.lines[1].credit_cents = Cents{large};
        EXPECT_EQ(refusal("post_journal_entry", {{"entry", refused}}), beyond_bound("debit")) << large;
    }
    const Arguments year{{"from", "2026-01-01"}, {"to", "2026-12-31"}};
    const auto id = post(big);
    // The second posting takes the total past the bound for a single amount: the trial balance
    // must show twice largest_count.
    post(big);
    EXPECT_EQ(call("trial_balance", {{"asOf", "2026-12-31"}})["totalDebitCents"], 2 * largest_count);
    call("void_journal_entry", {{"id", id}});
    for (const auto* command : {"profit_and_loss", "general_ledger", "gifi_report", "t2125_report"}) {
        EXPECT_NO_THROW(call(command, year)) << command;
    }
    // Two postings less the voided one leave exactly one on the account.
    EXPECT_EQ(balance("1010"), Cents{largest_count});
}

} // namespace
} // namespace quorin::test
