/*
 * Takes QuickBooks reports through the program's own commands: quickbooks_preview reads the files
 * into a plan with notes, and quickbooks_import carries that plan out on the test's books. Between
 * the two steps the tests change the plan, the files or the company, then check ledger balances,
 * database rows and the wording of refusals. The plan is a snapshot, so whatever changes after the
 * preview meets a plan made before it. Amounts that the reports can't tie to a bill or a customer
 * are followed into account 3900, and in the receivables tests out of it again.
 */
#include "base/text_length.h"
#include "payables/owner.h"
#include "payables/vendors.h"
#include "payroll/employees.h"
#include "quickbooks/import.h"
#include "sales/customers.h"
#include "sales/invoice_entry.h"
#include "sales/opening.h"
#include "sales/settings.h"
#include "support/books_test.h"
#include "support/zip_bytes.h"

namespace quorin::test {
namespace {

using namespace quickbooks;

// Files are kept under home by name, so a second report of the same name replaces the first.
// Calling all_reports() twice in a test is fine for that reason, but two different reports that
// are both needed must have different names.
class QuickBooks : public BooksTest {
protected:
    // Hands back the path, so that a call can stand right inside an ImportFiles initializer. The
    // contents are written as raw bytes, which lets xlsx() store its zip through here too.
    std::string csv(const std::string& name, std::string_view contents) {
        platform::replace_file(home / name, contents);
        return home / name;
    }

    /// A workbook of one sheet, whose cells are written into its XML as they are given.
    std::string xlsx(const std::string& name, const std::vector<std::vector<std::string>>& rows) {
        // Does two jobs: it is the namespace of the r: prefix in the workbook, and the stem of the
        // relationship types, which add "/officeDocument" or "/worksheet" to it.
        const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
        std::string sheet;
        for (const auto& row : rows) {
            sheet += "<row>";
            for (const auto& cell : row) {
                // Nothing is escaped here, so a cell given as "&#0;" reaches the reader as a
                // character reference and not as four plain characters. A bare "<" or "&" in
                // ordinary test text would therefore spoil the sheet. Inline strings spare the
                // workbook a shared string table.
                sheet += fmt::format(R"(<c t="inlineStr"><is><t>{}</t></is></c>)", cell);
            }
            sheet += "</row>";
        }
        // The parts form a chain that must stay whole: _rels/.rels points to the workbook, the
        // workbook's sheet carries rId1, and the workbook's own relationships turn rId1 into
        // sheet.xml. That target is relative to the xl folder, so it means xl/sheet.xml.
        return csv(name, zip_bytes({
                             {"_rels/.rels", fmt::format(R"(<Relationships><Relationship Id="rId1" )"
                                                         R"(Type="{}/officeDocument" Target="xl/workbook.xml"/>)"
                                                         R"(</Relationships>)",
                                                         relationships)},
                             {"xl/workbook.xml", fmt::format(R"(<workbook xmlns:r="{}"><sheets><sheet r:id="rId1"/>)"
                                                             R"(</sheets></workbook>)",
                                                             relationships)},
                             {"xl/_rels/workbook.xml.rels",
                              fmt::format(R"(<Relationships><Relationship Id="rId1" Type="{}/worksheet" )"
                                          R"(Target="sheet.xml"/></Relationships>)",
                                          relationships)},
                             {"xl/sheet.xml", fmt::format("<worksheet><sheetData>{}</sheetData></worksheet>", sheet)},
                         }));
    }

    // The initializers go by position: account list, trial balance, vendors, unpaid bills,
    // employees. Only Savings has an account number, and Sam's hire date is blank; the first test
    // relies on both. The two workbooks come from the test folder and the rest is written here, so
    // a test can swap one report and keep the others.
    ImportFiles all_reports() {
        return {
            csv("accounts.csv", "Account List\nAccount #,Account,Type\n,Chequing,Bank\n1050,Savings,Bank\n"
                                ",Accounts Payable (A/P),Accounts Payable (A/P)\n,Overhead:Rent,Expenses\n"),
            QUORIN_TEST_FILES "/quickbooks/reports/trial-balance.xlsx",
            csv("vendors.csv", "Vendor,City,Terms\nacme supplies,Halifax,Net 15\n"),
            QUORIN_TEST_FILES "/quickbooks/reports/unpaid-bills.xls",
            csv("employees.csv", "Employee,Email,Hire Date\nSam Rivers,sam@example.com,\n"),
        };
    }

    // Reads the books as they stand at the time of the call. A preview after an import therefore
    // differs from one before it: it is marked as already imported and no longer proposes
    // employees who are on file.
    QuickBooksPreview preview_of(const ImportFiles& files) {
        return call<QuickBooksPreview>("quickbooks_preview", {{"files", files}});
    }
    // The date is fixed so that results don't hang on the clock. It shows up where a report leaves
    // a gap: Sam has no hire date and gets 2026-01-05.
    static Arguments arguments(const Plan& plan) { return {{"plan", plan}, {"today", "2026-01-05"}}; }
};

TEST_F(QuickBooks, ComesInWithTheSameBalances) {
    const auto found = preview_of(all_reports());
    // No note appears because the two workbooks agree: the bills come to 1,000.10 - 50.10 + 300.00
    // = 1,250.00, which is what the trial balance has in Accounts Payable. A change to either
    // workbook that breaks this sum brings a note and fails the test here.
    EXPECT_THAT(found.notes, IsEmpty());
    EXPECT_EQ(found.plan.cut_off_date, "2025-12-31");
    const auto result = call<QuickBooksImportResult>("quickbooks_import", arguments(found.plan));

    // QuickBooks' Chequing is the starter chart's 1010, where payments start from, not a second bank beside it.
    EXPECT_EQ(balances(), (Balances{{"1010", 12'000'30_cents},
                                    {"1050", 1'500'00_cents},
                                    {"2000", -1'250'00_cents},
                                    {"3100", -12'750'30_cents},
                                    {"6100", 500'00_cents}}));
    // The opening entry alone puts the payables on 3900, as a credit of 1,250.00. The bills then
    // move them to 2000, which is why 3900 doesn't appear among the balances above.
    EXPECT_EQ(effect_of(result.opening_entry_id.value()).at("3900"), -1'250'00_cents);
    // A vendor credit is kept as a positive total with is_credit set: 5010 with a 1, not -5010.
    // Acme's 15 days come from the vendor list. Total Office isn't in that list, so it is made
    // from its bill and gets 30 days; its name also shows that a leading "Total" doesn't by itself
    // make a row a total.
    EXPECT_THAT(sql().all<std::string>(R"(
        SELECT printf('%s %d: %s %s %s %d %d', name, terms_days, bill_number, bill_date, due_date, is_credit, total_cents)
        FROM bills b JOIN vendors v ON v.id = vendor_id ORDER BY b.id)"),
                ElementsAre("acme supplies 15: 1042 2025-12-03 2026-01-02 0 100010",
                            "acme supplies 15:  2025-12-09 2025-12-09 1 5010",
                            "Total Office 30: A-7 2025-11-30 2025-11-30 0 30000"));
    // The reports use 1050 and 6100. Accounts 1100 and 2500 stay active although no report here
    // names them, because invoices and owner reimbursements post to them, as
    // UnusedAccountsGoButNotThoseThatDocumentsPostTo shows.
    EXPECT_THAT(sql().all<std::string>("SELECT number FROM accounts WHERE is_active AND NOT is_system ORDER BY 1"),
                ElementsAre("1050", "1100", "2500", "3000", "3200", "6100"));
    // The two counts can agree only while the starter chart has no inactive account of its own,
    // since the query counts those as well.
    EXPECT_EQ(result.accounts.accounts_deactivated,
              sql().one<int>("SELECT count(*) FROM accounts WHERE NOT is_active"));
    // One is from the vendor list, acme supplies, and one is known only from its bill, Total
    // Office.
    EXPECT_EQ(result.vendors_created, 2);
    const auto sam = payroll::employees::get_employee(sql(), 1);
    EXPECT_EQ(sam.hire_date, "2026-01-05");
    EXPECT_EQ(sam.email, "sam@example.com");

    // The same files once more, now against books that hold the first import. One existing vendor
    // is counted and not two, since Total Office is missing from the vendor list.
    auto again = preview_of(all_reports());
    EXPECT_TRUE(again.already_imported);
    EXPECT_FALSE(again.plan.deactivate_unused);
    EXPECT_EQ(again.existing_vendors, 1);
    EXPECT_THAT(again.plan.employees, IsEmpty());
    EXPECT_THAT(refusal("quickbooks_import", arguments(again.plan)), StartsWith("Opening balances have already been"));
    // Emptying the opening lines takes away the ground for the first refusal, yet the import must
    // still be refused, now with another sentence. Dropping the balances from a plan is no way
    // round the rule that a company is opened once.
    again.plan.opening_lines.clear();
    EXPECT_THAT(refusal("quickbooks_import", arguments(again.plan)), StartsWith("This company already has opening"));
}

// QuickBooks exports no tax codes. The accounts it brings are left off the T2 and the T2125 until they are given a
// place, and the result says how many.
TEST_F(QuickBooks, SaysHowManyAccountsTheTaxStatementsLeaveOut) {
    // Four accounts come in and three are created, as Rent goes into an account of the starter
    // chart. Only the account list is given, so there are no balances or bills, and the same plan
    // can be imported a second time further down.
    const auto found = preview_of({.account_list = csv("accounts.csv", "Account List\nAccount,Type\nSavings,Bank\n"
                                                                       "Consulting,Income\nConsulting Fees,Income\n"
                                                                       "Rent,Expenses\n")});
    auto plan = found.plan;
    const auto result = call<QuickBooksImportResult>("quickbooks_import", arguments(plan));
    EXPECT_EQ(result.accounts.accounts_created, 3);
    // Savings makes the difference between 3 and 2: it is a bank account, which counts towards the
    // GIFI total but has no place on a statement of income and expenses such as the T2125.
    EXPECT_EQ(result.accounts.accounts_without_gifi, 3) << "Savings and the two Consulting accounts";
    EXPECT_EQ(result.accounts.accounts_without_t2125, 2) << "the two Consulting accounts; Rent went into 6100";

    const auto consulting = sql().one<RowId>("SELECT id FROM accounts WHERE name = 'Consulting'");
    // One code settles both statements for Consulting: the GIFI count falls from 3 to 2 and the
    // T2125 count from 2 to 1 in the second result.
    call("set_account_gifi", {{"accountId", consulting}, {"gifiCode", "8000"}});
    // Points each account of the plan at the one made by the first import, so that the second
    // matches all four and creates none. The argument of value_or is evaluated even when an id is
    // present, so the query also runs for Rent and has to find an account of that name.
    for (auto& account : plan.accounts) {
        account.destination.existing_id = account.destination.existing_id.value_or(
            sql().one<RowId>("SELECT id FROM accounts WHERE name = ?1", account.qb_name));
    }
    const auto again = call<QuickBooksImportResult>("quickbooks_import", arguments(plan));
    EXPECT_EQ(again.accounts.accounts_matched, 4);
    EXPECT_EQ(again.accounts.accounts_without_gifi, 2);
    EXPECT_EQ(again.accounts.accounts_without_t2125, 1);
}

TEST_F(QuickBooks, AccountsAreMatchedByRoleThenNumberThenName) {
    // With the modules off, Payroll is off as well, so the employee report yields no employees and
    // a note instead.
    call("set_modules", {{"modules", std::vector<std::string>{}}});
    auto files = all_reports();
    // Each row tries one rule. Debtors goes to 1100 by its type, and "1010 Main" to 1010 by its
    // number. "2400 Float" is a bank account but 2400 isn't, so it gets the next free number,
    // 1020, and Petty gets 1030. In "Costs:77 Postage" the parent is dropped and 77 taken as the
    // number. RENT is income, so it doesn't join the Rent expense account and becomes 4010. Travel
    // finds 6240 by name although its type isn't known.
    files.account_list = csv("accounts.csv", "Account,Type\n"
                                             "Debtors,Accounts receivable (A/R)\n"
                                             "Undeposited  Funds,Other Current Assets\n"
                                             "1010 Main,Bank\n"
                                             "2400 Float,Bank\n"
                                             "Petty,Bank\n"
                                             "Costs:77 Postage,Other Expense\n"
                                             "RENT,Income\n"
                                             "Travel,Savings\n");
    // Main and Bank:Main are the same account, so 5 + 2 gives $7.00 on 1010. "1020 Main" carries
    // another number and stays apart, as a new account with no type or number yet and a balance of
    // -$7.00.
    files.trial_balance = csv("balance.csv", ",Debit,Credit\nMain,5\nBank:Main,2\n1020 Main,,7\n");
    const auto found = preview_of(files);

    std::vector<std::string> rows;
    // The binding takes the members of a planned account in their order, so a member added or
    // moved changes what is compared. Matched accounts show their real number, and the others
    // "new" with the number proposed, so a wrong match can't pass for a new account.
    for (const auto& [name, type, to, balance] : found.plan.accounts) {
        const auto number =
            to.existing_id ? ledger::get_account(sql(), *to.existing_id).number : "new " + to.new_number;
        rows.push_back(fmt::format("{} {} {} {}", to.new_name, number, to.account_type, balance));
    }
    EXPECT_THAT(rows,
                ElementsAre("Debtors 1100 asset $0.00", "Undeposited  Funds 1000 asset $0.00", "Main 1010 asset $7.00",
                            "Float new 1020 asset $0.00", "Petty new 1030 asset $0.00", "Postage new 77 expense $0.00",
                            "RENT new 4010 revenue $0.00", "Travel 6240  $0.00", "Main new   -$7.00"));
    // The unpaid bills still come from all_reports() and add up to $1,250.00, while the replaced
    // trial balance has no payables line. That is where the $0.00 in the third note comes from.
    EXPECT_THAT(
        found.notes,
        ElementsAre(
            "QuickBooks account type \"Savings\" (Travel) wasn't recognized; choose its type.",
            StartsWith("1 account(s) in the trial balance weren't"),
            StartsWith("The unpaid bills add up to $1,250.00, but Accounts Payable in the trial balance is $0.00."),
            StartsWith("Turn on Payroll")));
    EXPECT_THAT(found.plan.employees, IsEmpty());
}

TEST_F(QuickBooks, UnusedAccountsGoButNotThoseThatDocumentsPostTo) {
    // Gives 1000 and 6160 a part in the invoice settings before the import, so that they too must
    // be spared when unused accounts are turned off.
    call("save_invoice_settings",
         {{"settings", sales::InvoiceSettingsInput{"", 1, "", true, account("1000"), account("6160")}}});
    // A vendor list alone names no accounts, so the whole starter chart counts as unused and the
    // import turns off as much as it ever may.
    const auto found = preview_of({.vendors = csv("vendors.csv", "Vendor,City,Terms\nacme supplies,Halifax,Net 15\n")});
    // Has to hold before going on: with nothing to be deactivated, the checks below would pass
    // without proving anything.
    ASSERT_TRUE(found.plan.deactivate_unused);
    const auto result = call<QuickBooksImportResult>("quickbooks_import", arguments(found.plan));
    EXPECT_EQ(result.accounts.accounts_deactivated,
              sql().one<int>("SELECT count(*) FROM accounts WHERE NOT is_active"));
    EXPECT_THAT(inactive_accounts_with_roles(), IsEmpty());

    // Looking at the flags isn't enough, so an invoice and a reimbursement are posted for real.
    // They reach 1100 and 2500, accounts that no report asked to keep.
    const sales::Customer bakery{.name = "Bakery", .terms_days = 30, .is_active = true};
    const sales::InvoiceInput sale{{},
                                   call<RowId>("save_customer", {{"customer", bakery}}),
                                   "2026-01-10",
                                   "2026-01-10",
                                   "",
                                   false,
                                   {{account("4000"), "", 100, 50'00_cents}}};
    call("save_invoice", {{"invoice", sale}, {"post", true}});
    const payables::owner::ReimbursementInput paid_back{"2026-01-10", account("1010"), 20'00_cents};
    call("reimburse_owner", {{"input", paid_back}});
    EXPECT_EQ(balance("1100"), 50'00_cents);
    EXPECT_EQ(balance("2500"), 20'00_cents);
}

TEST_F(QuickBooks, PayablesWithNoBillsWaitInOpeningEquityForTheirVendors) {
    auto files = all_reports();
    // Here the report is absent at the preview, which brings the note. Further down the bills are
    // cleared from a finished plan instead, which must lead to the same balances.
    files.unpaid_bills.reset();
    EXPECT_THAT(preview_of(files).notes,
                ElementsAre("Accounts Payable in the trial balance is $1,250.00, but no unpaid bills came with it, so "
                            "it goes to Opening Balance Equity. Add the Unpaid Bills report, or enter each vendor's "
                            "unpaid bills under Bills › Opening balances, which moves them onto Accounts Payable."));
    auto plan = preview_of(all_reports()).plan;
    plan.bills.clear();
    // The first account's number is left to the import, which must not take the one that the second asks for.
    plan.accounts[0].destination.existing_id.reset();
    // A number of blanks counts as none, and " 1020 " is trimmed to 1020. Chequing comes first in
    // the plan, and 1020 would be free for it, but Savings has asked for that number, so Chequing
    // ends up on 1030.
    plan.accounts[0].destination.new_number = " ";
    plan.accounts[1].destination.new_number = " 1020 ";
    // The plan was made while 6100 was active. Turning the account off afterwards must not lose
    // the rent, and its 500.00 is checked below.
    call("set_account_active", {{"accountId", account("6100")}, {"active", false}});
    // Also changed after the preview: the company is now in ON, yet Sam comes in under NS.
    sql().execute("UPDATE company_info SET province = 'ON'");
    call("quickbooks_import", arguments(plan));

    // With no bills to move them, the payables stay on 3900 as a credit of 1,250.00 and 2000 is
    // left at zero, ready for bills entered later.
    EXPECT_EQ(balance("2000"), 0_cents);
    EXPECT_EQ(balance("3900"), -1'250'00_cents);
    EXPECT_EQ(balance("1030"), 12'000'30_cents);
    EXPECT_EQ(balance("6100"), 500'00_cents);
    EXPECT_EQ(payroll::employees::get_employee(sql(), 1).province, "NS");
}

TEST_F(QuickBooks, ReceivablesWaitInOpeningEquityForTheirCustomers) {
    // By position again, with the unpaid bills and employees left out. The trial balance has to
    // balance or the import refuses it: 500.00 + 1,130.00 = 1,630.00.
    const ImportFiles files{
        csv("accounts.csv", "Account,Type\nChequing,Bank\nDebtors,Accounts receivable (A/R)\nSales,Income\n"),
        csv("balance.csv", ",Debit,Credit\nChequing,500.00\nDebtors,1130.00\nSales,,1630.00\n"),
        csv("vendors.csv", "Vendor,City,Terms\nacme supplies,Halifax,Net 15\n"),
    };
    auto found = preview_of(files);
    EXPECT_THAT(found.notes,
                ElementsAre("Accounts Receivable in the trial balance is $1,130.00, but these reports don't say which "
                            "customers owe it, so it goes to Opening Balance Equity. Enter each customer's unpaid "
                            "invoices under Invoices › Opening balances, which moves them onto Accounts Receivable."));
    // This trial balance has no "As of" line to take a date from, and the import refuses a plan
    // without a valid one.
    found.plan.cut_off_date = "2025-12-31";
    call("quickbooks_import", arguments(found.plan));
    // The debit of 1,130.00 is held on 3900 and 1100 stays at zero. Were it posted to 1100
    // straight away, the customer's invoice below would count it twice.
    EXPECT_EQ(balance("1100"), 0_cents);
    EXPECT_EQ(balance("3900"), 1'130'00_cents);

    // Entered the usual way, the customer's invoice brings Accounts Receivable to what QuickBooks had.
    const sales::Customer bakery{.name = "Bakery", .terms_days = 30, .is_active = true};
    // The invoice is set against 3900, so its 1,130.00 clears the amount waiting there while 1100
    // rises by the same sum.
    const sales::OpeningBalance owed{call<RowId>("save_customer", {{"customer", bakery}}), "Q-7", "2025-12-01",
                                     "2025-12-31", 1'130'00_cents};
    call("create_opening_receivables",
         {{"accountId", account("3900")}, {"entries", std::vector<sales::OpeningBalance>{owed}}});
    EXPECT_EQ(balance("1100"), 1'130'00_cents);
    EXPECT_EQ(balance("3900"), 0_cents);
    const auto aging = call("receivables_aging", {{"asOf", "2026-01-05"}});
    // The aging adds up what customers owe and sets it beside the ledger's balance of 1100.
    // Agreement means that the ledger has no receivable without a customer behind it.
    EXPECT_EQ(aging["totalCents"], aging["ledgerBalanceCents"]);
    EXPECT_EQ(aging["totalCents"], 113000);
}

TEST_F(QuickBooks, ACreditOnReceivablesIsSaidForWhatItIs) {
    // The receivables line sits in the credit column this time: 500.00 = 80.00 + 420.00.
    const ImportFiles files{
        csv("accounts.csv", "Account,Type\nChequing,Bank\nDebtors,Accounts receivable (A/R)\nSales,Income\n"),
        csv("balance.csv", ",Debit,Credit\nChequing,500.00\nDebtors,,80.00\nSales,,420.00\n"),
    };
    auto found = preview_of(files);
    EXPECT_THAT(found.notes,
                ElementsAre("Accounts Receivable in the trial balance is a credit of $80.00: what customers have paid "
                            "ahead or are owed back. These reports don't say which customers, so it goes to Opening "
                            "Balance Equity. Enter each customer's credit as a negative amount under Invoices › "
                            "Opening balances, which moves it onto Accounts Receivable as their opening credit, to be "
                            "applied or refunded from there."));
    found.plan.cut_off_date = "2025-12-31";
    call("quickbooks_import", arguments(found.plan));

    // Done as the note says, Accounts Receivable comes to what QuickBooks had, and the customer holds the credit.
    const sales::Customer bakery{.name = "Bakery", .terms_days = 30, .is_active = true};
    // A credit is an opening balance with a negative amount, and it needs no invoice number, so
    // that member is left empty.
    const std::vector<sales::OpeningBalance> credit{
        {call<RowId>("save_customer", {{"customer", bakery}}), {}, "2025-12-31", "2025-12-31", -80'00_cents}};
    call("create_opening_receivables", {{"accountId", account("3900")}, {"entries", credit}});
    EXPECT_EQ(balance("1100"), -80'00_cents);
    EXPECT_EQ(balance("3900"), 0_cents);
    const auto aging = call("receivables_aging", {{"asOf", "2026-01-05"}});
    EXPECT_EQ(aging["totalCents"], aging["ledgerBalanceCents"]);
    // The sign carries through to the aging: the customer is shown as 80.00 ahead, in cents, and
    // not as owing it.
    EXPECT_EQ(aging["totalCents"], -8000);
}

TEST_F(QuickBooks, ANotesLineBreaksAndOrdinaryTextComeInAsTheyAre) {
    // The note is one quoted field that runs over a line break and has a tab in it. Both must get
    // through, along with accents, a dash and an emoji, while the control characters tried in
    // ARefusedImportLeavesNothingBehind are turned away.
    const auto plan =
        preview_of({.vendors = csv("vendors.csv", "Vendor,Notes\nCafé Ève — 🥐,\"Deliveries Monday\n\tBack door\"\n")})
            .plan;
    call("quickbooks_import", arguments(plan));
    EXPECT_THAT(sql().all<std::string>("SELECT name || '|' || notes FROM vendors"),
                Contains("Café Ève — 🥐|Deliveries Monday\n\tBack door"));
}

// A vendor on file, or in the vendor list, under another spelling of a bill's name takes its bills, and isn't made
// twice.
TEST_F(QuickBooks, FindsAVendorUnderAnySpellingOfItsName) {
    // This vendor is on file before the preview, in capitals and with two spaces. The other odd
    // spelling, "Acme  Supplies", is only in the vendor list, so both places where a bill may find
    // its vendor are covered.
    call<RowId>("save_vendor", {{"vendor", payables::vendors::Vendor{.name = "TOTAL  OFFICE"}}});
    auto files = all_reports();
    files.vendors = csv("vendors.csv", "Vendor,City\nAcme  Supplies,Halifax\n");
    const auto found = preview_of(files);
    // Only the listed vendor is created. Its bills and those of the vendor on file end up under
    // the spelling that was there first, not the one on the bill.
    EXPECT_EQ(call<QuickBooksImportResult>("quickbooks_import", arguments(found.plan)).vendors_created, 1);
    EXPECT_THAT(sql().all<std::string>("SELECT DISTINCT v.name FROM bills b JOIN vendors v ON v.id = vendor_id "
                                       "ORDER BY v.id"),
                ElementsAre("TOTAL  OFFICE", "Acme  Supplies"));
}

TEST_F(QuickBooks, ARefusedImportLeavesNothingBehind) {
    // One plan serves as the starting point for each case. The books aren't reset in between, so
    // anything left by one refused import could change the sentence that the next one gets.
    const auto proposed = preview_of(all_reports()).plan;
    // Each case makes one change to the plan; the functions are plain pointers, so they can't
    // capture anything. Rows are counted from 1 in the messages, hence bills[1] is "Row 2". Terms
    // of 400 days can only come from an edited plan, as the report reader turns "Net 400" into 30.
    // Notes of 4001 characters are one over the limit.
    const std::pair<void (*)(Plan&), std::string> cases[] = {
        {[](Plan& p) { p.cut_off_date = "2025-02-30"; }, "Enter the date the opening balances are as of."},
        {[](Plan& p) { p.accounts[1].destination.existing_id = 999; },
         "The account chosen for Savings no longer exists."},
        {[](Plan& p) { p.accounts[1].destination.account_type = ""; }, "Choose an account type for Savings."},
        {[](Plan& p) { p.accounts[1].destination.new_number = "1010"; },
         "Savings: Account number 1010 is already in use."},
        {[](Plan& p) { p.vendors[0].terms_days = 400; }, "Vendor acme supplies: Payment terms must be"},
        {[](Plan& p) { p.opening_lines[0].qb_name = "Lost"; }, "Choose where Lost goes."},
        {[](Plan& p) { p.opening_lines.pop_back(); }, "The trial balance's debits and credits don't match."},
        {[](Plan& p) { p.opening_lines[0].debit_cents = Cents{INT64_MAX}; }, beyond_bound("debit")},
        {[](Plan& p) { p.bills[1].amount_cents = {}; }, "Row 2: enter the amount owed."},
        {[](Plan& p) { p.pay_frequency = "daily"; }, "Sam Rivers: Choose a pay frequency."},
        {[](Plan& p) { p.vendors[0].notes = std::string(4001, 'n'); }, "Keep the notes to 4,000 characters"},
    };
    for (const auto& [spoil, sentence] : cases) {
        // A fresh copy each time, so the faults don't add up and each sentence belongs to its own
        // change.
        auto plan = proposed;
        spoil(plan);
        EXPECT_THAT(refusal("quickbooks_import", arguments(plan)), StartsWith(sentence));
    }
    EXPECT_EQ(refusal("quickbooks_preview", {{"files", ImportFiles{}}}),
              "Choose at least one QuickBooks report to import.");
    // The length of a name is checked as early as the preview, before there is a plan to edit.
    const ImportFiles long_name{.vendors = csv("long.csv", "Vendor,City\n" + std::string(201, 'v') + ",Halifax\n")};
    EXPECT_EQ(refusal("quickbooks_preview", {{"files", long_name}}), text::too_long_in_file);
    // The length has to be given: built from "\0" alone, the string would end at the NUL and be
    // empty, and the first case below would hold an ordinary name.
    const std::string nul{"\0", 1};
    // The same characters are refused in names and in notes, with a sentence for each. U+202E
    // turns the direction of the text after it, so a name could look like another one. The space
    // after \x1B is needed, since the hex escape would otherwise take in the 15 as well.
    const std::pair<ImportFiles, std::string_view> hidden[] = {
        {{.account_list = csv("a.csv", "Account List\nAccount #,Account,Type\n,Ch" + nul + "equing,Bank\n")},
         text::hidden_name_in_file},
        {{.vendors = csv("v.csv", "Vendor,City\nAc\u202Eme,Halifax\n")}, text::hidden_name_in_file},
        {{.vendors = csv("v2.csv", "Vendor,Notes\nAcme,\"Net\x1B 15\"\n")}, text::hidden_note_in_file},
        {{.employees = csv("e.csv", "Employee,Email\nSam Ri\u202Evers,sam@example.com\n")}, text::hidden_name_in_file},
        // A NUL in a workbook's cell, by either of the ways that XML can carry it, as an escape does.
        {{.vendors = xlsx("v1.xlsx", {{"Vendor", "City"}, {"Ac_x001B_me", "Halifax"}})}, text::hidden_name_in_file},
        {{.vendors = xlsx("v2.xlsx", {{"Vendor", "City"}, {"Ac_x0000_me", "Halifax"}})}, text::hidden_name_in_file},
        {{.vendors = xlsx("v3.xlsx", {{"Vendor", "City"}, {"Ac&#0;me", "Halifax"}})}, text::hidden_name_in_file},
        {{.vendors = xlsx("v4.xlsx", {{"Vendor", "City"}, {"Ac&#x00;me", "Halifax"}})}, text::hidden_name_in_file},
    };
    for (const auto& [files, sentence] : hidden) {
        EXPECT_EQ(refusal("quickbooks_preview", {{"files", files}}), sentence);
    }
    // The plan was made with Payroll on and still has Sam in it, so the import must check the
    // module itself and not trust that the preview did.
    call("set_modules", {{"modules", std::vector<std::string>{}}});
    EXPECT_THAT(refusal("quickbooks_import", arguments(proposed)), StartsWith("Payroll is turned off"));
    // Payroll is still off at this point, so two reasons to refuse hold at once, and the demo's is
    // the one given.
    sql().execute("UPDATE company_info SET is_demo = 1");
    EXPECT_EQ(refusal("quickbooks_import", arguments(proposed)),
              "Importing from QuickBooks isn't available in the demo.");
}

} // namespace
} // namespace quorin::test
