/*
 * Records customer payments and refunds, applies payments and credit notes to invoices, and undoes
 * those steps again. The fixture posts one invoice and one credit note for the same customer, and
 * the tests spend the open amounts of both. Fixed cases check the refusal sentences and what
 * remains open after each step. The last test runs a long random mix of the same commands and then
 * compares the receivables aging with the ledger and with each document's own page.
 */
#include "sales/sales_test.h"

#include <random>

namespace quorin::test {
namespace {

using sales::ApplyInput;
using sales::PaymentInput;
using sales::RefundInput;

class CustomerPayments : public SalesTest {
protected:
    // Members are initialised in this order, so the invoice gets id 1 and the credit note id 2
    // before a test body starts. Expected ids and INV-1001 depend on it.
    RowId bank = account("1010");
    RowId owed = save(sale("2026-03-10", 9'00_cents));
    RowId credit = save(sale("2026-03-05", 4'00_cents, true));
};

TEST_F(CustomerPayments, CreditTheCustomerInFullAndDepositWhatTheFeeLeaves) {
    // The zero allocation is dropped, so naming the invoice twice is not a duplicate here. Of the
    // 5.00 received, 4.00 is applied and 1.00 stays unapplied.
    auto input = receipt("2026-03-10", 5'00_cents, {{owed, 0_cents}, {owed, 4'00_cents}});
    input.reference = " cheque 512 ";
    const auto record = [&](Cents fee) {
        return sales::payments::record(sql(), input, {{fee, account("6100")}}, "cs_1");
    };
    // A fee equal to the payment is already too much, since nothing would be left to deposit.
    EXPECT_EQ(error_of([&] { record(5'00_cents); }), "The fee must be less than the payment.");

    const auto detail = payment(record(32_cents));
    // The customer is credited with the full 5.00, while the bank receives 5.00 - 0.32 = 4.68 and
    // the fee account takes the rest.
    EXPECT_THAT(entry(detail.payment.journal_entry_id),
                ElementsAre("Payment from Bakery (cheque 512)", "1010 Bakery 468", "6100 Payment processing fee 32",
                            "1100 Bakery -500"));
    EXPECT_EQ(detail.payment.unapplied_cents, 1'00_cents);
    EXPECT_TRUE(detail.payment.from_stripe);
    EXPECT_EQ(detail.applications.at(0).label, "Invoice INV-1001");
    EXPECT_EQ(invoice(owed).applications.at(0).label, "Payment 2026-03-10 · cheque 512");

    // The same "cs_1" cannot be recorded twice. The second attempt must leave no trace: the
    // invoice stays at 9.00 - 4.00 = 5.00 and the bank at 4.68.
    EXPECT_THAT(error_of([&] { record(32_cents); }), HasSubstr("UNIQUE"));
    EXPECT_EQ(invoice(owed).invoice.balance_cents, 5'00_cents);
    EXPECT_EQ(balance("1010"), 4'68_cents);
}

TEST_F(CustomerPayments, AreRefusedAtTheirFirstFault) {
    // No amount is given, so these cases also show that the account is checked before the missing
    // amount.
    const auto into = [&](std::string_view number) { return PaymentInput{bakery, "2026-03-10", account(number)}; };
    const auto paying = [&](std::vector<sales::Allocation> allocations) {
        return receipt("2026-03-10", {}, allocations);
    };
    auto stranger = paying({{owed, 1_cents}});
    stranger.customer_id = add_customer("Deli");
    call("set_account_active", {{"accountId", account("1000")}, {"active", false}});

    // A receivable or expense account cannot take the deposit. In the last case 9.00 is exactly
    // what the invoice has open, so the refusal comes from the payment being smaller than its
    // allocations.
    const std::pair<PaymentInput, std::string> cases[] = {
        {{9}, "Customer not found."},
        {receipt("2026-02-30", 1_cents), "Enter the date of the payment."},
        {into("1100"), "Choose the bank or cash account the money went into."},
        {into("6100"), "Choose the bank or cash account the money went into."},
        {into("1000"), "1000 Cash on Hand is inactive. Make it active again in the Chart of Accounts to post to it."},
        {paying({{owed, 1_cents}, {owed, 1_cents}}), "The same invoice is listed twice."},
        {paying({{owed, -1_cents}}), "Amounts can't be negative."},
        {paying({{credit, 1_cents}}), "Choose posted invoices from Bakery."},
        {stranger, "Choose posted invoices from Deli."},
        {receipt("2026-03-09", {}, {{owed, 1_cents}}), "The payment date is before invoice INV-1001 (2026-03-10)."},
        {paying({{owed, 9'01_cents}}), "Invoice INV-1001 only has $9.00 left to pay."},
        {paying({}), "Enter how much was received, or how much is being paid on at least one invoice."},
        {receipt("2026-03-10", 8'00_cents, {{owed, 9'00_cents}}),
         "The amounts applied add up to $9.00, more than the payment of $8.00."},
    };
    for (const auto& [input, sentence] : cases) {
        EXPECT_EQ(refusal("create_customer_payment", {{"payment", input}}), sentence);
    }
}

TEST_F(CustomerPayments, AreRefundedUpToWhatIsLeftOfThem) {
    // Of the 14.00 received, 9.00 settles the invoice and 5.00 is left, so a refund of 5.01 is one
    // cent too much.
    const auto paid = pay(receipt("2026-03-12", 14'00_cents, {{owed, 9'00_cents}}));
    // The last two fields are the credit note and the payment, and a refund must name one of them,
    // not both. It also can't be dated before the document it refunds.
    const std::pair<RefundInput, std::string> cases[] = {
        {{"2026-03-12", bank, 1_cents, credit, paid}, "Choose the credit note or payment being refunded."},
        {{"2026-03-12", bank, 1_cents, 99}, "That credit note or payment wasn't found."},
        {{"", bank, 1_cents, credit}, "Enter the date of the refund."},
        {{"2026-03-12", bank, 0_cents, credit}, "Enter the amount refunded."},
        {{"2026-03-12", bank, 5'01_cents, {}, paid}, "Only $5.00 is left to refund."},
        {{"2026-03-12", bank, 1_cents, owed}, "That's an invoice, not a credit note."},
        {{"2026-03-11", bank, 1_cents, {}, paid}, "It can't be applied before 2026-03-12, the later of the two dates."},
    };
    for (const auto& [refund, sentence] : cases) {
        EXPECT_EQ(refusal("create_customer_refund", {{"refund", refund}}), sentence);
    }

    const auto id = call<RowId>("create_customer_refund",
                                {{"refund", RefundInput{"2026-03-12", bank, 5'00_cents, {}, paid, "", "Overpaid"}}});
    EXPECT_THAT(entry(payment(id).payment.journal_entry_id),
                ElementsAre("Refund to Bakery", "1100 Bakery 500", "1010 Overpaid -500"));
    EXPECT_EQ(payment(paid).payment.unapplied_cents, 0_cents);
    EXPECT_EQ(refusal("remove_ar_allocation", {{"id", payment(id).applications.at(0).id}}),
              "A refund can't be unmatched. Void the refund instead.");

    // Voiding the payment also releases the refund matched to it. The refund stays posted, with
    // its whole 5.00 unapplied again.
    EXPECT_THAT(call<sales::CustomerPaymentDetail>("void_customer_payment", {{"id", paid}}).invoices, IsEmpty());
    EXPECT_EQ(payment(id).payment.unapplied_cents, 5'00_cents);
    EXPECT_EQ(refusal("void_customer_payment", {{"id", paid}}), "This has already been voided.");
}

TEST_F(CustomerPayments, AreAppliedLaterWholeOrNotAtAll) {
    const auto deposit = pay(receipt("2026-03-01", 20'00_cents));
    auto other = sale("2026-03-01", 1_cents);
    other.customer_id = add_customer("Deli");
    // Allocations of zero count as none at all. Each of the two 5.00 amounts would fit the 9.00
    // invoice alone, but after the first only 4.00 is open and the whole request is refused.
    const std::pair<ApplyInput, std::string> cases[] = {
        {{"2026-03-10"}, "Choose the payment or credit note to apply."},
        {{"", deposit, {}, {{owed, 0_cents}}}, "Enter how much to apply to at least one invoice."},
        {{"2026-03-10", deposit, {}, {{owed, 1_cents}, {owed, -1_cents}}}, "Amounts applied must be more than zero."},
        {{"", deposit, {}, {{owed, 1_cents}}}, "Enter the date it was applied."},
        {{"2026-03-10", {}, owed, {{owed, 1_cents}}}, "That's an invoice, not a credit note."},
        {{"2026-03-10", deposit, {}, {{credit, 1_cents}}}, "That's a credit note, not an invoice."},
        {{"2026-03-10", deposit, {}, {{save(other), 1_cents}}}, "The invoice is for a different customer."},
        {{"2026-03-10", deposit, {}, {{owed, 5'00_cents}, {owed, 5'00_cents}}},
         "That's more than the $4.00 still open on the invoice."},
        {{"2026-03-10", {}, credit, {{owed, 4'01_cents}}}, "That's more than the $4.00 left on the credit note."},
    };
    for (const auto& [input, sentence] : cases) {
        EXPECT_EQ(refusal("apply_customer_credit", {{"input", input}}), sentence);
    }

    // Documents of a locked period can still be applied after it.
    call("set_locked_through", {{"date", "2026-03-09"}});
    // The application date has to be open, not the dates of the documents: the credit note is from
    // 2026-03-05, inside the locked period.
    call("apply_customer_credit", {{"input", ApplyInput{"2026-03-10", {}, credit, {{owed, 4'00_cents}}}}});
    // The invoice shows 9.00 - 4.00 = 5.00, so nothing of the refused 5.00 was kept. Money still
    // to be applied is negative, and the used-up credit note is gone from the list.
    EXPECT_EQ(call("customer_open_items", {{"customerId", bakery}}), R"([
        {"kind": "payment", "id": 1, "customerId": 1, "customerName": "Bakery", "number": null,
         "date": "2026-03-01", "dueDate": "2026-03-01", "openCents": -2000},
        {"kind": "invoice", "id": 1, "customerId": 1, "customerName": "Bakery", "number": "INV-1001",
         "date": "2026-03-10", "dueDate": "2026-03-10", "openCents": 500}])"_json);
    call("remove_ar_allocation", {{"id", 1}});
    EXPECT_EQ(invoice(credit).invoice.balance_cents, 4'00_cents);
    EXPECT_EQ(refusal("remove_ar_allocation", {{"id", 1}}), "That application wasn't found.");
}

TEST_F(CustomerPayments, LeaveTheAgingEqualToTheLedgerWhateverIsDone) {
    std::mt19937 random{5}; // NOLINT(cert-msc51-cpp): the same story every time
    const auto up_to = [&](int limit) { return static_cast<std::int64_t>(1 + random() % limit); };
    std::map<std::string, int> successes;
    // Random arguments are often refused, and that is accepted here. Adding 0 still creates the
    // map entry, so a command that never succeeds fails the count check below instead of going
    // unnoticed.
    const auto attempt = [&](const std::string& command, const Arguments& arguments) {
        successes[command] += send(command, arguments).starts_with(R"({"ok")") ? 1 : 0;
    };

    for (int round = 1; round <= 80; ++round) {
        const auto date = Date{2026, 1, 1}.plus_days(round * 2 + up_to(30)).iso();
        // One sale is saved each round on top of the fixture's two, so an id up to the round
        // number is an existing invoice or credit note. A payment or application with that id may
        // not exist.
        const auto id = [&] { return up_to(round); };
        // Either the payment or the credit note is filled in, never both, since a refund or
        // application takes a single source.
        const auto source = up_to(2) == 1 ? ApplyInput{date, id()} : ApplyInput{date, {}, id()};
        save(sale(date, Cents{up_to(900)}, up_to(3) == 1));
        attempt("create_customer_payment",
                {{"payment", receipt(date, Cents{up_to(900)}, {{id(), Cents{up_to(100)}}})}});
        attempt("create_customer_refund",
                {{"refund", RefundInput{date, bank, Cents{up_to(100)}, source.credit_id, source.payment_id}}});
        attempt("apply_customer_credit",
                {{"input", ApplyInput{date, source.payment_id, source.credit_id, {{id(), Cents{up_to(100)}}}}}});
        attempt(std::array{"void_invoice", "void_customer_payment", "remove_ar_allocation"}.at(round % 3),
                {{"id", id()}});
    }
    for (const auto& [command, count] : successes) {
        EXPECT_GT(count, 2) << command;
    }

    // Dates reach at most 190 days past 1 January, which is 10 July, so running to the end of July
    // covers them. Looking at past days as well checks that each void and application counts from
    // the right date.
    for (Date day{2026, 1, 1}; day.month() < 8; day = day.plus_days(3)) {
        const auto aging = call<sales::ReceivablesAging>("receivables_aging", {{"asOf", day}});
        ASSERT_EQ(aging.total_cents, balance("1100", day.iso())) << day.iso();
        ASSERT_EQ(aging.ledger_balance_cents, aging.total_cents);
    }
    // Each open amount is worked out twice: for the open items, and for the document's own page.
    for (const auto& item : call<std::vector<sales::ArOpenItem>>("customer_open_items", {{"customerId", bakery}})) {
        // Open items carry a sign, negative for credits, while the document pages give plain
        // amounts, hence the absolute value.
        EXPECT_EQ(item.open_cents.abs(), subledger::is_money(item.kind) ? payment(item.id).payment.unapplied_cents
                                                                        : invoice(item.id).invoice.balance_cents);
    }
}

} // namespace
} // namespace quorin::test
