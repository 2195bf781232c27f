/*
 * Saves, lists and reads customers through the command interface and checks the statement drawn
 * from their documents. SalesTest supplies the customer bakery and the helpers that save sales and
 * receipts, and each test adds the invoices, credit notes and payments it needs. Expected balances
 * follow from those amounts, so changing one document means working the later figures out again.
 */
#include "sales/sales_test.h"
#include "sales/statement.h"

namespace quorin::test {
namespace {

using sales::Customer;

class Customers : public SalesTest {};

TEST_F(Customers, AreTidiedAndChangedInPlace) {
    const Customer typed{bakery,
                         " BAKERY ",
                         "  ",
                         " Jo@Example.com ",
                         {},
                         "1 Main St",
                         "",
                         "Halifax",
                         " ns ",
                         "b3h 1a1",
                         account("6100"),
                         tax_code("GST"),
                         0,
                         {},
                         false};
    // The input carries an existing id, so the save changes that customer and returns the same id.
    // Text is trimmed and blanks become null. Province and postal code are put in capitals, while
    // the name and email keep the case they were typed in.
    EXPECT_EQ(call<RowId>("save_customer", {{"customer", typed}}), bakery);
    EXPECT_EQ(call("get_customer", {{"id", bakery}}), R"({
        "id": 1, "name": "BAKERY", "contactName": null, "email": "Jo@Example.com", "phone": null,
        "addressLine1": "1 Main St", "addressLine2": null, "city": "Halifax", "province": "NS", "postalCode": "B3H 1A1",
        "defaultAccountId": 37, "defaultTaxCodeId": 4, "termsDays": 0, "notes": null, "isActive": false})"_json);
}

TEST_F(Customers, AreRefusedAtTheirFirstFault) {
    call("set_account_active", {{"accountId", account("6900")}, {"active", false}});
    // The first two customers have bad terms as well as a bad name, which pins the name check as
    // the earlier one. A lone no-break space counts as an empty name, and " bakery" clashes with
    // "Bakery" because spaces at the ends and letter case are ignored.
    const std::pair<Customer, std::string> cases[] = {
        {{.name = "\u00a0", .terms_days = -1}, "Enter the customer's name."},
        {{.name = " bakery", .terms_days = -1}, "There's already a customer named bakery."},
        {{.name = "Deli", .terms_days = 366}, "Payment terms must be between 0 and 365 days."},
        {{.name = "Deli", .default_account_id = 999}, "Choose an account."},
        {{.name = "Deli", .default_account_id = account("6900")},
         "6900 Miscellaneous Expense is inactive. Make it active again in the Chart of Accounts to post to it."},
        {{.name = "Deli", .default_account_id = account("1100")},
         "Choose what the invoice is for, such as Sales, not Accounts Receivable."},
        {{.name = "Deli", .default_tax_code_id = 999}, "Choose a tax code."},
        {{.id = 99, .name = "Deli"}, "Customer not found."},
    };
    for (const auto& [customer, sentence] : cases) {
        EXPECT_EQ(refusal("save_customer", {{"customer", customer}}), sentence);
    }
    call("set_modules", {{"modules", std::vector<std::string>{}}});
    EXPECT_THAT(refusal("get_customer", {{"id", bakery}}), StartsWith("Sales & Invoicing is turned off"));
}

TEST_F(Customers, AreListedWithWhatTheyOweAndWhatIsOverdue) {
    call("save_customer", {{"customer", Customer{.name = "Abandoned"}}});
    add_customer("apple");
    save(sale("2026-03-09", 100'00_cents));
    save(sale("2026-03-10", 20'00_cents));
    save(sale("2026-03-01", 7'00_cents), false);
    pay(receipt("2026-03-01", 50'00_cents));

    std::vector<std::string> rows;
    for (const auto& row : call<std::vector<sales::CustomerSummary>>("list_customers", {{"today", "2026-03-10"}})) {
        rows.push_back(fmt::format("{} {} {}", row.name, row.balance_cents, row.overdue_cents));
    }
    // Bakery owes 100.00 + 20.00 - 50.00 = 70.00; the 7.00 draft does not count. Overdue stays at
    // 100.00 because the receipt was not applied to an invoice, and the invoice due on 2026-03-10
    // is not yet overdue that day.
    EXPECT_THAT(rows, ElementsAre("apple $0.00 $0.00", "Bakery $70.00 $100.00", "Abandoned $0.00 $0.00"));
}

TEST_F(Customers, GetAStatementWithARunningBalance) {
    const auto old = save(sale("2026-01-31", 100'00_cents));
    // No amount is given, so the payment takes the 40.00 of its allocation.
    auto cheque = receipt("2026-02-01", {}, {{old, 40'00_cents}});
    cheque.reference = "512";
    pay(cheque);
    save(sale("2026-02-01", 5'00_cents, true));
    call("void_invoice", {{"id", save(sale("2026-02-02", 9'00_cents))}});
    save(sale("2026-03-04", 1'00_cents));
    auto other = sale("2026-02-02", 3'00_cents);
    other.customer_id = add_customer("Deli");
    save(other);

    const auto period = [&](std::string from, std::string to) {
        return Arguments{{"customerId", bakery}, {"from", from}, {"to", to}};
    };
    // The January invoice falls before the period and forms the opening balance. The voided
    // invoice, the one of 2026-03-04 and Deli's stay out. On the same date the credit note comes
    // before the payment: 100.00 - 5.00 = 95.00, then 95.00 - 40.00 = 55.00.
    const auto statement = call<sales::CustomerStatement>("customer_statement", period("2026-02-01", "2026-03-03"));
    EXPECT_EQ(statement.opening_balance_cents, 100'00_cents);
    EXPECT_EQ(json::to_value(statement.lines), R"([
        {"date": "2026-02-01", "kind": "credit", "id": 2, "number": "CN-1001", "dueDate": null,
         "chargeCents": 0, "creditCents": 500, "balanceCents": 9500},
        {"date": "2026-02-01", "kind": "payment", "id": 1, "number": "512", "dueDate": null,
         "chargeCents": 0, "creditCents": 4000, "balanceCents": 5500}])"_json);
    EXPECT_EQ(statement.closing_balance_cents, 55'00_cents);
    // The invoice has 60.00 left and is 31 days past 2026-01-31, which puts it in the third
    // bucket. The unapplied credit note counts as -5.00 in the first, so the buckets add up to the
    // closing 55.00.
    EXPECT_EQ(statement.buckets, (subledger::Buckets{-5'00_cents, 0_cents, 60'00_cents}));
    EXPECT_THAT(statement.open, SizeIs(2));

    EXPECT_EQ(refusal("customer_statement", period("2026-02-01", "2026-02-30")), "Enter valid dates (YYYY-MM-DD).");
    EXPECT_EQ(refusal("customer_statement", period("2026-02-02", "2026-02-01")),
              "The start date is after the end date.");
}

} // namespace
} // namespace quorin::test
