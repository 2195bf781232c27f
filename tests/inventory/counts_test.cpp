/*
 * Follows stock counts from draft through posting, readjusting and voiding, and checks what each
 * step does to the books. Posting a count moves account 1200 to the counted total, with 5100
 * taking the other side. Counts build on one another, so they are posted in date order and voided
 * from the latest back. The tests drive named calls through the fixture's helpers and then read
 * back the count, its journal entry or the balances.
 */
#include "inventory/counts.h"
#include "inventory/items.h"
#include "payables/bill_saving.h"
#include "payables/vendors.h"
#include "reports/gifi.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

using namespace inventory;

class Counts : public BooksTest {
protected:
    // One line without an item, quantity or unit cost, so the count's total is exactly the given
    // value.
    static CountInput count(std::string date, Cents value) {
        return {.date = std::move(date), .lines = {{.description = "Stock", .value_cents = value}}};
    }
    RowId save(const CountInput& input, bool post = true) {
        return call<RowId>("save_inventory_count", {{"count", input}, {"post", post}});
    }
    std::string refused(const CountInput& input) {
        return refusal("save_inventory_count", {{"count", input}, {"post", true}});
    }
    CountDetail get(RowId id) { return call<CountDetail>("get_inventory_count", {{"id", id}}); }
};

TEST_F(Counts, SetInventoryToWhatWasCounted) {
    const auto boots = call<RowId>("save_inventory_item", {{"item", Item{.name = "Boots"}}});
    // Quantities are in hundredths: 1.50 boots at 3.33 make 4.995, which rounds to 5.00, and the
    // 0.01 given as the value is ignored. With the bags at 95.00 the count totals 100.00.
    CountInput input{.date = "2025-12-31",
                     .lines = {{boots, " ", 150, 3'33_cents, 1_cents}, {{}, "Bags", 100, {}, 95'00_cents}}};
    input.id = save(input, false);
    post(transfer("2025-06-01", "1200", "3000", 30'00_cents));
    post(transfer("2026-01-01", "1200", "3000", 7'00_cents));
    // The transfers were posted after the draft was saved, so its adjustment follows the ledger:
    // 100.00 less the 30.00 from June. The 7.00 dated after the count stays out.
    EXPECT_EQ(get(*input.id).count.adjustment_cents, 70'00_cents);

    // The input now carries the draft's id, so this posts that draft. The blank description is
    // filled with the item's name.
    const auto posted = get(save(input));
    EXPECT_EQ(posted.lines.at(0).description, "Boots");
    EXPECT_EQ(posted.lines.at(0).value_cents, 5'00_cents);
    EXPECT_EQ(effect_of(*posted.count.journal_entry_id), (Balances{{"1200", 70'00_cents}, {"5100", -70'00_cents}}));
    EXPECT_EQ(get(*input.id).count.ledger_before_cents, 30'00_cents);
    EXPECT_EQ(refused(input), "This count has been posted and can't be changed. Void it and count again.");
    EXPECT_THAT(refusal("delete_inventory_count", {{"id", input.id}}),
                StartsWith("Only a draft count can be deleted."));

    // The books stand at 30.00 + 70.00 + 7.00 = 107.00 by then, so this count has to bring them
    // down.
    save(count("2026-12-31", 40'00_cents));
    EXPECT_EQ(call<Cents>("inventory_book_value", {{"date", "2026-12-31"}}), 40'00_cents);
}

TEST_F(Counts, AreUndoneFromTheLatestBack) {
    const auto first = save(count("2025-12-31", 100'00_cents));
    // With the books already at 100.00 there is nothing to adjust, hence no journal entry. The
    // count is still posted, and it still stands in the way of voiding the first.
    const auto matching = save(count("2025-12-31", 100'00_cents));
    EXPECT_EQ(get(matching).count.journal_entry_id, std::nullopt);
    EXPECT_EQ(refused(count("2025-12-30", 1_cents)),
              "A later count, on 2025-12-31, has already been posted. Void it first.");
    EXPECT_EQ(refusal("void_inventory_count", {{"id", first}}), "A later count has been posted. Void that one first.");

    call("void_inventory_count", {{"id", matching}});
    EXPECT_EQ(call<CountDetail>("void_inventory_count", {{"id", first}}).count.status, ledger::DocumentStatus::voided);
    EXPECT_THAT(balances(), IsEmpty());
    EXPECT_EQ(refusal("void_inventory_count", {{"id", first}}), "Only a posted count can be voided.");

    // A draft may be saved without lines. Deleting it removes it from the list, while the two
    // voided counts stay there.
    call("delete_inventory_count", {{"id", save({.date = "2026-01-01"}, false)}});
    EXPECT_THAT(call<std::vector<CountSummary>>("list_inventory_counts"), SizeIs(2));
}

// A count of 300.00 at the year end, and then a stock bill dated before it: Inventory on the count's date holds
// 400.00. The count says so, and its adjustment can be brought up to the count.
TEST_F(Counts, SayWhenTheBooksHaveLeftThemBehind) {
    const auto id = save(count("2025-12-31", 300'00_cents));
    EXPECT_EQ(get(id).count.books_now_cents, std::nullopt);
    EXPECT_EQ(refusal("readjust_inventory_count", {{"id", id}}),
              "The books already hold what was counted on 2025-12-31.");

    const auto vendor = call<RowId>("save_vendor", {{"vendor", payables::vendors::Vendor{.name = "Harbour Goods"}}});
    // Ten units at 10.00 add 100.00 to Inventory, on a date before the count that is already
    // posted.
    const payables::bills::BillInput bill{
        .vendor_id = vendor,
        .bill_date = "2025-11-01",
        .due_date = "2025-11-30",
        .lines = {{.account_id = account("1200"), .quantity = 10'00, .unit_price_cents = 10'00_cents}}};
    call("save_bill", {{"bill", bill}, {"post", true}});
    // Runs the report anew on each call, so the figure can be compared before and after the
    // readjustment.
    const auto closing_stock = [&] {
        const auto gifi = call<reports::GifiStatements>("gifi_report", {{"from", "2025-01-01"}, {"to", "2025-12-31"}});
        return std::ranges::find(gifi.income_statement, "8500", &reports::TaxLine::code)->amount_cents;
    };
    EXPECT_EQ(closing_stock(), 400'00_cents);
    EXPECT_EQ(get(id).count.books_now_cents, 400'00_cents);
    EXPECT_EQ(call<std::vector<CountSummary>>("list_inventory_counts").at(0).books_now_cents, 400'00_cents);

    // Readjusting changes the books on the count's own date, so a lock through that day stops it;
    // a null date lifts the lock.
    call("set_locked_through", {{"date", "2025-12-31"}});
    EXPECT_THAT(refusal("readjust_inventory_count", {{"id", id}}), StartsWith("The books are locked"));
    call("set_locked_through", {{"date", nullptr}});

    const auto brought = call<CountDetail>("readjust_inventory_count", {{"id", id}}).count;
    EXPECT_EQ(brought.books_now_cents, std::nullopt);
    // The count's own 300.00 is left out of the starting figure: 400.00 less 300.00 is 100.00. The
    // new entry carries the full 200.00 in place of the old one, not a correction of -100.00 on
    // top, as the balance of 5100 confirms.
    EXPECT_EQ(brought.ledger_before_cents, 100'00_cents);
    EXPECT_EQ(brought.adjustment_cents, 200'00_cents);
    EXPECT_EQ(effect_of(*brought.journal_entry_id), (Balances{{"1200", 200'00_cents}, {"5100", -200'00_cents}}));
    EXPECT_EQ(closing_stock(), 300'00_cents);
    EXPECT_EQ(balance("5100"), -200'00_cents);

    // A second count that day has the last word, and the first is no longer the books' figure.
    const auto second = save(count("2025-12-31", 250'00_cents));
    EXPECT_EQ(get(id).count.books_now_cents, std::nullopt);
    EXPECT_EQ(get(second).count.books_now_cents, std::nullopt);
    EXPECT_THAT(refusal("readjust_inventory_count", {{"id", id}}), StartsWith("A later count on 2025-12-31 has been"));
    // Voiding the second count puts the books back at 300.00 and makes the first the latest again,
    // so that it can be voided too.
    call("void_inventory_count", {{"id", second}});

    call("void_inventory_count", {{"id", id}});
    EXPECT_EQ(balance("1200"), 100'00_cents) << "the bill alone";
    EXPECT_EQ(balance("5100"), 0_cents);
    EXPECT_EQ(refusal("readjust_inventory_count", {{"id", id}}), "Only a posted count can be brought up to date.");
}

TEST_F(Counts, RefuseBadInputInTheirOwnWords) {
    const auto most = std::numeric_limits<std::int64_t>::max();
    const auto boots = call<RowId>("save_inventory_item", {{"item", Item{.name = "Boots"}}});
    // Each line has one thing wrong that decides the sentence. An unknown item is reported before
    // the missing quantity, a negative value is refused even where quantity and unit cost would
    // set the total, and a stocked item needs its unit cost.
    for (const auto& [line, sentence] : std::vector<std::pair<CountLineInput, std::string>>{
             {{99}, "Line 2: choose an item."},
             {{{}, " ", 100, 1_cents}, "Line 2: choose an item or describe what was counted."},
             {{{}, "Bags", 100, 1_cents, -1_cents}, "Line 2: amounts can't be negative."},
             {{{}, "Bags", 100}, "Line 2: enter the quantity and unit cost, or the total value."},
             {{boots, "", 400}, "Line 2: enter the unit cost."},
             // A product of what the bound lets in can still leave 64 bits.
             {{{}, "Bags", largest_count, Cents{largest_count}}, "Amounts are too large."},
             {{{}, "Bags", most, 2'00_cents}, "Keep the quantity between -999,999,999.99 and 999,999,999.99."},
             {{{}, "Bags", {}, {}, Cents{most}}, beyond_bound("value")},
         }) {
        auto input = count("2025-12-31", 1_cents);
        input.lines.push_back(line);
        EXPECT_EQ(refused(input), sentence);
    }
    EXPECT_EQ(refused(count("2026-02-30", 1_cents)), "Enter the date of the count.");
    // Only posting asks for lines; an empty draft can be saved.
    EXPECT_EQ(refused({.date = "2025-12-31"}), "Add what was counted before posting.");
    // This input has no lines either, so the answer shows that the id is looked up before the
    // lines are checked.
    EXPECT_EQ(refused({.id = 99, .date = "2025-12-31"}), "Count not found.");
}

} // namespace
} // namespace quorin::test
