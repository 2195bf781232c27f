/*
 * Fills the buying side of the demo: vendors and items first, as the bills refer to their ids,
 * then bills and the payments that settle most of them. add_bill hands back a PostedBill, which
 * pay_bill turns into a payment of the full amount, either by cheque or by the owner. The owner is
 * later paid back for one bill, and the last two bills are left open.
 */
#include "demo/samples.h"
#include "inventory/items.h"
#include "payables/bill_saving.h"
#include "payables/bills.h"
#include "payables/owner.h"
#include "payables/payments.h"
#include "payables/vendors.h"

namespace quorin::demo {
namespace {

using namespace payables;

// What a payment needs to settle the bill without looking it up again.
struct PostedBill {
    RowId id;
    RowId vendor_id;
    Cents total;
};

RowId add_vendor(const Store& store, std::string name, std::string city, std::string_view account, int terms_days) {
    return vendors::save(store.books, {.name = std::move(name),
                                       .city = std::move(city),
                                       .province = "NS",
                                       .default_account_id = store.account(account),
                                       .default_tax_code_id = store.tax_code_id,
                                       .terms_days = terms_days});
}

RowId add_item(const Store& store, std::string sku, std::string name, std::string category) {
    return inventory::save_item(store.books, {.sku = std::move(sku),
                                              .name = std::move(name),
                                              .category = std::move(category),
                                              .account_id = store.account("5000"),
                                              .is_active = true});
}

PostedBill add_bill(const Store& store, RowId vendor_id, std::string number, int day, int due_day,
                    std::vector<bills::BillLineInput> lines) {
    const auto id = bills::save(store.books,
                                {.vendor_id = vendor_id,
                                 .bill_number = std::move(number),
                                 .bill_date = store.relative_date(day),
                                 .due_date = store.relative_date(due_day),
                                 .lines = std::move(lines)},
                                true);
    // The lines carry amounts and a tax code but no total, so the total comes from the saved bill
    // rather than from adding up the lines.
    return {id, vendor_id, bills::get(store.books, id).bill.total_cents};
}

/// By cheque; or, without a number, out of the owner's own pocket.
void pay_bill(const Store& store, const PostedBill& bill, int day, std::optional<std::int64_t> cheque_number) {
    // A single allocation carries the whole total, so nothing of the bill is left to pay. The
    // cheque number also picks the account: 1001 pays from 1010, while nullopt pays from 2500.
    payments::create(store.books, {.vendor_id = bill.vendor_id,
                                   .date = store.relative_date(day),
                                   .account_id = store.account(cheque_number ? "1010" : "2500"),
                                   .cheque_number = cheque_number,
                                   .allocations = {{.bill_id = bill.id, .amount_cents = bill.total}}});
}

} // namespace

void add_purchases(const Store& store) {
    // The bills below state their accounts and due days outright instead of leaning on these
    // defaults. The due days repeat the terms, such as the 30 days from -85 to -55, so a change to
    // a vendor's terms has to be made in both places.
    const auto apparel = add_vendor(store, "Atlantic Apparel Wholesale", "Dartmouth", "5000", 30);
    const auto footwear = add_vendor(store, "Bluenose Footwear Supply", "Lunenburg", "5000", 30);
    const auto landlord = add_vendor(store, "Spring Garden Properties", "Halifax", "6100", 0);
    const auto power = add_vendor(store, "Nova Power", "Halifax", "6110", 15);
    const auto stationer = add_vendor(store, "Maritime Office Supply", "Halifax", "6170", 0);

    const auto shirts = add_item(store, "FLN-M", "Men's flannel shirt", "Clothing");
    const auto jackets = add_item(store, "RJ-W", "Women's rain jacket", "Clothing");
    const auto boots = add_item(store, "LB-01", "Leather work boots", "Footwear");
    const auto socks = add_item(store, "WS-3", "Wool socks (3-pack)", "Accessories");

    const auto cost = [&](std::string_view account, std::string description, Cents amount) {
        return bills::BillLineInput{.account_id = store.account(account),
                                    .description = std::move(description),
                                    .amount_cents = amount,
                                    .tax_code_id = store.tax_code_id};
    };
    // Extends a cost line with the item and its quantity in hundredths, so 60 shirts become 6,000.
    // The amount is for the whole line and not for one unit: 1,110.00 for 60 shirts makes 18.50
    // each. Account 5000 is also the one that add_item gives every item, so the two should change
    // together.
    const auto stock = [&](RowId item_id, std::int64_t units, std::string description, Cents amount) {
        auto line = cost("5000", std::move(description), amount);
        line.item_id = item_id;
        line.quantity = units * 100;
        return line;
    };

    const auto clothing_order = add_bill(store, apparel, "AAW-1041", -85, -55,
                                         {stock(shirts, 60, "Flannel shirts, assorted sizes", 1'110'00_cents),
                                          stock(jackets, 40, "Rain jackets, navy and red", 1'680'00_cents)});
    pay_bill(store, clothing_order, -58, 1001);
    const auto footwear_order = add_bill(store, footwear, "BFS-2207", -70, -40,
                                         {stock(boots, 24, "Leather work boots", 1'896'00_cents),
                                          stock(socks, 80, "Wool socks, 3-packs", 520'00_cents)});
    pay_bill(store, footwear_order, -42, 1002);

    // Rent falls on days -90, -60 and -30, and each bill is due and paid on its own day. The
    // cheques are numbered 1003 to 1005, following the two used above; another numbered payment
    // before this loop would need the base moved.
    for (int month = 1; month <= 3; ++month) {
        const int day = -120 + 30 * month;
        const auto rent = add_bill(store, landlord, fmt::format("RENT-{}", month), day, day,
                                   {cost("6100", "Monthly rent, 1520 Barrington St.", 2'200'00_cents)});
        pay_bill(store, rent, day, 1002 + month);
    }

    // Paid by the owner two days after the bill's date, and so from account 2500 with no cheque.
    const auto electricity = add_bill(store, power, "NP-558812", -50, -35, {cost("6110", "Electricity", 165'00_cents)});
    pay_bill(store, electricity, -48, std::nullopt);
    const auto supplies =
        add_bill(store, stationer, "MOS-7731", -20, -20, {cost("6170", "Receipt paper, bags and labels", 89'00_cents)});
    pay_bill(store, supplies, -20, std::nullopt);
    // Covers the electricity alone. Its date has to follow the owner's payment on day -48; the
    // supplies, which the owner pays on day -20, aren't part of the amount.
    owner::reimburse_owner(store.books, {.date = store.relative_date(-30),
                                         .account_id = store.account("1010"),
                                         .amount_cents = electricity.total,
                                         .memo = "e-Transfer"});

    // One overdue and one not yet due, so that the aging has both to show.
    add_bill(store, footwear, "BFS-2290", -50, -20, {stock(boots, 10, "Leather work boots, restock", 790'00_cents)});
    // The restock keeps the unit costs of the first order: 740.00 for 40 shirts is 18.50 each, and
    // 840.00 for 20 jackets is 42.00 each. Due five days after the build day, it is the bill not
    // yet due.
    add_bill(store, apparel, "AAW-1088", -25, 5,
             {stock(shirts, 40, "Flannel shirts, restock", 740'00_cents),
              stock(jackets, 20, "Rain jackets, restock", 840'00_cents)});
}

} // namespace quorin::demo
