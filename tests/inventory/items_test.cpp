/*
 * Checks the item list and the purchase report by saving items and bills through the program's
 * commands, then comparing the JSON or the refusal that comes back. The fixture adds Boots to the
 * vendor that PayablesTest makes, so both have id 1 before a test's own steps. The figures come
 * from the bills and credit notes that two of the tests save. Quantities are in hundredths and
 * costs in cents.
 */
#include "inventory/items.h"
#include "inventory/purchases.h"
#include "payables/payables_test.h"

namespace quorin::test {
namespace {

using namespace inventory;

class Items : public PayablesTest {
protected:
    RowId add(const Item& item) { return call<RowId>("save_inventory_item", {{"item", item}}); }

    // Takes the vendor and dates from bill() and swaps its rent line for one to 5000. The cost is
    // for the whole line: 300 at 10'00 is 3 units for $10.00 together.
    BillInput purchase(std::optional<RowId> item, std::int64_t quantity, Cents cost, const std::string& date) {
        auto input = bill({}, date);
        input.lines = {{.account_id = account("5000"), .quantity = quantity, .amount_cents = cost, .item_id = item}};
        return input;
    }

    const RowId boots = add({.sku = " BT-1 ", .name = " Boots ", .category = " ", .is_active = true});
};

TEST_F(Items, AreChecked) {
    // The first case has a blank name and a used code, and the name is reported. Codes match
    // whatever their case, so bt-1 clashes with BT-1.
    for (const auto& [item, sentence] : std::vector<std::pair<Item, std::string>>{
             {{.sku = "bt-1", .name = " "}, "Enter the item's name."},
             {{.sku = "bt-1", .name = "Laces"}, "Code bt-1 is already used by Boots."},
             {{.name = "Laces", .account_id = 999}, "Choose an account."},
             {{.id = 99, .name = "Laces"}, "Item not found."},
         }) {
        EXPECT_EQ(refusal("save_inventory_item", {{"item", item}}), sentence);
    }
    // An item may be saved again with its own code, so the duplicate check must leave out the row
    // being saved.
    EXPECT_EQ(add({.id = boots, .sku = "BT-1", .name = "Winter boots"}), boots);
}

TEST_F(Items, ListWithTheirLastPurchase) {
    add({.name = "Awls", .is_active = false});
    save(purchase(boots, 300, 10'00_cents, "2026-03-05"));
    // Of two bills with one date, the one saved last counts: 1001 cents over 2 units is 500.5,
    // rounded to 501. The first would give 333.
    save(purchase(boots, 200, 10'01_cents, "2026-03-05"));
    // None of these is a later purchase.
    save(purchase(boots, 100, 1_cents, "2026-03-04"));
    save(purchase(boots, 0, 1_cents, "2026-04-01"));
    save(purchase(boots, 100, 1_cents, "2026-04-01"), false);
    call("void_bill", {{"id", save(purchase(boots, 100, 1_cents, "2026-04-01"))}});
    auto returned = purchase(boots, 100, 1_cents, "2026-04-01");
    returned.is_credit = true;
    save(returned);

    EXPECT_EQ(call("list_inventory_items"), R"([
        {"id":1,"sku":"BT-1","name":"Boots","category":null,"accountId":null,"isActive":true,
         "lastUnitCostCents":501,"lastPurchased":"2026-03-05"},
        {"id":2,"sku":null,"name":"Awls","category":null,"accountId":null,"isActive":false,
         "lastUnitCostCents":null,"lastPurchased":null}])"_json);
}

TEST_F(Items, ReportWhatWasBoughtLessWhatWasReturned) {
    // Boots come to 3 - 1 + 1 = 3 units and 1500 - 500 + 1000 = 2000 cents, or 667 each. Both end
    // dates are within the report.
    save(purchase(boots, 300, 15'00_cents, "2026-03-01"));
    auto returned = purchase(boots, 100, 5'00_cents, "2026-03-31");
    returned.is_credit = true;
    save(returned);
    auto elsewhere = purchase(boots, 100, 10'00_cents, "2026-03-15");
    elsewhere.vendor_id = add_vendor("atlantic Boots");
    save(elsewhere);
    save(purchase({}, 0, 7'00_cents, "2026-03-15"));
    save(purchase(boots, 100, 99'00_cents, "2026-04-01"));
    // Rent goes to 6100, and the report leaves it out even of the total that isn't itemized.
    save(bill(900'00_cents));

    EXPECT_EQ(call("inventory_purchases", {{"from", "2026-03-01"}, {"to", "2026-03-31"}}), R"({
        "from":"2026-03-01","to":"2026-03-31",
        "items":[{"itemId":1,"sku":"BT-1","name":"Boots","category":null,"quantity":300,"costCents":2000,
                  "averageUnitCostCents":667,
                  "vendors":[{"vendorId":2,"vendorName":"atlantic Boots","quantity":100,"costCents":1000},
                             {"vendorId":1,"vendorName":"Northern Supply","quantity":200,"costCents":1000}]}],
        "itemTotalCents":2000,"notItemizedCents":700})"_json);
    EXPECT_EQ(refusal("inventory_purchases", {{"from", "2026-03-01"}, {"to", "2026-04-31"}}),
              "Enter valid dates (YYYY-MM-DD).");
    EXPECT_EQ(refusal("inventory_purchases", {{"from", "2026-03-02"}, {"to", "2026-03-01"}}),
              "The start date must be on or before the end date.");
}

} // namespace
} // namespace quorin::test
