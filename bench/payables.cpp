/*
 * Fills books with vendors, stock items, bills and payments, then times payables and inventory
 * commands against them. Three fills supply the books: fill_payables for the Growth timings, the
 * paid history written through the buying hooks, and fill_bills_without_items. Later rows are
 * reached by fixed ids, so the fills count on new books numbering vendors, items and bills from 1
 * in the order they are saved. The measurements are objects at namespace scope, declared so that
 * each stands above the ratios that read its name.
 */
#include "books.h"
#include "growth.h"
#include "inventory/items.h"
#include "ledger/accounts.h"
#include "paid_history.h"
#include "payables/bill_saving.h"
#include "payables/payments.h"
#include "payables/vendors.h"
#include "scanning/context.h"

namespace quorin::bench {
namespace {

using namespace payables;

// At 2,000 bills this makes 100 vendors, and the next constant 50 items. fill_payables needs at
// least 40 bills: with fewer there is no item, and the modulo by item_count divides by zero.
constexpr int bills_a_vendor = 20;
constexpr int bills_an_item = 40;
// Written as a row id, where stock_order looks its account up by number. It holds as long as new
// books give that account row 2.
constexpr RowId chequing = 2;

// The item stands on the first line, and post_order relies on that when it clears it. The bill
// falls due thirty days after its date, so one of 2022-01-01 is due on 2022-01-31, the day
// fill_payables pays it. No bill number is set here; callers that want one add it.
bills::BillInput stock_order(db::Connection& books, RowId vendor_id, RowId item_id, Date date) {
    const auto account_id = ledger::account_id_by_number(books, "5000");
    return {.vendor_id = vendor_id,
            .bill_date = date.iso(),
            .due_date = date.plus_days(30).iso(),
            .lines = {{account_id, "Stock", 1200, 45'50_cents, {}, 1, {}, item_id},
                      {account_id, "Freight", {}, {}, 25'00_cents}}};
}

/// Each bill has a payment, and one in ten of those falls short.
void fill_payables(db::Connection& books, int bill_count) {
    const int vendor_count = bill_count / bills_a_vendor;
    const int item_count = bill_count / bills_an_item;
    // One transaction spans the whole fill, so the commit is reached once every bill has its
    // payment, and the thousands of saves do not each pay for a commit.
    db::Transaction transaction{books};
    for (int n = 0; n < vendor_count; ++n) {
        vendors::save(books, {.name = fmt::format("Vendor {}", n)});
    }
    for (int n = 0; n < item_count; ++n) {
        inventory::save_item(books, {.name = fmt::format("Item {}", n), .is_active = true});
    }
    for (int n = 0; n < bill_count; ++n) {
        // With 2,000 bills, n = 105 gives vendor 6, item 6 and day 94, which is 2022-04-05.
        // Multiplying before dividing spreads the bills evenly over 1,800 days, but the product
        // must fit an int, which it does up to about 1.19 million bills.
        auto bill = stock_order(books, n % vendor_count + 1, n % item_count + 1,
                                Date{2022, 1, 1}.plus_days(n * 1800 / bill_count));
        bill.bill_number = fmt::format("INV-{}", n);
        const auto id = bills::save(books, bill, true);
        // The total is read back from the saved bill, so a full payment matches it to the cent
        // without repeating the sums here.
        const auto total = books.one<Cents>("SELECT total_cents FROM bills WHERE id = ?1", id);
        // With 100 vendors the short payments all fall on vendors 1, 11, 21 and so on, because
        // both cycles run on n.
        payments::create(books, {.vendor_id = bill.vendor_id,
                                 .date = bill.due_date,
                                 .account_id = chequing,
                                 .cheque_number = n + 1,
                                 .allocations = {{id, {}, n % 10 == 0 ? 100'00_cents : total}}});
    }
    transaction.commit();
}

using PayablesGrowth = Growth<fill_payables>;

// The fixed date makes the answer independent of the day of the run. It lies after the last bill
// date, which is 2026-12-05 at the latest.
const PayablesGrowth vendor_list{"payables/list vendors", 15, 12, sending("list_vendors", {{"today", "2026-12-31"}})};
const PayablesGrowth bill_list{"payables/list bills", 15, 12, sending("list_bills")};
const PayablesGrowth payment_list{"payables/list payments", 15, 12, sending("list_bill_payments")};
const PayablesGrowth aging{"payables/aging", 15, 12, sending("payables_aging", {{"asOf", "2026-12-31"}})};
const PayablesGrowth item_list{"payables/list items", 15, 12, sending("list_inventory_items")};
// Ratios read the names of timings declared above them. Objects in one source file are initialised
// in order of declaration, so moving a ratio above its timing would read a name not yet
// constructed.
const Ratio vendors_row{vendor_list.large.name, trial_balance, 3};
const Ratio bills_row{bill_list.large.name, trial_balance, 3};
const Ratio aging_row{aging.large.name, trial_balance, 3};
const Ratio items_row{item_list.large.name, trial_balance, 3};

// Bill 1000 and, below, vendor 52 must exist in the smaller books too, which takes at least 1,040
// bills at twenty a vendor.
const PayablesGrowth one_bill{"payables/read a bill", 300, 2, sending("get_bill", {{"id", 1000}})};
const PayablesGrowth one_vendor{"payables/a vendor's open items", 300, 2,
                                sending("vendor_open_items", {{"vendorId", 52}})};

// The order, with its account lookup, is built while the Work is made, so running the Work does
// not repeat it.
Work post_bill(test::App& app) {
    return command(app, "save_bill", {{"bill", stock_order(app.sql(), 1, 1, {2030, 1, 15})}, {"post", true}});
}
// Bill 1 comes from n = 0, one of those paid short, so it still has a balance. A cent at a time
// leaves room for many repeats.
const payments::PaymentInput a_cent{
    .vendor_id = 1, .date = "2030-01-15", .account_id = chequing, .allocations = {{1, {}, 1_cents}}};
const PayablesGrowth posting{"payables/post a bill", 100, 2, post_bill};
const PayablesGrowth paying{"payables/pay a bill", 100, 2, sending("create_bill_payment", {{"payment", a_cent}})};

void add_vendor(db::Connection& books, int n) {
    vendors::save(books, {.name = fmt::format("Vendor {}", n)});
}

// Clearing the item turns the stock line into a plain account line. Item 1 therefore need not
// exist, and books filled this way hold no purchases by item.
RowId post_order(db::Connection& books, RowId vendor_id, Date date, int number) {
    auto order = stock_order(books, vendor_id, 1, date);
    order.lines.front().item_id.reset();
    order.bill_number = fmt::format("INV-{}", number);
    return bills::save(books, order, true);
}

void pay_by_cheque(db::Connection& books, RowId vendor_id, RowId bill_id, Date date, Cents amount, int number) {
    payments::create(books, {.vendor_id = vendor_id,
                             .date = date.iso(),
                             .account_id = chequing,
                             .cheque_number = number,
                             .allocations = {{bill_id, {}, amount}}});
}

// The buying side of the paid history, as functions whose parameters match those in the sales
// benchmarks. It is a template argument below, so it must be a named object at namespace scope.
const SideWriter buying{subledger::payables, add_vendor, post_order, pay_by_cheque};

using AfterPaidHistory = AfterHistory<fill_paid_history<buying>>;

const AfterPaidHistory aging_after{"payables/aging", "settled", 30,
                                   sending("payables_aging", {{"asOf", "2026-12-31"}})};
const AfterPaidHistory vendors_after{"payables/list vendors", "settled", 30,
                                     sending("list_vendors", {{"today", "2026-12-31"}})};

/// What the Bills screen asks for as it opens on its Unpaid tab.
Work opening_the_bills(test::App& app) {
    return in_turn({command(app, "list_bills", {{"show", "unpaid"}}), command(app, "list_bills", {{"show", "drafts"}}),
                    command(app, "list_vendors", {{"today", "2026-12-31"}})});
}
const AfterPaidHistory bills_screen{"payables/the Bills screen's Unpaid tab", "settled", 30, opening_the_bills};
/// What the screen asks of books with nothing unpaid or drafted, to tell them from books with no bill at all.
const AfterPaidHistory any_bill{"payables/whether there is any bill", "settled", 30,
                                sending("list_bills", {{"show", "latest"}})};

/// Years of bills without items, and then the same December's: a month's purchases by item, and the items, of books
/// that have none.
void fill_bills_without_items(db::Connection& books, int history_count) {
    constexpr int vendor_count = 100;
    constexpr int month_count = 200;
    db::Transaction transaction{books};
    for (int n = 0; n < vendor_count; ++n) {
        add_vendor(books, n);
    }
    const auto history_days = Date{2022, 1, 1}.days_until({2026, 12, 1});
    for (int n = 0; n < history_count + month_count; ++n) {
        // History stops at 2026-11-30 at the latest, since its day offset stays below
        // history_days. The 200 bills after it cover December 1 to 31 whatever the length of the
        // history. A history of zero never reaches the division.
        const auto date = n < history_count ? Date{2022, 1, 1}.plus_days(n * history_days / history_count)
                                            : Date{2026, 12, 1}.plus_days((n - history_count) * 31 / month_count);
        post_order(books, n % vendor_count + 1, date, n);
    }
    transaction.commit();
}

using AfterBills = AfterHistory<fill_bills_without_items>;

const AfterBills month_purchases{"inventory/a month's purchases by item", "bills", 100,
                                 sending("inventory_purchases", {{"from", "2026-12-01"}, {"to", "2026-12-31"}})};
const AfterBills no_items{"inventory/list items, of none", "bills", 100, sending("list_inventory_items")};

Work describe_company(test::App& app) {
    // The context is loaded inside with_books and described after that returns. The Work holds app
    // by reference, so app must outlive it.
    return [&] { scanning::company_context(app.state.with_books(scanning::load_context)); };
}
const PayablesGrowth scan_context{"scanning/describe the company", 15, 15, describe_company};

} // namespace
} // namespace quorin::bench
