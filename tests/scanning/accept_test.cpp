#include "payables/bills.h"
#include "scanning/accept.h"
#include "scanning_test.h"

namespace quorin::test {
namespace {

class BillFromScan : public ScanningTest {
protected:
    void add_line_for(std::optional<std::string> sku, std::string name) {
        scan.lines.push_back({.amount_cents = 1'00_cents, .quantity = 200, .new_item = inventory::Item{{}, sku, name}});
    }

    payables::bills::BillDetail create() {
        const auto id = call<RowId>("create_bill_from_scan", {{"scan", scan}});
        return call<payables::bills::BillDetail>("get_bill", {{"id", id}});
    }
    std::string refused() { return refusal("create_bill_from_scan", {{"scan", scan}}); }

    scanning::ScanAccept scan{.new_vendor = payables::vendors::Vendor{.name = "Northern Supply"},
                              .bill_number = "INV-7",
                              .bill_date = "2026-03-01",
                              .due_date = "2026-03-31",
                              .attachment = test_pdf};
};

TEST_F(BillFromScan, MakesADraftWithItsVendorAndItsFile) {
    scan.new_vendor->id = add_vendor({.name = "Someone Else"});
    scan.is_credit = true;
    scan.lines = {{account("5000"), "Paper", 100'00_cents, tax_code("HST-ON"), 13'02_cents, 300}};

    const auto detail = create();
    const auto bill = json::to_value(detail)["bill"];
    EXPECT_EQ(bill["status"], "draft");
    EXPECT_EQ(bill["vendorName"], "Northern Supply");
    EXPECT_EQ(bill["dueDate"], "2026-03-01");
    EXPECT_EQ(bill["totalCents"], 113'02);
    EXPECT_EQ(detail.lines.at(0).quantity, std::nullopt);
    EXPECT_EQ(call("get_bill_attachment", {{"billId", bill["id"]}}), json::to_value(test_pdf));
    EXPECT_EQ(sql().one<int>("SELECT COUNT(*) FROM vendors"), 2);
    EXPECT_THAT(balances(), IsEmpty());
}

TEST_F(BillFromScan, LinesShareANewItemOnlyWhenItIsTheSame) {
    add_line_for("AB-1", "Boots");
    add_line_for(" ab-1", "Boots, brown");
    add_line_for({}, "Blue Widget Inc.");
    add_line_for("", "blue widget");
    add_line_for(" ", "Laces");
    add_line_for("laces", "Polish");
    add_line_for({}, "+");
    add_line_for({}, "#");
    add_line_for({}, "Never made");
    scan.lines.back().existing_item_id = 1;

    std::vector<RowId> items;
    for (const auto& line : create().lines) {
        items.push_back(line.item_id.value());
    }
    EXPECT_THAT(items, ElementsAre(1, 1, 2, 2, 3, 4, 5, 6, 1));
    EXPECT_EQ(sql().one<int>("SELECT COUNT(*) FROM inventory_items WHERE is_active"), 6);
}

TEST_F(BillFromScan, ARefusalSavesNothing) {
    add_item({.sku = "TAKEN", .name = "Boots", .is_active = true});
    add_line_for("FREE", "Socks");
    add_line_for("taken", "Laces");
    EXPECT_EQ(refused(), "Line 2, new item: Code taken is already used by Boots.");
    scan.lines.pop_back();

    scan.due_date = "2026-02-01";
    EXPECT_EQ(refused(), "The due date can't be before the bill date.");
    scan.due_date = scan.bill_date;

    sql().execute("CREATE TRIGGER full BEFORE INSERT ON bill_attachments BEGIN SELECT RAISE(ABORT, 'No room'); END");
    EXPECT_THAT(refused(), HasSubstr("No room"));
    sql().execute("DROP TRIGGER full");

    keep_only({"purchases", "invoice_scanning"});
    EXPECT_EQ(refused(), "Inventory is turned off for this company, so new items can't be added.");
    scan.lines[0].new_item.reset();

    create();
    EXPECT_EQ(refused(), "New vendor: There's already a vendor named Northern Supply.");
    scan.existing_vendor_id = 1;
    EXPECT_EQ(refused(), "Bill INV-7 from Northern Supply has already been entered (dated 2026-03-01).");
    scan.existing_vendor_id.reset();
    scan.new_vendor.reset();
    EXPECT_EQ(refused(), "Choose the vendor, or add them as a new vendor.");
}

} // namespace
} // namespace quorin::test
