/*
 * Hands small tables of cells straight to the report readers and checks what they make of them,
 * with no files or books involved. A reader first looks for its column headings, then takes the
 * rows below them, passing over totals and rows that it can't use. The tests cover how a reader
 * settles doubtful input, such as dates that could be read in two ways, several spellings of one
 * vendor and names in one column or two. A report that gives nothing usable is refused with a
 * sentence that says why.
 */
#include "quickbooks/report_text.h"
#include "quickbooks/reports.h"
#include "support/checks.h"

namespace quorin::test {
namespace {

using namespace quickbooks::reports;
using quickbooks::sheet::Rows;

TEST(QuickBooksReports, RefuseSomeOtherReport) {
    // Two kinds of failure are kept apart: columns that are missing, and columns that are there
    // with nothing usable below. A TOTAL row isn't an account, nor is Cash without a type, and a
    // line with 5 on both sides nets to zero and so has no balance.
    const std::pair<std::string, std::string> cases[] = {
        {error_of([] { read_account_list({}); }), "Account List report (it needs Account and Type columns)"},
        {error_of([] { read_account_list({{"Account", "Type"}, {"TOTAL", "Bank"}, {"Cash"}}); }),
         "(no accounts were found in it)"},
        {error_of([] { read_trial_balance({{"Debit"}}); }), "(it needs Debit and Credit columns)"},
        {error_of([] { read_trial_balance({{"", "Debit", "Credit"}, {"Cash", "5", "5"}}); }),
         "(no balances were found in it)"},
        {error_of([] { read_vendor_list({{"Email"}}); }), "(it needs a Vendor column)"},
        {error_of([] { read_vendor_list({{"Company"}}); }), "(no vendors were found in it)"},
        {error_of([] { read_unpaid_bills({{"Date"}}); }), "(it needs Date and Open Balance columns)"},
        {error_of([] { read_employee_list({{"First Name"}}); }),
         "(it needs an Employee or First and Last Name column)"},
    };
    for (const auto& [sentence, reason] : cases) {
        EXPECT_THAT(sentence, HasSubstr(reason));
    }
}

TEST(QuickBooksReports, TrialBalanceNetsEachLine) {
    // Each line ends up on one side only. Cash is 100.00 - 30.00, a debit of 70.00, and Loan's
    // (70) in the debit column is negative, so it becomes a credit of 70.00. The date is put
    // together from two cells.
    const auto report = read_trial_balance(
        {{"As of December 31", "2024"}, {"", "Debit", "Credit"}, {"Cash", "100.00", "30.00"}, {"Loan", "(70)"}});
    EXPECT_EQ(report.as_of, Date(2024, 12, 31));
    EXPECT_EQ(json::to_value(report.lines), R"([{"qbName": "Cash", "debitCents": 7000, "creditCents": 0},
                                                {"qbName": "Loan", "debitCents": 0, "creditCents": 7000}])"_json);
    // Each amount fits by itself, at 9,000,000,000,000,000,000 cents, but taking the negative
    // credit from the debit doubles it, which is past what 64 bits hold. The netting must be
    // checked, not just the reading.
    EXPECT_EQ(error_of([] { read_trial_balance({{"", "Debit", "Credit"}, {"Cash", "9e16", "-9e16"}}); }),
              "Amounts are too large.");
}

TEST(QuickBooksReports, VendorsAreTakenApartAndListedOnce) {
    // The first spelling of a vendor wins, and an empty Vendor cell falls back to Company. Only
    // the first email is kept, and an extension isn't taken for a phone number, so "x123" gives
    // none. An address is split from its end, but only when it closes as a Canadian one does; the
    // Boston address stays whole in its first line.
    const auto vendors = read_vendor_list({
        {"Vendor", "Company", "Email", "Phone Numbers", "Billing Address", "Terms"},
        {"ACME  Supplies", "", "a@example.com; b@example.com", "Ext 12, Phone: (902) 555-0100 (cell)",
         "12 Water St, Suite 3, Halifax, ns B3J 1A1, Canada", "Net 15"},
        {"Acme Supplies"},
        {"", "Total Office", "", "x123", "1 Main St, Boston, MA 02101"},
        {"Total for vendors"},
        {"TOTAL"},
    });
    ASSERT_THAT(vendors, SizeIs(2));
    EXPECT_EQ(json::to_value(vendors[0]), R"({
        "name": "ACME  Supplies", "contactName": null, "email": "a@example.com", "phone": "(902) 555-0100",
        "addressLine1": "12 Water St, Suite 3", "city": "Halifax", "province": "NS", "postalCode": "B3J 1A1",
        "accountNumber": null, "taxNumber": null, "termsDays": 15, "notes": null})"_json);
    EXPECT_EQ(vendors[1].name, "Total Office");
    EXPECT_EQ(vendors[1].phone, std::nullopt);
    EXPECT_EQ(vendors[1].address.address_line1, "1 Main St, Boston, MA 02101");

    // The first number that is usable decides: "2% 10 Net 30" gives 2, and the twenty-digit number
    // is passed over for 7. Empty terms and the 400 days that are out of range both fall back to
    // 30.
    const std::pair<std::string, int> terms[] = {
        {"", 30}, {"Due on RECEIPT", 0}, {"Net 400", 30}, {"2% 10 Net 30", 2}, {"99999999999999999999 or 7", 7}};
    for (const auto& [text, days] : terms) {
        EXPECT_EQ(terms_days(text), days) << text;
    }
}

TEST(QuickBooksReports, BillDatesDecideTheirOwnOrder) {
    // One date with a part above 12 settles the order for the whole report: 13/04 makes 03/04 the
    // 3rd of April, and 04/13 makes it the 4th of March. With no such date, day first is assumed
    // and a note says so. No note is needed for 05/05, which is the same either way. Dates that
    // contradict each other bring a note too.
    const std::tuple<std::vector<std::string>, std::string, bool> cases[] = {
        {{"03/04/2025", "13/04/2025"}, "2025-04-03", false}, {{"03/04/2025", "04/13/2025"}, "2025-03-04", false},
        {{"03/04/2025", "05/06/2025"}, "2025-04-03", true},  {{"05/05/2025", "2025-03-04"}, "2025-05-05", false},
        {{"04/13/2025", "13/04/2025"}, "2025-04-13", true},
    };
    for (const auto& [dates, first_date, is_noted] : cases) {
        // The row whose date can't be read must not be taken for a vendor's name.
        const auto report = read_unpaid_bills({{"Date", "Open Balance"}, {"Acme"}, {dates[0], "1"}, {dates[1], "1"}});
        EXPECT_EQ(report.rows.at(0).bill_date, first_date);
        EXPECT_EQ(report.rows.at(0).vendor, "Acme");
        EXPECT_EQ(!report.notes.empty(), is_noted) << first_date;
    }
    // The first bill has no vendor either, but nothing is owed on it, so it is passed over and the
    // error names the second.
    EXPECT_EQ(error_of([] { read_unpaid_bills({{"Date", "Balance"}, {"2025-01-01", "0"}, {"2025-01-02", "5"}}); }),
              "A bill dated 2025-01-02 in the Unpaid Bills report has no vendor.");
}

TEST(QuickBooksReports, EmployeesNeedBothNamesAndMustBeActive) {
    // Filled First and Last Name cells outrank the Employee column, so "Ignored" becomes Jo Lee.
    // Otherwise a comma puts the surname first, and without one the last word is the surname. The
    // birth date 12/25 shows that months come first, which makes the hire date March 4. Someone on
    // leave is kept.
    const auto report = read_employee_list({
        {"Employee", "First Name", "Last Name", "Hire Date", "Birth Date", "Status"},
        {"Rivers, Sam", "", "", "03/04/2020", "12/25/1990", "On leave"},
        {"Anna Mae Rivers"},
        {"Ignored", "Jo", "Lee"},
        {"Rivers"},
        {"Total employees"},
        {"Pat Gone", "", "", "", "", "Terminated"},
    });
    std::vector<std::string> rows;
    for (const auto& row : report.rows) {
        rows.push_back(fmt::format("{}|{}|{}", row.first_name, row.last_name, row.hire_date.value_or("")));
    }
    // "Rivers" alone has no first name and is dropped without a note; only the terminated employee
    // is counted in one.
    EXPECT_THAT(rows, ElementsAre("Sam|Rivers|2020-03-04", "Anna Mae|Rivers|", "Jo|Lee|"));
    EXPECT_THAT(report.notes, ElementsAre("1 inactive employee(s) in the employee list were left out."));
}

} // namespace
} // namespace quorin::test
