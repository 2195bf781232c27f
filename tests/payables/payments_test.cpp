/*
 * Sends vendor payments, refunds and owner pay-backs into the books, then checks what comes out:
 * journal entries, open balances, the aging and the words of a refusal. Inputs come from the
 * fixture's helpers and are adjusted a field at a time. Money that a payment doesn't match to a
 * bill stays on account, and later steps draw on it, so the order of calls within a test matters.
 * One test takes thousands of random steps to hold the aging to the ledger.
 */
#include "payables/aging.h"
#include "payables/owner.h"
#include "payables_test.h"

#include <random>

namespace quorin::test {
namespace {

using payables::aging::PayablesAging;
using payables::allocations::ApplyInput;
using namespace payables::owner;

class BillPayments : public PayablesTest {
protected:
    std::string refused(const PaymentInput& input) { return refusal("create_bill_payment", {{"payment", input}}); }
    PayablesAging aging(const std::string& date) { return call<PayablesAging>("payables_aging", {{"asOf", date}}); }

    // Matches no bill, so the whole $10.00 stays on account and only the cheque number differs
    // between calls.
    PaymentInput cheque(std::int64_t number) {
        auto input = payment({});
        input.amount_cents = 10'00_cents;
        input.cheque_number = number;
        return input;
    }
};

TEST_F(BillPayments, SettleSeveralBillsAndKeepTheRestOnAccount) {
    const auto first = save(bill(40'00_cents));
    const auto second = save(bill(100'00_cents));
    auto input = payment({{first, {}, 40'00_cents}, {second, {}, 60'00_cents}});
    input.amount_cents = 150'00_cents;
    input.cheque_number = 105;
    // The entry's description names the cheque and leaves this reference out; the memo lands
    // trimmed on the bank line.
    input.reference = "Not in the memo";
    input.memo = " March ";
    const auto paid = get_payment(pay(input));

    EXPECT_THAT(entry_text(paid.payment.journal_entry_id),
                ElementsAre("bill_payment: Payment to Northern Supply (cheque 105)", "2000 15000 0 Northern Supply",
                            "1010 0 15000 March"));
    EXPECT_EQ(paid.payment.unapplied_cents, 50'00_cents);
    EXPECT_EQ(get_bill(first).applications.at(0).label, "Payment 2026-03-10 · cheque 105");
    // The balance is $140.00 of bills less the whole $150.00, though the payment is dated after
    // this day. Overdue is the second bill's open $40.00, not reduced by the $50.00 on account.
    EXPECT_EQ(call("list_vendors", {{"today", "2026-03-02"}})[0],
              R"({"id":1,"name":"Northern Supply","contactName":null,"phone":null,"email":null,"isActive":true,
                  "balanceCents":-1000,"overdueCents":4000})"_json);

    // Frees $40.00 of the payment to move to the second bill, which then stands at 100 - 60 - 40 =
    // 0. The first bill is open in full again.
    call("remove_ap_allocation", {{"id", paid.applications.at(0).id}});
    call("apply_vendor_credit", {{"input", ApplyInput{"2026-03-11", paid.payment.id, {}, {{second, 40'00_cents}}}}});
    EXPECT_EQ(get_bill(first).bill.balance_cents, 40'00_cents);
    EXPECT_EQ(get_bill(second).bill.balance_cents, Cents{});

    // Voiding undoes both applications to the second bill, the one made with the payment and the
    // one added later. The amount on account drops from $50.00 to zero as well.
    EXPECT_EQ(call<BillPaymentDetail>("void_bill_payment", {{"id", paid.payment.id}}).payment.unapplied_cents, Cents{});
    EXPECT_EQ(get_bill(second).bill.balance_cents, 100'00_cents);
    EXPECT_EQ(refusal("void_bill_payment", {{"id", paid.payment.id}}), "This has already been voided.");
}

TEST_F(BillPayments, RefuseBadInputInTheirOwnWords) {
    const auto owed = save(bill(100'00_cents));
    // Uses up cheque 105 for the duplicate case below, without touching the bill's open $100.00.
    pay(cheque(105));

    // Each case breaks one thing in a valid payment, so the sentence shows which check caught it.
    // The one-cent case works because the input gives no total of its own: $100.01 passes as the
    // total and is stopped by the bill's open balance.
    for (const auto& [spoil, sentence] : Faults<PaymentInput>{
             {[](auto& p) { p.vendor_id = 99; }, "Vendor not found."},
             {[](auto& p) { p.date = "2026-04-31"; }, "Enter the date of the payment."},
             {[&](auto& p) { p.account_id = account("2000"); }, "Choose the bank, cash or credit card account."},
             {[&](auto& p) { p.account_id = account("6100"); }, "Choose the bank, cash or credit card account."},
             {[](auto& p) { p.allocations[0].payment_id = 1; },
              "Each amount must be for one bill, credit note or payment."},
             {[](auto& p) { p.allocations.push_back(p.allocations[0]); }, "The same document is listed twice."},
             {[](auto& p) { p.allocations[0].amount_cents = -1_cents; }, "Amounts can't be negative."},
             {[](auto& p) { p.allocations.clear(); },
              "Enter how much you paid, or how much you're paying on at least one bill."},
             {[](auto& p) { p.amount_cents = 90'00_cents; },
              "The amounts applied add up to $100.00, more than the payment of $90.00."},
             {[](auto& p) { p.cheque_number = 0; }, "Cheque numbers are whole numbers above zero."},
             {[](auto& p) { p.cheque_number = 105; }, "Cheque 105 was already used on 2026-03-10."},
             {[](auto& p) { p.date = "2026-02-28"; },
              "It can't be applied before 2026-03-01, the later of the two dates."},
             {[](auto& p) { p.allocations[0].amount_cents += 1_cents; },
              "That's more than the $100.00 still open on the bill."},
             {[other = add_vendor("Other")](auto& p) { p.vendor_id = other; }, "The bill is from a different vendor."},
             {[](auto& p) { p.is_refund = true; }, "That's a bill, not a credit note."},
         }) {
        auto input = payment({{owed, {}, 100'00_cents}});
        spoil(input);
        EXPECT_EQ(refused(input), sentence);
    }
}

TEST_F(BillPayments, SuggestTheNextChequeOfEachAccount) {
    const auto next = [&](std::string_view number) {
        return call<std::optional<std::int64_t>>("next_cheque_number", {{"accountId", account(number)}});
    };
    // A voided cheque still counts, and the later, lower 101 doesn't pull the series back: the
    // next is 250 + 1 = 251.
    call("void_bill_payment", {{"id", pay(cheque(250))}});
    pay(cheque(101));
    EXPECT_EQ(next("1010"), 251);
    EXPECT_EQ(next("1000"), std::nullopt);
    // Cheque numbers keep to the books' range, as every number of a series does.
    EXPECT_EQ(refused(cheque(std::numeric_limits<std::int64_t>::max())),
              "Keep the cheque number to 99,999,999,999 or below.");
    pay(cheque(99'999'999'999));
    // The highest allowed number is taken and one more would leave the range, so nothing is
    // suggested.
    EXPECT_EQ(next("1010"), std::nullopt);
}

TEST_F(BillPayments, AreListedLatestFirst) {
    const auto owed = save(bill(3_cents));
    // The ids come out as 1, 2 and 3 in this order. Listing by latest date, then by highest id,
    // gives 3, 1, 2; the repeated date is what tests the tie.
    for (const auto* date : {"2026-03-02", "2026-03-01", "2026-03-02"}) {
        pay(payment({{owed, {}, 1_cents}}, date));
    }
    using payables::payments::BillPayment;
    const auto with_id = [](RowId id) { return testing::Field(&BillPayment::id, id); };
    EXPECT_THAT(call<std::vector<BillPayment>>("list_bill_payments", {{"vendorId", vendor}}),
                ElementsAre(with_id(3), with_id(1), with_id(2)));
}

TEST_F(BillPayments, AreRefundedAgainstCreditNotesAndOverpayments) {
    // The credit note and the payment both have the id 1, and are not the same document.
    const auto credit = save(credit_note(25'00_cents));
    const auto overpaid = pay(cheque(105));
    auto input = payment({{credit, {}, 25'00_cents}, {{}, overpaid, 10'00_cents}});
    input.is_refund = true;
    // The overpayment already used cheque 105, yet the refund is accepted with it, and its entry
    // shows the reference instead.
    input.cheque_number = 105;
    input.reference = " 5521 ";

    input.amount_cents = 30'00_cents;
    EXPECT_EQ(refused(input), "The amounts applied add up to $35.00, more than the refund of $30.00.");
    // A payment may leave a remainder on account, but a refund may not: $40.00 against $35.00
    // matched is refused.
    input.amount_cents = 40'00_cents;
    EXPECT_EQ(refused(input), "Match the whole refund to the credit notes or payments it's for.");
    // With no amount given, the total is the sum of the matches, 25 + 10 = $35.00.
    input.amount_cents.reset();
    const auto refund = get_payment(pay(input)).payment;
    EXPECT_THAT(entry_text(refund.journal_entry_id),
                ElementsAre("vendor_refund: Refund from Northern Supply (5521)", "1010 3500 0 Northern Supply",
                            "2000 0 3500 Northern Supply"));
    EXPECT_EQ(call("vendor_open_items", {{"vendorId", vendor}}), "[]"_json);

    EXPECT_EQ(refusal("void_bill_payment", {{"id", overpaid}}),
              "The vendor refunded part of this payment. Void the refund first.");
    call("void_bill_payment", {{"id", refund.id}});
    call("void_bill_payment", {{"id", overpaid}});
    // Only the credit note is left. The balance counts debits as positive, so a credit with the
    // vendor reads as plus $25.00 on payables.
    EXPECT_EQ(balance("2000"), 25'00_cents);
}

TEST_F(BillPayments, StayInTheAgingWhenTheirBillMovesPastThem) {
    const auto id = save(bill(100'00_cents));
    pay(payment({{id, {}, 100'00_cents}}));
    auto moved = bill(100'00_cents, "2026-04-01");
    moved.id = id;
    save(moved);

    // Between the payment's date and the bill's new one only the payment counts, giving -$100.00.
    // From the bill's date the two cancel out.
    EXPECT_EQ(aging("2026-03-20").total_cents, -100'00_cents);
    EXPECT_THAT(aging("2026-04-01").vendors, IsEmpty());
}

TEST_F(BillPayments, KeepTheAgingEqualToTheLedgerWhateverIsDone) {
    constexpr int days = 12;
    std::mt19937_64 random{7}; // NOLINT(cert-msc51-cpp): the same story every time
    const auto pick = [&](std::int64_t count) { return 1 + static_cast<std::int64_t>(random() % count); };
    const auto any_day = [&] { return Date{2026, 3, 1}.plus_days(pick(days)).iso(); };
    const auto recent = [&](const char* table) {
        // Picks among the four highest ids, so steps keep hitting the same few documents. On an
        // empty table it gives 0 down to -3; a step that fails on such an id just isn't counted.
        return sql().one<RowId>(fmt::format("SELECT COALESCE(MAX(id), 0) FROM {}", table)) + 1 - pick(4);
    };
    // Lets SQLite go on without waiting for the disk at each of the many small writes.
    sql().execute_script("PRAGMA synchronous = OFF");

    const auto random_bill = [&](std::optional<RowId> id) {
        auto input = pick(3) == 1 ? credit_note(Cents{pick(900)}, any_day()) : bill(Cents{pick(900)}, any_day());
        input.id = id;
        return input;
    };
    const auto random_payment = [&](bool is_refund) {
        auto input = payment({{recent("bills"), {}, Cents{pick(200)}}}, any_day());
        input.is_refund = is_refund;
        if (!is_refund) {
            // At 201 to 400 cents this always exceeds the 1 to 200 matched, so something is left
            // on account for later steps to use.
            input.amount_cents = Cents{200 + pick(200)};
        } else if (pick(2) == 1) {
            input.allocations[0] = {{}, recent("bill_payments"), Cents{pick(100)}};
        }
        return input;
    };
    const auto random_application = [&] {
        ApplyInput input{.date = any_day(), .bills = {{recent("bills"), Cents{pick(100)}}}};
        pick(2) == 1 ? input.credit_id = recent("bills") : input.payment_id = recent("bill_payments");
        return input;
    };
    const std::vector<std::function<void()>> steps{
        [&] { payables::bills::save(sql(), random_bill({}), true); },
        [&] { payables::bills::save(sql(), random_bill(recent("bills")), true); },
        [&] { payables::bills::void_bill(sql(), recent("bills")); },
        [&] { payables::payments::create(sql(), random_payment(false)); },
        [&] { payables::payments::create(sql(), random_payment(true)); },
        [&] { payables::payments::void_payment(sql(), recent("bill_payments")); },
        [&] { payables::allocations::apply_credit(sql(), random_application()); },
        [&] { payables::allocations::remove(sql(), recent("ap_allocations")); },
    };

    std::vector<int> successes(steps.size());
    for (int round = 0; round < 4000; ++round) {
        const auto step = random() % steps.size();
        successes[step] += static_cast<int>(error_of(steps[step]) == "No error");
    }
    // Keeps the proof from being empty: of about 500 tries at each kind of step, at least 11 have
    // to succeed.
    EXPECT_THAT(successes, testing::Each(testing::Gt(10)));
    for (int day = 0; day <= days; ++day) {
        const auto date = Date{2026, 3, 1}.plus_days(day).iso();
        // The signs are opposite: the aging counts what is owed as positive, the ledger counts
        // debits as positive. Day 0 comes before the date of any step, and the last day takes them
        // all in.
        EXPECT_EQ(aging(date).total_cents, -balance("2000", date)) << date;
    }
}

TEST_F(BillPayments, MadeByTheOwnerAreOwedBackToThem) {
    auto own_card = payment({{save(bill(113'00_cents)), {}, 113'00_cents}});
    own_card.account_id = account("2500");
    // Paying from 2500 makes the business owe the owner $113.00; the pay-back below lowers that to
    // 113 - 50 = $63.00.
    const auto paid = pay(own_card);
    const ReimbursementInput valid{"2026-03-15", account("1010"), 50'00_cents, " ABC "};
    EXPECT_THAT(entry_text(call<RowId>("reimburse_owner", {{"input", valid}})),
                ElementsAre("owner_reimbursement: Reimbursement to owner (ABC)", "2500 5000 0 Owner reimbursement",
                            "1010 0 5000 Owner reimbursement"));

    const auto owed = call<OwnerAccount>("owner_account");
    EXPECT_EQ(owed.balance_cents, 63'00_cents);
    EXPECT_EQ(owed.activity.at(0).amount_cents, -50'00_cents);
    EXPECT_EQ(owed.activity.at(1).source_id, paid);

    call("set_account_active", {{"accountId", account("1000")}, {"active", false}});
    for (const auto& [spoil, sentence] : Faults<ReimbursementInput>{
             {[](auto& r) { r.date = "2026-02-30"; }, "Enter the date you paid yourself back."},
             {[&](auto& r) { r.account_id = account("1000"); },
              "1000 Cash on Hand is inactive. Make it active again in the Chart of Accounts to post to it."},
             {[](auto& r) { r.amount_cents = {}; }, "Enter the amount you paid yourself back."},
             {[&](auto& r) { r.account_id = account("2400"); },
              "Choose the bank or cash account you paid yourself from."},
         }) {
        auto input = valid;
        spoil(input);
        EXPECT_EQ(refusal("reimburse_owner", {{"input", input}}), sentence);
    }
}

TEST_F(BillPayments, AreNotUndoneByVoidingAPayBackButAsItsRefusalSays) {
    auto own_card = payment({{save(bill(113'00_cents)), {}, 113'00_cents}});
    own_card.account_id = account("2500");
    pay(own_card);
    const auto paid_back =
        call<RowId>("reimburse_owner", {{"input", ReimbursementInput{"2026-03-15", account("1010"), 50'00_cents, ""}}});
    // The sentence names the entry's own accounts and amount, and an edit is refused in the same
    // words as a void.
    const auto said = "This entry paid the owner back, and a pay-back has no record of its own to change or void. To "
                      "cancel it, post a journal entry that debits 1010 · Chequing Account and credits 2500 · Due to "
                      "Owner / Shareholder by $50.00.";
    EXPECT_EQ(refusal("void_journal_entry", {{"id", paid_back}}), said);
    EXPECT_EQ(refusal("update_journal_entry",
                      {{"id", paid_back}, {"entry", transfer("2026-03-15", "2500", "1010", 40'00_cents)}}),
              said);

    // Follows the sentence's advice to show that it works: 113 - 50 + 50 = $113.00 is owed again,
    // and the bank account nets to zero.
    post(transfer("2026-03-16", "1010", "2500", 50'00_cents));
    EXPECT_EQ(call<OwnerAccount>("owner_account").balance_cents, 113'00_cents);
    EXPECT_EQ(balance("1010"), 0_cents);
}

} // namespace
} // namespace quorin::test
