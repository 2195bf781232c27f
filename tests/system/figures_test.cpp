// What the lists and reports answer on a business's year, pinned: a read made faster must give the same bytes. A
// change of what a read shows changes its pin on purpose, and the failure prints the new one.

#include "commands/dispatch.h"
#include "inventory/items.h"
#include "payables/bill_saving.h"
#include "support/books_test.h"
#include "support/business.h"

#include <regex>

namespace quorin::test {
namespace {

/// FNV-1a over every reply, so that the pins stay short and the same on every machine.
class Digest {
public:
    void add(std::string_view text) {
        for (const unsigned char c : text) {
            value_ = (value_ ^ c) * 0x100000001b3;
        }
        value_ = (value_ ^ '\n') * 0x100000001b3;
    }
    std::string hex() const { return fmt::format("{:016x}", value_); }

private:
    std::uint64_t value_ = 0xcbf29ce484222325;
};

class Figures : public BooksTest {
protected:
    void read(std::string_view command, const Arguments& arguments = {}) {
        const auto reply = send(command, arguments);
        EXPECT_TRUE(reply.starts_with(R"({"ok")")) << command << ": " << reply;
        // The moment a reconciliation was finished is the clock's, not the books'.
        static const std::regex finished_at{R"("finishedAt":"[^"]*")"};
        digests[std::string{command}].add(std::regex_replace(reply, finished_at, R"("finishedAt":"")"));
    }

    /// Items bought through the year, some on bills that are later voided, so that the purchases and the items' last
    /// costs have something to show.
    void buy_items() {
        const auto stock = account("5000");
        std::vector<RowId> items;
        for (int n = 1; n <= 3; ++n) {
            items.push_back(call<RowId>(
                "save_inventory_item",
                {{"item",
                  inventory::Item{.name = fmt::format("Item {}", n), .account_id = stock, .is_active = true}}}));
        }
        for (int month = 1; month <= 12; ++month) {
            const Date day{Business::year, month, 10};
            const payables::bills::BillLineInput line{.account_id = stock,
                                                      .description = "Stock",
                                                      .quantity = month * 100,
                                                      .unit_price_cents = Cents{month * 3'17},
                                                      .tax_code_id = tax_code("HST-NS"),
                                                      .item_id = items[static_cast<std::size_t>(month % 3)]};
            const auto id =
                call<RowId>("save_bill", {{"bill", payables::bills::BillInput{.vendor_id = 1,
                                                                              .bill_date = day.iso(),
                                                                              .due_date = day.plus_days(30).iso(),
                                                                              .lines = {line, line}}},
                                          {"post", true}});
            if (month % 5 == 0) {
                call("void_bill", {{"id", id}});
            }
        }
    }

    std::map<std::string, Digest> digests;
};

TEST_F(Figures, EveryChangedReadAnswersAsBefore) {
    Business business{*this, usual_seed};
    buy_items();
    for (Date today{Business::year, 1, 1}; today.year() == Business::year; today = today.plus_days(1)) {
        for (int done = 0; done < 5; ++done) {
            commands::dispatch(state, business.next_request(today)); // some are refused, as they should be
        }
    }

    // Whatever applied, removed, voided or moved them, each document keeps the day its applications settle it on.
    for (const std::string_view table : {"invoices", "customer_payments", "bills", "bill_payments"}) {
        EXPECT_TRUE(sql().exists(fmt::format("SELECT 1 FROM {} WHERE settled_on IS NOT NULL", table))) << table;
        EXPECT_FALSE(sql().exists(fmt::format(
            "SELECT 1 FROM {0} d JOIN {0}_settled s ON s.id = d.id WHERE d.settled_on IS NOT s.settled_on", table)))
            << table;
    }

    // And each account's months add up to its lines.
    EXPECT_TRUE(sql().exists("SELECT 1 FROM account_months"));
    EXPECT_FALSE(sql().exists(R"(
        SELECT 1 FROM (SELECT account_id, substr(date, 1, 7) AS month, debit_cents - credit_cents AS net
                       FROM journal_lines UNION ALL SELECT account_id, month, -net_debit_cents FROM account_months)
        GROUP BY account_id, month HAVING sum(net) <> 0)"));

    const auto accounts = sql().all<RowId>("SELECT id FROM accounts ORDER BY id");
    for (int month = 1; month <= 12; ++month) {
        const Date first{Business::year, month, 1};
        const auto last = first.last_of_month();
        // Read after the whole year, so that what was settled later still counts as open on the day.
        for (const auto day : {first.plus_days(14), last}) {
            read("receivables_aging", {{"asOf", day}});
            read("payables_aging", {{"asOf", day}});
            read("list_customers", {{"today", day}});
            read("list_vendors", {{"today", day}});
            read("gst_hst_periods", {{"date", day}, {"today", day}});
            read("gst_hst_instalment_year", {{"date", day}});
        }
        for (const auto id : accounts) {
            read("general_ledger", {{"from", first}, {"to", last}, {"accountId", id}});
        }
        read("inventory_purchases", {{"from", first}, {"to", last}});
    }
    read("general_ledger", {{"from", Date{Business::year, 1, 1}}, {"to", Date{Business::year, 12, 31}}});
    read("gst_hst_old_books");
    read("list_inventory_items");
    read("list_invoices");
    read("list_bills");
    for (const auto id : sql().all<RowId>("SELECT id FROM customers ORDER BY id")) {
        read("customer_open_items", {{"customerId", id}});
    }
    for (const auto id : sql().all<RowId>("SELECT id FROM vendors ORDER BY id")) {
        read("vendor_open_items", {{"vendorId", id}});
    }
    for (const auto id : sql().all<RowId>("SELECT id FROM reconciliations ORDER BY id")) {
        read("get_reconciliation", {{"id", id}});
    }

    const std::map<std::string, std::string> pinned{
        {"customer_open_items", "2b7aa8595aa46755"}, {"general_ledger", "f9d83de246c87dce"},
        {"get_reconciliation", "8f685968e14a5d27"},  {"gst_hst_instalment_year", "5e8e81c11f1ab3a1"},
        {"gst_hst_old_books", "07ce9b625507e9cd"},   {"gst_hst_periods", "3121df8aece87f23"},
        {"inventory_purchases", "cf0eab5357dce2f6"}, {"list_bills", "1edabbc30d55bbd0"},
        {"list_customers", "f7a3a5781685d6d2"},      {"list_inventory_items", "46444b6bf69bf23f"},
        {"list_invoices", "efc140b481ac681c"},       {"list_vendors", "fc6fcd0a09b6b43f"},
        {"payables_aging", "2acb6111fb25966e"},      {"receivables_aging", "ef78e82ec9a2bd49"},
        {"vendor_open_items", "8a602f4197f4df24"},
    };
    for (const auto& [command, digest] : digests) {
        EXPECT_EQ(digest.hex(), pinned.at(command)) << "{\"" << command << "\", \"" << digest.hex() << "\"},";
    }
}

} // namespace
} // namespace quorin::test
