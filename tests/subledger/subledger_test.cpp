// The shared code against the payables tables. The sales tests take it through the receivables ones.

#include "subledger/aging.h"
#include "subledger/applications.h"
#include "subledger/contacts.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

using namespace subledger;

class Subledger : public BooksTest {
protected:
    Subledger() { sql().execute("INSERT INTO vendors (name) VALUES ('Zenith'), ('acme')"); }

    Document bill(std::string_view date, Cents total, Kind kind = Kind::bill, RowId vendor = 1) {
        return {kind, sql().insert("INSERT INTO bills (vendor_id, bill_date, due_date, status, total_cents, is_credit) "
                                   "VALUES (?1, ?2, ?2, 'posted', ?3, ?4)",
                                   vendor, date, total, kind == Kind::credit)};
    }
    Document payment(std::string_view date, Cents amount, Kind kind = Kind::payment) {
        return {kind,
                sql().insert("INSERT INTO bill_payments (vendor_id, date, account_id, amount_cents, is_refund, "
                             "journal_entry_id) VALUES (1, ?1, 1, ?2, ?3, ?4)",
                             date, amount, kind == Kind::refund, post(transfer("2026-01-01", "1000", "1010", amount)))};
    }
    std::vector<std::string> open_on(Date date, std::optional<RowId> vendor = std::nullopt) {
        std::vector<std::string> items;
        for (const auto& item : open_items(sql(), payables, date, vendor)) {
            items.push_back(fmt::format("{} {} {}", item.contact_name, item.number ? *item.number : noun(item.kind),
                                        item.open_cents));
        }
        return items;
    }
};

TEST_F(Subledger, CountsAnApplicationOnlyOnceItAndBothDocumentsAreDated) {
    const auto owed = bill("2026-03-01", 100'00_cents);
    const auto paid = payment("2026-03-02", 30'00_cents);
    const auto other = bill("2026-03-05", 5'00_cents, Kind::bill, 2);
    sql().execute("UPDATE bill_payments SET cheque_number = 512");
    EXPECT_EQ(error_of([&] { apply(sql(), payables, "2026-03-10", paid, other, 1_cents); }),
              "The bill is from a different vendor.");
    apply(sql(), payables, "2026-03-10", paid, owed, 30'00_cents);

    EXPECT_THAT(open_on({2026, 3, 9}),
                ElementsAre("acme bill $5.00", "Zenith bill $100.00", "Zenith Cheque 512 -$30.00"));
    EXPECT_THAT(open_on({2026, 3, 10}, 1), ElementsAre("Zenith bill $70.00"));

    sql().execute("UPDATE bills SET bill_date = '2026-04-01', due_date = '2026-04-01' WHERE id = ?1", owed.id);
    EXPECT_THAT(open_on({2026, 3, 31}, 1), ElementsAre("Zenith Cheque 512 -$30.00"));
    EXPECT_THAT(open_on({2026, 4, 1}, 1), ElementsAre("Zenith bill $70.00"));
}

TEST_F(Subledger, NamesTheOtherDocumentOfEachApplication) {
    const auto owed = bill("2026-03-01", 100'00_cents);
    const auto credit = bill("2026-03-02", 20'00_cents, Kind::credit);
    const auto paid = payment("2026-03-03", 30'00_cents);
    sql().execute("UPDATE bills SET bill_number = 'A7' WHERE id = ?1", owed.id);
    sql().execute("UPDATE bill_payments SET cheque_number = 512");
    apply(sql(), payables, "2026-03-04", paid, owed, 30'00_cents);
    apply(sql(), payables, "2026-03-03", credit, owed, 5'00_cents);
    apply(sql(), payables, "2026-03-05", credit, payment("2026-03-05", 1_cents, Kind::refund), 1_cents);
    sql().execute("UPDATE bill_payments SET voided_at = '2026-03-06' WHERE id = ?1", paid.id);

    EXPECT_EQ(json::to_value(applications(sql(), payables, owed)), R"([
        {"id": 2, "date": "2026-03-03", "kind": "credit", "docId": 2, "label": "Credit note dated 2026-03-02",
         "amountCents": 500, "effective": true},
        {"id": 1, "date": "2026-03-04", "kind": "payment", "docId": 1, "label": "Payment 2026-03-03 · cheque 512",
         "amountCents": 3000, "effective": false}])"_json);
    const auto used_for = applications(sql(), payables, credit);
    EXPECT_EQ(used_for.at(0).label, "Bill #A7");
    EXPECT_EQ(used_for.at(1).label, "Refund 2026-03-05");
}

TEST_F(Subledger, AgesChargesButNotCredits) {
    const Date as_of{2026, 6, 30};
    const std::pair<int, std::uint32_t> cases[] = {{-40, 0}, {0, 0},  {1, 1},  {30, 1}, {31, 2},
                                                   {60, 2},  {61, 3}, {90, 3}, {91, 4}, {900, 4}};
    for (const auto& [days, bucket] : cases) {
        const auto line = age({.due_date = as_of.plus_days(-days), .open_cents = 1_cents}, as_of);
        EXPECT_EQ(line.days_overdue, days);
        EXPECT_EQ(line.bucket, bucket) << days;
    }

    bill("2026-05-01", 100'00_cents);
    bill("2026-01-01", 20'00_cents, Kind::credit);
    payment("2026-06-20", 3'00_cents, Kind::refund);
    post(transfer("2026-06-30", "6100", "2000", 7'00_cents));
    const auto report = aging(sql(), payables, as_of.iso());
    EXPECT_EQ(report.buckets, (Buckets{-20'00_cents, 3'00_cents, 100'00_cents}));
    EXPECT_EQ(report.ledger_balance_cents, 7'00_cents);
    EXPECT_EQ(subledger::balances(sql(), payables, as_of.iso())[1].overdue_cents, 100'00_cents);
}

} // namespace
} // namespace quorin::test
