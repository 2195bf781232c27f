// The shared code against the payables tables. The sales tests take it through the receivables ones.

#include "payables/bills.h"
#include "subledger/aging.h"
#include "subledger/applications.h"
#include "subledger/contacts.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

using namespace subledger;

// Rows are written straight into the tables, without the commands that save bills and payments. A
// test can so set up any date, status or number, but has to keep the rows sensible itself.
class Subledger : public BooksTest {
protected:
    // Zenith gets id 1 and acme id 2. The small letter matters: acme is expected ahead of Zenith,
    // which a plain comparison of bytes would turn round.
    Subledger() { sql().execute("INSERT INTO vendors (name) VALUES ('Zenith'), ('acme')"); }

    // The total is given as a positive amount for credit notes too; is_credit carries the
    // difference. The date is also the due date.
    Document bill(std::string_view date, Cents total, Kind kind = Kind::bill, RowId vendor = 1) {
        return {kind, sql().insert("INSERT INTO bills (vendor_id, bill_date, due_date, status, total_cents, is_credit) "
                                   "VALUES (?1, ?2, ?2, 'posted', ?3, ?4)",
                                   vendor, date, total, kind == Kind::credit)};
    }
    // A payment needs a journal entry to point to. This one moves money between 1000 and 1010, so
    // it leaves Accounts Payable alone and a test can count on that balance. The vendor is Zenith
    // each time.
    Document payment(std::string_view date, Cents amount, Kind kind = Kind::payment) {
        return {kind,
                sql().insert("INSERT INTO bill_payments (vendor_id, date, account_id, amount_cents, is_refund, "
                             "journal_entry_id) VALUES (1, ?1, 1, ?2, ?3, ?4)",
                             date, amount, kind == Kind::refund, post(transfer("2026-01-01", "1000", "1010", amount)))};
    }
    std::vector<std::string> open_on(Date date, std::optional<RowId> vendor = std::nullopt) {
        std::vector<std::string> items;
        for (const auto& item : open_items(sql(), subledger::payables, date, vendor)) {
            // A document without a number is shown by the noun for its kind, such as "bill".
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
    // The payment is Zenith's and the bill acme's. One cent is well within both, so the vendor is
    // all that stands in the way.
    EXPECT_EQ(error_of([&] { apply(sql(), subledger::payables, "2026-03-10", paid, other, 1_cents); }),
              "The bill is from a different vendor.");
    apply(sql(), subledger::payables, "2026-03-10", paid, owed, 30'00_cents);

    // The day before the application, the bill and the payment are both open in full, though both
    // are dated by then.
    EXPECT_THAT(open_on({2026, 3, 9}),
                ElementsAre("acme bill $5.00", "Zenith bill $100.00", "Zenith Cheque 512 -$30.00"));
    // From its own day the application counts: $100.00 - $30.00 = $70.00, and the payment is used
    // up.
    EXPECT_THAT(open_on({2026, 3, 10}, 1), ElementsAre("Zenith bill $70.00"));

    // The bill is now dated after the application. Until April 1 there is no bill to pay, so on
    // March 31 the payment's $30.00 is open again.
    sql().execute("UPDATE bills SET bill_date = '2026-04-01', due_date = '2026-04-01' WHERE id = ?1", owed.id);
    EXPECT_THAT(open_on({2026, 3, 31}, 1), ElementsAre("Zenith Cheque 512 -$30.00"));
    EXPECT_THAT(open_on({2026, 4, 1}, 1), ElementsAre("Zenith bill $70.00"));
}

TEST_F(Subledger, NamesTheOtherDocumentOfEachApplication) {
    const auto owed = bill("2026-03-01", 100'00_cents);
    const auto credit = bill("2026-03-02", 20'00_cents, Kind::credit);
    const auto paid = payment("2026-03-03", 30'00_cents);
    sql().execute("UPDATE bills SET bill_number = 'A7' WHERE id = ?1", owed.id);
    // This sets the number on every payment there is, so it has to run before the refund below is
    // added. The refund's label is expected without a cheque.
    sql().execute("UPDATE bill_payments SET cheque_number = 512");
    apply(sql(), subledger::payables, "2026-03-04", paid, owed, 30'00_cents);
    // This is applied second but dated a day earlier, so the list below shows that the order is by
    // date and not by id.
    apply(sql(), subledger::payables, "2026-03-03", credit, owed, 5'00_cents);
    apply(sql(), subledger::payables, "2026-03-05", credit, payment("2026-03-05", 1_cents, Kind::refund), 1_cents);
    // A voided payment's application stays in the list, but is no longer effective.
    sql().execute("UPDATE bill_payments SET voided_at = '2026-03-06' WHERE id = ?1", paid.id);

    EXPECT_EQ(json::to_value(applications(sql(), subledger::payables, owed)), R"([
        {"id": 2, "date": "2026-03-03", "kind": "credit", "docId": 2, "label": "Credit note dated 2026-03-02",
         "amountCents": 500, "effective": true},
        {"id": 1, "date": "2026-03-04", "kind": "payment", "docId": 1, "label": "Payment 2026-03-03 · cheque 512",
         "amountCents": 3000, "effective": false}])"_json);
    // Seen from the credit note, the other document is first the bill and then the refund.
    const auto used_for = applications(sql(), subledger::payables, credit);
    EXPECT_EQ(used_for.at(0).label, "Bill #A7");
    EXPECT_EQ(used_for.at(1).label, "Refund 2026-03-05");
}

TEST_F(Subledger, AgesChargesButNotCredits) {
    const Date as_of{2026, 6, 30};
    // Each pair is the days overdue and the bucket. The edges are tried from both sides: up to 0
    // is bucket 0, 1 to 30 is 1, 31 to 60 is 2, 61 to 90 is 3, and from 91 on it is 4.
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
    // This is the one entry that touches account 2000, as the bills above have none. The ledger's
    // $7.00 and the documents' $83.00 differ on purpose, so neither figure can stand in for the
    // other.
    post(transfer("2026-06-30", "6100", "2000", 7'00_cents));
    const auto report = aging(sql(), subledger::payables, as_of.iso());
    // The bill is 60 days overdue on June 30 and falls in bucket 2, and the refund, at 10 days, in
    // bucket 1. The credit is far older, yet stays in bucket 0.
    EXPECT_EQ(report.buckets, (Buckets{-20'00_cents, 3'00_cents, 100'00_cents}));
    EXPECT_EQ(report.ledger_balance_cents, 7'00_cents);
    // Overdue is the bill alone: the refund's $3.00 isn't added and the credit's $20.00 isn't
    // taken off.
    EXPECT_EQ(subledger::balances(sql(), subledger::payables, as_of.iso())[1].overdue_cents, 100'00_cents);
}

// What is open on a day is read from the documents not settled by then, so each way that a document's settled day
// moves must move it: an application made or removed, a document voided, moved or changed in amount.
TEST_F(Subledger, ADocumentSettledLaterIsOpenOnEveryDayBefore) {
    // The $60.00 payment and the $40.00 credit together settle the bill, on March 20 when the
    // second is applied.
    const auto owed = bill("2026-03-01", 100'00_cents);
    const auto paid = payment("2026-03-02", 60'00_cents);
    const auto credit = bill("2026-03-03", 40'00_cents, Kind::credit);
    sql().execute("UPDATE bill_payments SET cheque_number = 7");
    sql().execute("UPDATE bills SET bill_number = 'A1' WHERE id = ?1", owed.id);
    sql().execute("UPDATE bills SET bill_number = 'C1' WHERE id = ?1", credit.id);
    apply(sql(), subledger::payables, "2026-03-10", paid, owed, 60'00_cents);
    const auto last = apply(sql(), subledger::payables, "2026-03-20", credit, owed, 40'00_cents);

    const std::vector<std::string> nothing;
    const auto part_paid = std::vector<std::string>{"Zenith A1 $40.00", "Zenith C1 -$40.00"};
    EXPECT_THAT(open_on({2026, 3, 9}),
                ElementsAre("Zenith A1 $100.00", "Zenith Cheque 7 -$60.00", "Zenith C1 -$40.00"));
    EXPECT_EQ(open_on({2026, 3, 19}), part_paid);
    EXPECT_EQ(open_on({2026, 3, 20}), nothing);

    // The day before the bill is settled, that day itself, and a later one. Every change below is
    // read on all three.
    const auto on_each_day = [&] {
        return std::vector{open_on({2026, 3, 19}), open_on({2026, 3, 20}), open_on({2026, 3, 31})};
    };

    // The bill now comes after both applications. On the 19th and 20th the payment and credit are
    // whole again, and by the 31st all three are settled.
    sql().execute("UPDATE bills SET bill_date = '2026-03-25', due_date = '2026-03-25' WHERE id = ?1", owed.id);
    const auto moved_credit = std::vector<std::string>{"Zenith Cheque 7 -$60.00", "Zenith C1 -$40.00"};
    EXPECT_EQ(on_each_day(), (std::vector{moved_credit, moved_credit, nothing}));
    // Each change is undone before the next, so that every case starts from the same settled bill.
    sql().execute("UPDATE bills SET bill_date = '2026-03-01', due_date = '2026-03-01' WHERE id = ?1", owed.id);

    // One cent more and the bill is never settled: $100.01 - $60.00 = $40.01 on the 19th, and
    // $0.01 from the 20th on. The credit is still used up on the 20th.
    sql().execute("UPDATE bills SET total_cents = 10001 WHERE id = ?1", owed.id);
    EXPECT_EQ(on_each_day(),
              (std::vector{std::vector<std::string>{"Zenith A1 $40.01", "Zenith C1 -$40.00"},
                           std::vector<std::string>{"Zenith A1 $0.01"}, std::vector<std::string>{"Zenith A1 $0.01"}}));
    sql().execute("UPDATE bills SET total_cents = 10000 WHERE id = ?1", owed.id);

    // The void is dated after all three days, yet the credit is gone from each of them, and the
    // bill is left $40.00 short.
    sql().execute("UPDATE bills SET voided_at = '2026-04-01' WHERE id = ?1", credit.id);
    const auto without_credit = std::vector<std::string>{"Zenith A1 $40.00"};
    EXPECT_EQ(on_each_day(), (std::vector{without_credit, without_credit, without_credit}));
    sql().execute("UPDATE bills SET voided_at = NULL WHERE id = ?1", credit.id);
    EXPECT_EQ(on_each_day(), (std::vector{part_paid, nothing, nothing}));

    // Without its last application the bill has no settled day, so all three days look like the
    // 19th.
    remove_application(sql(), subledger::payables, last);
    EXPECT_EQ(on_each_day(), (std::vector{part_paid, part_paid, part_paid}));
}

// Each tab of a list of bills is read for itself, and shows what a list of them all would under that tab.
TEST_F(Subledger, ListsEachTabOfBillsForItself) {
    const auto paid_in_full = bill("2026-03-01", 50'00_cents);
    const auto part_paid = bill("2026-03-02", 80'00_cents);
    const auto credit = bill("2026-03-03", 10'00_cents, Kind::credit);
    const auto used_credit = bill("2026-03-03", 5'00_cents, Kind::credit);
    const auto voided = bill("2026-03-04", 20'00_cents);
    const auto draft = bill("2026-03-05", 30'00_cents);
    const auto nothing_owed = bill("2026-03-06", {});
    sql().execute("UPDATE bills SET voided_at = '2026-03-05' WHERE id = ?1", voided.id);
    sql().execute("UPDATE bills SET status = 'draft' WHERE id = ?1", draft.id);
    // The cheque's $70.00 is spent in full: $50.00 settles the first bill and $20.00 goes to the
    // second, which ends at $80.00 - $20.00 - $5.00 = $55.00.
    const auto cheque = payment("2026-03-07", 70'00_cents);
    apply(sql(), subledger::payables, "2026-03-07", cheque, paid_in_full, 50'00_cents);
    apply(sql(), subledger::payables, "2026-03-07", cheque, part_paid, 20'00_cents);
    apply(sql(), subledger::payables, "2026-03-07", used_credit, part_paid, 5'00_cents);

    const auto ids = [&](Listing show) {
        std::vector<RowId> found;
        for (const auto& listed : payables::bills::list(sql(), std::nullopt, show)) {
            found.push_back(listed.id);
        }
        // Sorted by id, because which bills a tab holds is tested here and not their order.
        std::ranges::sort(found);
        return found;
    };
    // A credit note is in its own tab and also under unpaid or paid, by whether any of it is left.
    // A bill for nothing counts as paid. The voided bill shows up under all alone.
    const std::pair<Listing, std::vector<RowId>> cases[] = {
        {Listing::unpaid, {part_paid.id, credit.id}},
        {Listing::drafts, {draft.id}},
        {Listing::paid, {paid_in_full.id, used_credit.id, nothing_owed.id}},
        {Listing::credit_notes, {credit.id, used_credit.id}},
        {Listing::all,
         {paid_in_full.id, part_paid.id, credit.id, used_credit.id, voided.id, draft.id, nothing_owed.id}},
        {Listing::latest, {nothing_owed.id}},
    };
    for (const auto& [show, listed] : cases) {
        EXPECT_EQ(ids(show), listed) << to_text(show);
    }
    // Unpaid as the page once told them apart, from the whole list.
    std::vector<RowId> owing;
    for (const auto& listed : payables::bills::list(sql(), std::nullopt)) {
        // Any balance but zero counts, so the open credit note is kept with the bills. The draft
        // and the voided bill are listed with nothing owing, or they would be here too.
        if (!listed.balance_cents.is_zero()) {
            owing.push_back(listed.id);
        }
    }
    std::ranges::sort(owing);
    EXPECT_EQ(ids(Listing::unpaid), owing);
}

} // namespace
} // namespace quorin::test
