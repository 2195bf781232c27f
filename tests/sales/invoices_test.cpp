/*
 * Takes invoices and credit notes from draft through posting to voiding, and checks the journal
 * entries, numbers and refusal sentences on the way. Most steps go through commands, with
 * SalesTest helpers to save a document and read it or its entry back. Document ids, entry ids and
 * invoice numbers count up within a test, so the order of saves decides the expected values.
 * Several tests end by posting a sound invoice, which shows that what came before left the number
 * series where it was.
 */
#include "sales/opening.h"
#include "sales/sales_test.h"
#include "sales/settings.h"

namespace quorin::test {
namespace {

using sales::InvoiceInput;
using sales::InvoiceSettingsInput;
using sales::OpeningBalance;

class Invoices : public SalesTest {
protected:
    std::string refusal_to_post(const InvoiceInput& input) {
        return refusal("save_invoice", {{"invoice", input}, {"post", true}});
    }
    std::string number_of(RowId id) { return invoice(id).invoice.invoice_number.value_or("none"); }

    // This runs while the fixture is being constructed, so the base class must have the accounts
    // ready by then.
    RowId sales_account = account("4000");
};

TEST_F(Invoices, PostTheirLinesAndOneSumOfTheirRoundedTax) {
    const auto hst = tax_code("HST-ON");
    // Quantities are in hundredths: 150 means 1.5, and 1.5 x 3.33 = 4.995 rounds to 5.00. The
    // discount rounds away from zero in the same way, to -5.00, so the two cancel and the subtotal
    // is 10.05.
    InvoiceInput input{{},
                       bakery,
                       "2026-03-01",
                       "2026-03-31",
                       " March ",
                       false,
                       {{sales_account, " Design ", 150, 3'33_cents, hst},
                        {sales_account, "", 100, 10'05_cents, hst},
                        {sales_account, "Free", 100, 0_cents},
                        {sales_account, "Discount", 150, -3'33_cents}}};
    const auto id = save(input);
    EXPECT_EQ(json::to_value(invoice(id).invoice), R"({
        "id": 1, "customerId": 1, "customerName": "Bakery", "customerEmail": null, "isCredit": false,
        "invoiceNumber": "INV-1001", "invoiceDate": "2026-03-01", "dueDate": "2026-03-31", "memo": "March",
        "status": "posted", "subtotalCents": 1005, "taxCents": 196, "totalCents": 1201, "paidCents": 0,
        "balanceCents": 1201, "journalEntryId": 1, "stripeLinkUrl": null})"_json);
    // Tax at 13% is 65 cents on 5.00 and 131 on 10.05, posted as one line of 196. The free line
    // posts nothing, and a line without a description takes the customer's name. Positive figures
    // are debits, so the discount debits 4000.
    EXPECT_THAT(entry(1), ElementsAre("Invoice INV-1001 to Bakery", "1100 Bakery 1201", "4000 Design -500",
                                      "4000 Bakery -1005", "4000 Discount 500", "2100 GST/HST charged -196"));

    // The input has no id, so this save makes a second document. A credit note reverses each sign
    // of the entry and takes its own date as due date. The 2020 date is therefore ignored rather
    // than refused as earlier than the document.
    input.is_credit = true;
    input.due_date = "2020-01-01";
    EXPECT_EQ(invoice(save(input)).invoice.due_date, Date(2026, 3, 1));
    EXPECT_THAT(entry(2), ElementsAre("Credit note CN-1001 to Bakery", "1100 Bakery -1201", "4000 Design 500",
                                      "4000 Bakery 1005", "4000 Discount -500", "2100 GST/HST credited 196"));
}

TEST_F(Invoices, AreRefusedWithoutUsingUpANumber) {
    const sales::InvoiceLineInput sound{sales_account, "", 100, 1'00_cents};
    const auto dated = [&](std::string date, std::string due) {
        return InvoiceInput{{}, bakery, date, due, "", false, {sound}};
    };
    const auto with = [&](std::vector<sales::InvoiceLineInput> lines) {
        return InvoiceInput{{}, bakery, "2026-03-01", "2026-03-01", "", false, lines};
    };
    const auto retired = account("4900");
    call("set_account_active", {{"accountId", retired}, {"active", false}});
    const auto inactive =
        "Line 2: 4900 Other Income is inactive. Make it active again in the Chart of Accounts to post "
        "to it.";
    // The order of checks shows in the inputs: an unknown id is reported although the customer and
    // dates are missing too. Line faults name the line, counted from 1. An inactive account is
    // refused on credit notes as well as invoices. A quantity of 100'00 is one hundred units, so a
    // price within the bound can still give a line amount beyond it. Two lines of 1.00 and -1.00
    // total zero, which is not enough to post.
    const std::pair<InvoiceInput, std::string> cases[] = {
        {{.id = 9}, "Invoice not found."},
        {{.customer_id = 9}, "Customer not found."},
        {dated("2026-02-30", ""), "Enter the invoice date."},
        {dated("2026-03-01", ""), "Enter the due date."},
        {dated("2026-03-01", "2026-02-28"), "The due date can't be before the invoice date."},
        {with({sound, {999}}), "Line 2: Choose an account."},
        {with({sound, {retired, "", 100, 1_cents}}), inactive},
        {{{}, bakery, "2026-03-01", "2026-03-01", "", true, {sound, {retired, "", 100, 1_cents}}}, inactive},
        {with({{sales_account, "", 0}}), "Line 1: the quantity must be more than zero."},
        {with({{sales_account, "", largest_count, Cents{largest_count}}}), "Line 1: Amounts are too large."},
        {with({{sales_account, "", 200, most}}), beyond_bound("unit price")},
        {with({{sales_account, "", 100, 1_cents, 999}}), "Line 1: Choose a tax code."},
        // A line's amount, whatever computed it, keeps to the bound as a typed one does.
        {with({{sales_account, "", 100'00, Cents{largest_count}}}), "Amounts are too large."},
        {with({{sales_account, "", 9'000'000'000, Cents{largest_count}},
               {sales_account, "", 9'000'000'000, Cents{largest_count}}}),
         "Amounts are too large."},
        {with({}), "Add at least one line."},
        {with({sound, {sales_account, "", 100, -1'00_cents}}), "The total must be more than zero."},
        {with({sound, {{}, "", 100}}), "Line 2: choose an account."},
    };
    for (const auto& [input, sentence] : cases) {
        EXPECT_EQ(refusal_to_post(input), sentence);
    }

    // Leaving GST/HST out of the list turns it off, so a line with a tax code is refused rather
    // than posted without tax.
    call("set_modules", {{"modules", std::vector<std::string>{"sales"}}});
    EXPECT_EQ(refusal_to_post(with({{sales_account, "", 100, 1_cents, tax_code("GST")}})),
              "Line 1: GST/HST is turned off for this company, so invoices can't charge tax.");
    // The locked date itself is closed: 2026-03-01 is refused and 2026-03-02 is accepted.
    call("set_locked_through", {{"date", "2026-03-01"}});
    EXPECT_THAT(refusal_to_post(with({sound})), StartsWith("The books are locked"));
    // The first number is still free after all the refusals above, so a failed post must not
    // advance the counter.
    EXPECT_EQ(number_of(save(sale("2026-03-02", 1_cents))), "INV-1001");
}

TEST_F(Invoices, CanBeChangedOrDeletedOnlyAsDraftsAndVoidedOnlyOncePosted) {
    auto input = sale("2026-03-01", 9'00_cents);
    // A draft may lack an account that posting would demand. It owes nothing and leaves the ledger
    // untouched.
    input.lines[0].account_id.reset();
    const auto id = save(input, false);
    EXPECT_EQ(invoice(id).invoice.balance_cents, 0_cents);
    EXPECT_THAT(balances(), IsEmpty());
    EXPECT_EQ(refusal("void_invoice", {{"id", id}}), "Only a posted invoice can be voided.");
    call("delete_invoice", {{"id", save(input, false)}});

    input = sale("2026-03-02", 5'00_cents);
    // Saving with the draft's id replaces its content and posts it under the same id. The single
    // line found afterwards shows that the old line was replaced, not kept beside the new one.
    input.id = id;
    EXPECT_EQ(save(input), id);
    EXPECT_THAT(invoice(id).lines, SizeIs(1));
    EXPECT_THAT(call<std::vector<sales::InvoiceSummary>>("list_invoices"), SizeIs(1));
    EXPECT_THAT(refusal_to_post(input), StartsWith("This invoice has been posted and can't be changed."));
    EXPECT_THAT(refusal("delete_invoice", {{"id", id}}), StartsWith("Only a draft can be deleted."));

    // An applied payment blocks voiding, so the payment has to be voided first. The invoice still
    // lists it afterwards, marked as voided.
    const auto paid = pay(receipt("2026-03-02", {}, {{id, 1'00_cents}}));
    EXPECT_THAT(refusal("void_invoice", {{"id", id}}), StartsWith("Payments or credit notes have been applied."));
    call("void_customer_payment", {{"id", paid}});
    const auto voided = call<sales::InvoiceChange>("void_invoice", {{"id", id}}).detail;
    EXPECT_EQ(voided.invoice.status, ledger::DocumentStatus::voided);
    EXPECT_EQ(voided.invoice.balance_cents, 0_cents);
    EXPECT_TRUE(voided.payments.at(0).voided);
    // With the payment and the invoice both voided, no account has a balance left.
    EXPECT_THAT(balances(), IsEmpty());
    EXPECT_EQ(refusal("void_invoice", {{"id", id}}), "Only a posted invoice can be voided.");
}

TEST_F(Invoices, AreListedLatestFirst) {
    for (const auto* date : {"2026-03-02", "2026-03-01", "2026-03-02", "2026-01-01"}) {
        save(sale(date, 1_cents));
    }
    const auto listed = [&](std::optional<RowId> customer_id) {
        std::vector<RowId> ids;
        for (const auto& row :
             call<std::vector<sales::InvoiceSummary>>("list_invoices", {{"customerId", customer_id}})) {
            ids.push_back(row.id);
        }
        return ids;
    };
    // Ids follow the order of saving, so 1 and 3 share the latest date. Within a date the higher
    // id comes first, which gives 3, 1, 2, 4.
    EXPECT_THAT(listed(std::nullopt), ElementsAre(3, 1, 2, 4));
    EXPECT_THAT(listed(bakery), ElementsAre(3, 1, 2, 4));
    EXPECT_THAT(listed(add_customer("Deli")), IsEmpty());
}

TEST_F(Invoices, TakeTheNextUnusedNumberOfTheSettings) {
    const auto settings = [](const InvoiceSettingsInput& input) { return Arguments{{"settings", input}}; };
    EXPECT_EQ(refusal("save_invoice_settings", settings({"1234567890123", 1})),
              "Keep the invoice number prefix to 12 characters or fewer.");
    EXPECT_EQ(refusal("save_invoice_settings", settings({"", 0})),
              "The next invoice number must be a whole number above zero.");
    EXPECT_EQ(refusal("save_invoice_settings", settings({"", 1, "", true, {}, 999})),
              "Choose active accounts for Stripe payments and fees.");
    // The trimmed prefix has exactly 12 characters but more bytes in UTF-8, so the limit must
    // count characters after trimming.
    EXPECT_EQ(call("save_invoice_settings", settings({" Éléphanteaux ", 7, " Thanks ", false, 2})), R"({
        "numberPrefix": "Éléphanteaux", "nextNumber": 7, "footer": "Thanks", "stripeKeyHint": null,
        "stripeTestMode": false, "stripeAutoLink": false, "stripeAccountId": 2, "stripeFeeAccountId": null,
        "notes": []})"_json);

    // With this prefix the invoice series runs into the credit note's number. CN-1001 is taken by
    // the credit note, so the invoice skips to CN-1002 and the counter moves on to 1003.
    call("save_invoice_settings", settings({"CN-", 1001}));
    save(sale("2026-03-01", 1_cents, true));
    EXPECT_EQ(number_of(save(sale("2026-03-01", 1_cents))), "CN-1002");
    EXPECT_EQ(call("invoice_settings")["nextNumber"], 1003);

    // A counter at the largest integer refused every invoice as "Amounts are too large.": the series keeps to the
    // books' range, and says so when it runs out, with the counter still within it for a backup to take.
    EXPECT_EQ(refusal("save_invoice_settings", settings({"", most.count()})),
              "Keep the next invoice number to 99,999,999,999 or below.");
    call("save_invoice_settings", settings({"N", 99'999'999'998}));
    EXPECT_EQ(number_of(save(sale("2026-03-01", 1_cents))), "N99999999998");
    // The counter now stands at its highest allowed value. Issuing that number would push the
    // counter past the limit, so the series ends one number earlier.
    EXPECT_EQ(refusal_to_post(sale("2026-03-01", 1_cents)),
              "The numbers of this series have run out at N99999999998. Set a lower next invoice number in Invoice "
              "settings.");
    EXPECT_EQ(call("invoice_settings")["nextNumber"], 99'999'999'999);
}

TEST_F(Invoices, OpenTheBooksWithTheirOldNumbersOrNotAtAll) {
    const auto rows = [&](std::vector<OpeningBalance> entries, std::string_view other_side = "3900") {
        return Arguments{{"accountId", account(other_side)}, {"entries", entries}};
    };
    const OpeningBalance sound{bakery, " 204 ", "2025-12-01", "2025-12-01", 80'00_cents};
    call("set_account_active", {{"accountId", account("4900")}, {"active", false}});
    // Numbers are trimmed before they are compared, and a repeat within the same batch counts as
    // already used. In that case the first row is sound, yet number 204 is still free for the
    // batch created below, so a refused batch keeps none of its rows. November has 30 days, which
    // makes 2025-11-31 a date fault and not an ordering fault.
    const std::pair<Arguments, std::string> cases[] = {
        {rows({}), "Enter at least one opening balance."},
        {rows({sound}, "4900"), "4900 Other Income is inactive. Make it active again in the Chart of Accounts to post "
                                "to it."},
        {rows({sound}, "1100"), "Choose the account for the other side, usually Opening Balance Equity, not Accounts "
                                "Receivable."},
        {rows({sound, {9}}), "Row 2: choose the customer."},
        {rows({{bakery, {}, "2025-12-01", "2025-11-31"}}), "Row 1: enter the invoice and due dates."},
        {rows({{bakery, {}, "2025-12-01", "2025-11-30"}}), "Row 1: the due date can't be before the invoice date."},
        {rows({{bakery, {}, "2025-12-01", "2025-12-01"}}), "Row 1: enter the amount owed."},
        {rows({sound, sound}), "Row 2: invoice number 204 is already used."},
    };
    for (const auto& [arguments, sentence] : cases) {
        EXPECT_THAT(refusal("create_opening_receivables", arguments), StartsWith(sentence));
    }

    const auto ids = call<std::vector<RowId>>("create_opening_receivables",
                                              rows({sound, {bakery, " ", "2025-12-01", "2025-12-31", 1_cents}}));
    // The amount owed is debited to receivables and credited to the chosen account, so the old
    // sale is not counted as new income.
    EXPECT_THAT(entry(1),
                ElementsAre("Opening balance: invoice 204 to Bakery", "1100 Bakery 8000", "3900 Bakery -8000"));
    // A blank number is filled from a separate OPEN- series, and the ordinary invoice numbers
    // still start at INV-1001.
    EXPECT_EQ(number_of(ids.at(1)), "OPEN-2");
    EXPECT_EQ(number_of(save(sale("2026-01-01", 1_cents))), "INV-1001");
}

} // namespace
} // namespace quorin::test
