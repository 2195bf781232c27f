/*
 * Puts the two control accounts, 1100 and 2000, into payments, document lines, default accounts
 * and opening balances, and expects each request to be turned down in exact words. The fixture
 * first posts an invoice and an unapplied payment on either side, so both accounts carry a balance
 * before a test begins. Each test ends by comparing both aging reports with the ledger, after the
 * requests that were let through as well as those refused. The last test uses the same fixture for
 * documents named in the wrong role.
 */
#include "gst_hst/payments.h"
#include "payables/aging.h"
#include "payables/bill_saving.h"
#include "payables/owner.h"
#include "payables/payments.h"
#include "payables/vendors.h"
#include "sales/aging.h"
#include "sales/allocations.h"
#include "sales/customers.h"
#include "sales/invoice_entry.h"
#include "sales/opening.h"
#include "sales/payment_entry.h"
#include "sales/settings.h"
#include "sales/stripe/sync.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

/// Accounts Receivable and Payable are the sums of what customers and vendors owe and are owed. A payment that went
/// through either would leave that account apart from its customers or vendors.
class ControlAccounts : public BooksTest {
protected:
    // Leaves the customer owing $100.00 - $30.00 = $70.00, and the vendor holding $20.00 of ours.
    // Neither payment names a document it pays. The customer and vendor are saved first because
    // receipt and bill_payment read their ids from the members.
    ControlAccounts() {
        const sales::Customer bakery{.name = "Bakery", .terms_days = 30, .is_active = true};
        customer = call<RowId>("save_customer", {{"customer", bakery}});
        vendor = call<RowId>("save_vendor", {{"vendor", payables::vendors::Vendor{.name = "Northern Supply"}}});
        const sales::InvoiceInput sale{
            {}, customer, "2026-03-01", "2026-03-01", "", false, {{account("4000"), "", 100, 100'00_cents}}};
        // The invoice has to be posted, as the tests count on its $100.00 being in Accounts
        // Receivable.
        call<RowId>("save_invoice", {{"invoice", sale}, {"post", true}});
        // An overpayment, so that there is something to refund on either side.
        overpaid = call<sales::RecordedPayment>("create_customer_payment",
                                                {{"payment", receipt(account("1010"), 30'00_cents)}})
                       .id;
        vendor_overpaid = call<RowId>("create_bill_payment", {{"payment", bill_payment(account("1010"), false, {})}});
    }

    // No allocation is given, so the whole amount stays the customer's to use or be refunded.
    sales::PaymentInput receipt(RowId into, Cents amount) {
        return {.customer_id = customer, .date = "2026-03-05", .account_id = into, .amount_cents = amount};
    }
    // The amount is fixed at $20.00. A refund that should fail for its account alone has to
    // allocate that same amount, so that the sums agree.
    payables::payments::PaymentInput bill_payment(RowId through, bool is_refund,
                                                  std::vector<payables::payments::Allocation> allocations) {
        return {.vendor_id = vendor,
                .date = "2026-03-05",
                .account_id = through,
                .amount_cents = 20'00_cents,
                .is_refund = is_refund,
                .allocations = std::move(allocations)};
    }

    /// Each control account comes to its aging.
    void expect_control_accounts_whole() {
        // The last day of the year comes after every document these tests date, so none is left
        // out of the report.
        const auto owed = call<sales::ReceivablesAging>("receivables_aging", {{"asOf", "2026-12-31"}});
        // The report's own ledger figure and the account's balance are both compared, so the two
        // ways of reading the ledger have to agree as well.
        EXPECT_EQ(owed.total_cents, owed.ledger_balance_cents);
        EXPECT_EQ(owed.total_cents, balance("1100"));
        const auto owing = call<payables::aging::PayablesAging>("payables_aging", {{"asOf", "2026-12-31"}});
        EXPECT_EQ(owing.total_cents, owing.ledger_balance_cents);
        // The signs are opposite because the aging counts what we owe as positive, while the
        // balance counts it as negative. After the constructor the vendor owes us $20.00, so the
        // aging comes to -$20.00 and account 2000 to $20.00.
        EXPECT_EQ(-owing.total_cents, balance("2000"));
    }

    RowId customer{};
    RowId vendor{};
    RowId overpaid{};
    RowId vendor_overpaid{};
};

// Apart from the account, each request is meant to be one that would go through, so the sentence
// that comes back is about the account and nothing else.
TEST_F(ControlAccounts, TakeNoPaymentOnAnyRoute) {
    for (const auto* number : {"1100", "2000"}) {
        SCOPED_TRACE(number);
        // The Stripe sentence quotes the account by number and name, so the name has to follow the
        // number being tried.
        const auto name = std::string_view{number} == "1100" ? "Accounts Receivable" : "Accounts Payable";
        const auto control = account(number);
        // The $10.00 fits within the $30.00 overpaid, so the amount can't be the reason for
        // refusal.
        const sales::RefundInput refund{
            .date = "2026-03-06", .account_id = control, .amount_cents = 10'00_cents, .payment_id = overpaid};
        const payables::owner::ReimbursementInput reimbursement{"2026-03-06", control, 5'00_cents};
        const gst_hst::PaymentInput remittance{"2026-03-06", control, 5'00_cents};
        // The control account takes just one of the two account places. The other holds 6160, so
        // the sentence expected is about the control account.
        const sales::InvoiceSettingsInput stripe{"", 1, "", false, control, account("6160")};
        // The table is built anew for each control account, as its arguments and the last sentence
        // depend on it. Bill payments are in it twice, once as money paid out and once as a refund
        // that uses up the whole $20.00 overpaid to the vendor.
        const std::tuple<std::string, Arguments, std::string> routes[] = {
            {"create_customer_payment",
             {{"payment", receipt(control, 10'00_cents)}},
             "Choose the bank or cash account the money went into."},
            {"create_customer_refund", {{"refund", refund}}, "Choose the bank or cash account the money went into."},
            {"create_bill_payment",
             {{"payment", bill_payment(control, false, {})}},
             "Choose the bank, cash or credit card account."},
            {"create_bill_payment",
             {{"payment", bill_payment(control, true, {{.payment_id = vendor_overpaid, .amount_cents = 20'00_cents}})}},
             "Choose the bank, cash or credit card account."},
            {"reimburse_owner", {{"input", reimbursement}}, "Choose the bank or cash account you paid yourself from."},
            {"record_gst_hst_payment",
             {{"input", remittance}},
             "Choose the bank account the money came from or went into."},
            {"save_invoice_settings",
             {{"settings", stripe}},
             fmt::format("Stripe's payments and fees can't go to {} {}: its balance is what {}, and money that "
                         "Stripe holds or keeps isn't that.",
                         number, name, std::string_view{number} == "1100" ? "customers owe you" : "you owe vendors")},
        };
        for (const auto& [command, arguments, sentence] : routes) {
            EXPECT_EQ(refusal(command, arguments), sentence) << command;
        }
    }
    // Had any of these payments been posted, it would have moved a control account and its report
    // by different amounts.
    expect_control_accounts_whole();
}

// A document's line on either control account would move it with no customer's or vendor's balance behind it.
TEST_F(ControlAccounts, AreWhatNoLineIsFor) {
    // Both accounts are tried on both sides, so Accounts Payable is refused on an invoice just as
    // Accounts Receivable is.
    for (const auto* number : {"1100", "2000"}) {
        SCOPED_TRACE(number);
        const auto control = account(number);
        // Each names the account that was chosen.
        const auto name = std::string_view{number} == "1100" ? "Accounts Receivable" : "Accounts Payable";
        const auto invoice_sentence = fmt::format("Choose what the invoice is for, such as Sales, not {}.", name);
        const auto bill_sentence = fmt::format("Choose what the bill is for, such as Purchases or Rent, not {}.", name);
        const sales::InvoiceInput sale{
            {}, customer, "2026-03-02", "2026-03-02", "", false, {{control, "", 100, 5'00_cents}}};
        const payables::bills::BillInput bill{.vendor_id = vendor,
                                              .bill_date = "2026-03-02",
                                              .due_date = "2026-03-02",
                                              .lines = {{.account_id = control, .amount_cents = 5'00_cents}}};
        // On a document the sentence starts with the line at fault. The default account of a
        // customer or vendor has no line, so below the same sentence comes without it.
        EXPECT_EQ(refusal("save_invoice", {{"invoice", sale}, {"post", true}}),
                  fmt::format("Line 1: {}", invoice_sentence));
        EXPECT_EQ(refusal("save_bill", {{"bill", bill}, {"post", true}}), fmt::format("Line 1: {}", bill_sentence));
        // A default is refused when it is saved, before any document could take it up.
        EXPECT_EQ(
            refusal("save_customer", {{"customer", sales::Customer{.name = "Deli", .default_account_id = control}}}),
            invoice_sentence);
        EXPECT_EQ(refusal("save_vendor",
                          {{"vendor", payables::vendors::Vendor{.name = "Acme", .default_account_id = control}}}),
                  bill_sentence);
    }
    expect_control_accounts_whole();
}

// Typed openings move Accounts Receivable or Payable against their other side. Either control account there would
// leave one of them apart from what its customers or vendors owe.
TEST_F(ControlAccounts, AreNoOtherSideOfOpeningBalances) {
    // The sign picks the kind of opening: a positive amount is owed to us, and a negative one is a
    // credit the customer holds. The payables lambda works the same way for vendors.
    const auto receivable = [&](Cents amount) {
        return std::vector<sales::OpeningBalance>{{customer, {}, "2026-01-01", "2026-01-31", amount}};
    };
    const auto payable = [&](Cents amount) {
        return std::vector<payables::bills::OpeningBalance>{{vendor, {}, "2026-01-01", "2026-01-31", amount}};
    };
    for (const auto* number : {"1100", "2000"}) {
        SCOPED_TRACE(number);
        const auto sentence =
            fmt::format("Choose the account for the other side, usually Opening Balance Equity, not {}.",
                        std::string_view{number} == "1100" ? "Accounts Receivable" : "Accounts Payable");
        // Again both accounts are tried for both commands, so the control account of the opposite
        // side is no way round the rule.
        EXPECT_EQ(refusal("create_opening_receivables",
                          {{"accountId", account(number)}, {"entries", receivable(123'45_cents)}}),
                  sentence);
        EXPECT_EQ(
            refusal("create_opening_payables", {{"accountId", account(number)}, {"entries", payable(123'45_cents)}}),
            sentence);
    }

    // A customer's credit is theirs to apply or be refunded, and no money arrived for it, as for a vendor's.
    const auto bank = balance("1010");
    call("create_opening_receivables", {{"accountId", account("3900")}, {"entries", receivable(-250'00_cents)}});
    call("create_opening_payables", {{"accountId", account("3900")}, {"entries", payable(-120'00_cents)}});
    EXPECT_EQ(balance("1010"), bank);
    // The -$250.00 typed in is kept as a credit note with a positive total: is_credit is 1 and
    // total_cents is 25000. The refused openings above left no invoice of their own.
    EXPECT_EQ(sql().one<std::string>("SELECT printf('%s %d %d', memo, is_credit, total_cents) FROM invoices "
                                     "WHERE is_opening = 1"),
              "Opening credit 1 25000");
    const auto customers = call<std::vector<sales::CustomerSummary>>("list_customers", {{"today", "2026-12-31"}});
    // This stops the test if the list is empty, since the next line reads its first customer.
    ASSERT_EQ(customers.size(), 1);
    // That is -$180.00: the customer is now owed more than the invoice came to. On the vendor side
    // the two credits make -$20.00 - $120.00 = -$140.00.
    EXPECT_EQ(customers[0].balance_cents, 100'00_cents - 30'00_cents - 250'00_cents);
    expect_control_accounts_whole();
}

using Refusals = ControlAccounts;

// A document named where another kind belongs is refused for what it is, not as if it were missing or spent.
TEST_F(Refusals, SayWhatTheDocumentNamedIs) {
    const sales::InvoiceInput credit_note{
        {}, customer, "2026-03-02", "2026-03-02", "", true, {{account("4000"), "", 100, 10'00_cents}}};
    const auto credit = call<RowId>("save_invoice", {{"invoice", credit_note}, {"post", true}});
    // The credit note just saved is left out by is_credit, which leaves the fixture's invoice.
    const auto invoice = sql().one<RowId>("SELECT id FROM invoices WHERE is_credit = 0");
    const payables::bills::BillInput owed{.vendor_id = vendor,
                                          .bill_date = "2026-03-02",
                                          .due_date = "2026-03-02",
                                          .lines = {{.account_id = account("5000"), .amount_cents = 5'00_cents}}};
    const auto bill = call<RowId>("save_bill", {{"bill", owed}, {"post", true}});

    // The credit note is named both as the credit to use and as the document to use it on. The
    // $5.00 is less than its $10.00, so its kind is the one thing wrong.
    const sales::ApplyInput onto_itself{"2026-03-06", {}, credit, {{credit, 5'00_cents}}};
    EXPECT_EQ(refusal("apply_customer_credit", {{"input", onto_itself}}), "That's a credit note, not an invoice.");
    // The $20.00 is also more than the $5.00 bill, so this shows that the wrong kind is told ahead
    // of the wrong amount.
    EXPECT_EQ(
        refusal("create_bill_payment",
                {{"payment", bill_payment(account("1010"), true, {{.bill_id = bill, .amount_cents = 20'00_cents}})}}),
        "That's a bill, not a credit note.");
    const sales::RefundInput of_invoice{
        .date = "2026-03-06", .account_id = account("1010"), .amount_cents = 5'00_cents, .credit_id = invoice};
    EXPECT_EQ(refusal("create_customer_refund", {{"refund", of_invoice}}), "That's an invoice, not a credit note.");
    // Voiding comes last because it changes what the customer owes, to $100.00 - $10.00 = $90.00.
    // The payment's row is still found afterwards, so the refusal can say that it was voided.
    call("void_customer_payment", {{"id", overpaid}});
    const sales::RefundInput of_voided{
        .date = "2026-03-06", .account_id = account("1010"), .amount_cents = 5'00_cents, .payment_id = overpaid};
    EXPECT_EQ(refusal("create_customer_refund", {{"refund", of_voided}}), "That payment has been voided.");
    expect_control_accounts_whole();
}

} // namespace
} // namespace quorin::test
