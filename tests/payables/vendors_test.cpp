/*
 * Saves vendors with untidy or clashing details and checks what is stored or refused, then checks
 * that turning modules off closes their commands.
 */
#include "payables_test.h"

namespace quorin::test {
namespace {

using Vendors = PayablesTest;

TEST_F(Vendors, AreTidiedAndChecked) {
    // The name and tax number are stored trimmed, the latter in capitals too, and an email of
    // spaces becomes none.
    Vendor input{.id = vendor, .name = " northern supply ", .email = "  ", .tax_number = " 123456789rt0001 "};
    call("save_vendor", {{"vendor", input}});
    const auto stored = call<Vendor>("get_vendor", {{"id", vendor}});
    EXPECT_EQ(stored.name, "northern supply");
    EXPECT_EQ(stored.email, std::nullopt);
    EXPECT_EQ(stored.tax_number, "123456789RT0001");

    input.default_account_id = account("2000");
    EXPECT_THAT(refusal("save_vendor", {{"vendor", input}}), StartsWith("Choose what the bill is for"));
    // Without an id this is a new vendor, and its name clashes whatever the case of its letters.
    EXPECT_EQ(refusal("save_vendor", {{"vendor", Vendor{.name = "NORTHERN SUPPLY"}}}),
              "There's already a vendor named NORTHERN SUPPLY.");
}

TEST_F(Vendors, AreOutOfReachWhileTheModuleIsOff) {
    call("set_modules", {{"modules", std::vector{"sales"}}});
    EXPECT_THAT(refusal("get_vendor", {{"id", vendor}}), StartsWith("Purchases & Payables is turned off"));
    EXPECT_THAT(refusal("list_inventory_items"), StartsWith("Inventory is turned off"));
}

} // namespace
} // namespace quorin::test
