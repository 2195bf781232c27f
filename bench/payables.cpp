#include "books.h"
#include "inventory/items.h"
#include "ledger/accounts.h"
#include "payables/bill_saving.h"
#include "payables/payments.h"
#include "payables/vendors.h"

namespace quorin::bench {
namespace {

using namespace payables;

constexpr int bills_a_vendor = 20;
constexpr int bills_an_item = 40;
constexpr RowId chequing = 2;

bills::BillInput stock_order(db::Connection& books, RowId vendor_id, RowId item_id, Date date) {
    const auto account_id = ledger::account_id_by_number(books, "5000");
    return {.vendor_id = vendor_id,
            .bill_date = date.iso(),
            .due_date = date.plus_days(30).iso(),
            .lines = {{account_id, "Stock", 1200, 45'50_cents, {}, 1, {}, item_id}, {account_id, "Freight", {}, {}, 25'00_cents}}};
}

/// Each bill has a payment, and one in ten of those falls short.
void fill_payables(db::Connection& books, int bill_count) {
    const int vendor_count = bill_count / bills_a_vendor;
    const int item_count = bill_count / bills_an_item;
    db::Transaction transaction{books};
    for (int n = 0; n < vendor_count; ++n) {
        vendors::save(books, {.name = fmt::format("Vendor {}", n)});
    }
    for (int n = 0; n < item_count; ++n) {
        inventory::save_item(books, {.name = fmt::format("Item {}", n), .is_active = true});
    }
    for (int n = 0; n < bill_count; ++n) {
        auto bill = stock_order(books, n % vendor_count + 1, n % item_count + 1, Date{2022, 1, 1}.plus_days(n * 1800 / bill_count));
        bill.bill_number = fmt::format("INV-{}", n);
        const auto id = bills::save(books, bill, true);
        const auto total = books.one<Cents>("SELECT total_cents FROM bills WHERE id = ?1", id);
        payments::create(books, {.vendor_id = bill.vendor_id,
                                 .date = bill.due_date,
                                 .account_id = chequing,
                                 .cheque_number = n + 1,
                                 .allocations = {{id, {}, n % 10 == 0 ? 100'00_cents : total}}});
    }
    transaction.commit();
}

template <int BillCount>
test::App& generated() {
    static test::App app;
    if (!commands::current_company_path(app.state)) {
        app.open_new_company();
        app.state.with_books([](db::Connection& books) { fill_payables(books, BillCount); });
    }
    return app;
}

/// The same work on 2,000 bills and on 20,000, and how much longer it may take on the larger books.
struct Growth {
    using Prepare = std::function<Work(test::App&)>;

    Growth(const std::string& name, const Prepare& prepare, double limit)
        : small(fmt::format("payables/{}, a tenth", name), [=] { return prepare(generated<2'000>()); }),
          large("payables/" + name, [=] { return prepare(generated<20'000>()); }), row(large.name, small.name, limit) {}
    /// For work that adds to the books.
    Growth(const std::string& name, int runs, const Prepare& prepare, double limit)
        : small(fmt::format("payables/{}, a tenth", name), runs, [=] { return prepare(generated<2'000>()); }),
          large("payables/" + name, runs, [=] { return prepare(generated<20'000>()); }),
          row(large.name, small.name, limit) {}

    Timing small;
    Timing large;
    Ratio row;
};

Growth::Prepare sending(std::string name, test::Arguments arguments = {}) {
    return [=](test::App& app) { return command(app, name, arguments); };
}

const Growth vendor_list{"list vendors", sending("list_vendors", {{"today", "2026-12-31"}}), 12};
const Growth bill_list{"list bills", sending("list_bills"), 12};
const Growth payment_list{"list payments", sending("list_bill_payments"), 12};
const Growth aging{"aging", sending("payables_aging", {{"asOf", "2026-12-31"}}), 12};
const Growth item_list{"list items", sending("list_inventory_items"), 12};
const Ratio list_rows[] = {{vendor_list.large.name, trial_balance, 3},
                           {bill_list.large.name, trial_balance, 3},
                           {aging.large.name, trial_balance, 3},
                           {item_list.large.name, trial_balance, 3}};

const Growth one_bill{"read a bill", sending("get_bill", {{"id", 1000}}), 2};
const Growth one_vendor{"one vendor's open items", sending("vendor_open_items", {{"vendorId", 51}}), 2};

constexpr int postings = 100;
const Growth posting{"post a bill", postings,
                     [](test::App& app) {
                         return command(app, "save_bill",
                                        {{"bill", stock_order(app.sql(), 1, 1, {2030, 1, 15})}, {"post", true}});
                     },
                     2};
const Growth paying{"pay a bill", postings,
                    sending("create_bill_payment",
                            {{"payment", payments::PaymentInput{.vendor_id = 1,
                                                                .date = "2030-01-15",
                                                                .account_id = chequing,
                                                                .allocations = {{1, {}, 1_cents}}}}}),
                    2};

} // namespace
} // namespace quorin::bench
