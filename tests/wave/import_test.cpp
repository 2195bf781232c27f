/*
 * Puts small exports, written out as text in the tests, through wave_preview and wave_import, and
 * checks the ledger, the opening invoices and bills, the notes and the refusals that come of them.
 * A test writes its files to the home folder, previews them into a plan, may change that plan, and
 * then runs it. The preview has to come first, since the import takes its plan and reads the files
 * again. A rule behind many of the figures is that the agings of customers and vendors equal the
 * balances of accounts 1100 and 2000 after an import.
 */
#include "base/text.h"
#include "base/text_length.h"
#include "gst_hst/periods.h"
#include "ledger/journal.h"
#include "payables/aging.h"
#include "payables/owner.h"
#include "payables/vendors.h"
#include "sales/aging.h"
#include "sales/allocations.h"
#include "sales/customers.h"
#include "sales/invoice_entry.h"
#include "sales/payment_entry.h"
#include "support/books_test.h"
#include "support/zip_bytes.h"
#include "wave/import.h"

namespace quorin::test {
namespace {

using namespace wave;

// Rows fill these eleven columns by position: the debit is the seventh, the credit the eighth,
// then come customer, vendor and account id. A row may stop early, as many below do. The text
// begins with a byte order mark, which the import has to skip to find the first column's name.
const std::string header = "\uFEFFTransaction ID,Transaction Date,Transaction Description,Account Name,Account Group,"
                           "Account Type,Debit Amount (Two Column Approach),Credit Amount (Two Column Approach),"
                           "Customer,Vendor,Account ID\n";

/// A sale, a bill, part of each paid, and the tax remitted. Neither in order nor each in one piece.
const std::string history = header + R"(2,2025-02-01,Paper,Office Supplies,Expense,Operating Expense,100.00,,,Café
2,2025-02-01,Paper,HST,Liability,Sales Tax on Sales,15.00,,,
1,2025-01-15 09:00,Invoice 1,Accounts Receivable,Asset,System Receivable Invoice,"1,150.00",,Bakery,
1,2025-01-15,Invoice 1,Sales,Income,Income,,1000.00,Bakery,
1,2025-01-15,Invoice 1,HST,Liability,Sales Tax on Sales,,150.00,,
2,2025-02-01,Paper,Accounts Payable,Liability,System Payable Bill,,115.00,,CAFÉ
3,2025-03-01,,Bank,Asset,Cash and Bank,402.50,2.50,,
3,2025-03-01,,Accounts Receivable,Asset,System Receivable Invoice,,400.00,Bakery,
3,2025-03-01,,Sales,Income,Income,5,5,,
4,2025-03-31,CRA,HST,Liability,Sales Tax on Sales,135.00,,,
4,2025-03-31,CRA,Bank,Asset,Cash and Bank,,135.00,,
)";

class Wave : public BooksTest {
protected:
    // Files stay in the home folder until the test replaces or removes them. A customers.csv or
    // vendors.csv written there is read along with the accounting.csv that preview_csv puts beside
    // it, in every later preview of the same test too.
    std::string file(const std::string& name, std::string_view contents) {
        platform::replace_file(home / name, contents);
        return home / name;
    }
    WavePreview preview_of(const std::string& path) { return call<WavePreview>("wave_preview", {{"path", path}}); }
    WavePreview preview_csv(std::string_view contents) { return preview_of(file("accounting.csv", contents)); }
    WaveImportResult run(const Plan& plan) { return call<WaveImportResult>("wave_import", {{"plan", plan}}); }
    std::vector<std::string> texts(std::string_view query) { return sql().all<std::string>(query); }

    /// Each aging comes to these, as its control account does.
    void expect_agings(Cents receivable, Cents payable) {
        // The day lies after every transaction that these tests import, so nothing is left out for
        // being later. What vendors are owed is given here as a positive amount, while
        // balance("2000") shows the same debt as a negative one.
        const auto receivables = call<sales::ReceivablesAging>("receivables_aging", {{"asOf", "2025-12-31"}});
        EXPECT_EQ(receivables.total_cents, receivables.ledger_balance_cents);
        EXPECT_EQ(receivables.total_cents, receivable);
        const auto owed = call<payables::aging::PayablesAging>("payables_aging", {{"asOf", "2025-12-31"}});
        EXPECT_EQ(owed.total_cents, owed.ledger_balance_cents);
        EXPECT_EQ(owed.total_cents, payable);
    }
};

// The zip's names are matched whatever their folder or case. Its fifth transaction has a date that
// can't be read, so four remain. The customer list spells bakery in small letters and the
// transactions with a capital, yet one customer comes of both, with the list's spelling; the
// list's row without a name brings nobody.
TEST_F(Wave, ComesInWithTheSameBalancesAndWhatIsUnpaid) {
    const auto found = preview_of(file(
        "export.ZIP", zip_bytes({{"Books/Accounting.CSV", history + "5,soon,Odd,Bank,Asset,Cash and Bank,1,,,\n"},
                                 {"Books/customers.csv", "customer_name,contact_last_name,phone,mobile,province/state\n"
                                                         "bakery,Lee,,555-0100,ns\n,Nameless\n"}})));
    EXPECT_EQ(found.new_transactions, 4);
    // The bill's lines say Café and CAFÉ, which count as one vendor.
    EXPECT_THAT(found.new_vendors, ElementsAre("Café"));
    EXPECT_THAT(found.notes,
                ElementsAre(StartsWith("HST is split three ways"),
                            "1 transaction(s) will be left out: soon \"Odd\" (its date couldn't be read)."));
    const auto result = run(found.plan);
    EXPECT_EQ(result.entries_posted, 4);
    EXPECT_EQ(result.last_date, Date(2025, 3, 31));

    // Bank is 402.50 - 2.50 - 135.00 = 265.00, and Receivable 1,150.00 - 400.00 = 750.00. Wave's
    // single HST account is divided by what each line is for: 150.00 charged on the sale goes to
    // 2100, 15.00 paid on the bill to 2110, and 135.00 remitted to 2120. The Sales line with 5 on
    // both sides adds nothing.
    EXPECT_EQ(balances(), (Balances{{"1020", 265'00_cents},
                                    {"1100", 750'00_cents},
                                    {"2000", -115'00_cents},
                                    {"2100", -150'00_cents},
                                    {"2110", 15'00_cents},
                                    {"2120", 135'00_cents},
                                    {"4000", -1'000'00_cents},
                                    {"6170", 100'00_cents}}));
    // Entries are posted by date, although transaction 2 comes first in the file. A time after the
    // date is ignored, and a transaction without a description gets a memo that says where it came
    // from.
    EXPECT_THAT(
        texts("SELECT date || ' ' || memo FROM journal_entries WHERE source = 'wave' ORDER BY id"),
        ElementsAre("2025-01-15 Invoice 1", "2025-02-01 Paper", "2025-03-01 Imported from Wave", "2025-03-31 CRA"));
    // The bill is an opening document for what is still owed, so it carries the date of the last
    // transaction and not that of the purchase in February. The tables are listed without a join
    // condition, so a second bill or vendor would show up as another row.
    EXPECT_THAT(texts("SELECT printf('%s %s %d', name, bill_date, total_cents) FROM bills, vendors"),
                ElementsAre("Café 2025-03-31 11500"));
    // One invoice stands for the $750.00 left of $1,150.00 after the payment. The phone column is
    // empty, so the number comes from the mobile column, and the province is put in capitals.
    EXPECT_THAT(
        texts(
            "SELECT printf('%s %s %s %s %d', name, contact_name, phone, province, total_cents) FROM invoices, customers"),
        ElementsAre("bakery Lee 555-0100 NS 75000"));
}

// Wave's cash sales and purchases name no customer or vendor. The tax that they charge and pay is still collected
// and claimed, in the quarter they fall in, as on an invoice or a bill; only the tax paid to the CRA is neither.
TEST_F(Wave, TaxOfCashSalesAndPurchasesIsCollectedAndClaimed) {
    // The first four transactions and the fifth fall in the first quarter, the payment to the CRA
    // in the second. Transaction 4 debits HST just as the purchases do, but it stands beside a
    // debit to Sales: it is a refund, which lowers the tax collected and adds nothing to the
    // credits.
    run(preview_csv(header + R"(1,2025-01-10,Till,Bank,Asset,Cash and Bank,"1,150.00",,,
1,2025-01-10,Till,Sales,Income,Income,,"1,000.00",,
1,2025-01-10,Till,HST,Liability,Sales Tax on Sales,,150.00,,
2,2025-01-20,Invoice 1,Accounts Receivable,Asset,System Receivable Invoice,575.00,,Bakery,
2,2025-01-20,Invoice 1,Sales,Income,Income,,500.00,Bakery,
2,2025-01-20,Invoice 1,HST,Liability,Sales Tax on Sales,,75.00,,
3,2025-02-01,Paper,Office Supplies,Expense,Operating Expense,200.00,,,
3,2025-02-01,Paper,HST,Liability,Sales Tax on Sales,30.00,,,
3,2025-02-01,Paper,Bank,Asset,Cash and Bank,,230.00,,
4,2025-02-15,Refund at the till,Sales,Income,Income,100.00,,,
4,2025-02-15,Refund at the till,HST,Liability,Sales Tax on Sales,15.00,,,
4,2025-02-15,Refund at the till,Bank,Asset,Cash and Bank,,115.00,,
5,2025-03-01,Shelving,Shop Fittings,Asset,"Property, Plant, Equipment","1,000.00",,,
5,2025-03-01,Shelving,HST,Liability,Sales Tax on Sales,150.00,,,
5,2025-03-01,Shelving,Bank,Asset,Cash and Bank,,"1,150.00",,
6,2025-04-30,CRA,HST,Liability,Sales Tax on Sales,45.00,,,
6,2025-04-30,CRA,Bank,Asset,Cash and Bank,,45.00,,
)")
            .plan);
    call("set_gst_hst_frequency", {{"frequency", "quarterly"}});
    const auto periods = call<std::pair<std::string, std::vector<gst_hst::GstHstPeriod>>>(
                             "gst_hst_periods", {{"date", "2025-01-01"}, {"today", "2025-06-01"}})
                             .second;
    // The binding takes the four figures by position, so a change to their order in the struct
    // would mix them up here without an error from the compiler.
    const auto figures = [&](std::size_t quarter) {
        const auto& [sales, collected, itc, net] = periods.at(quarter).figures;
        return fmt::format("sales {} collected {} credits {} net {}", sales, collected, itc, net);
    };
    // Sales are 1,000 + 500 - 100 = 1,400, tax collected is 150 + 75 - 15 = 210, and credits are
    // 30 on the paper and 150 on the shelving, 180 in all. That leaves 30 to pay.
    EXPECT_EQ(figures(0), "sales $1400.00 collected $210.00 credits $180.00 net $30.00");
    // The $45.00 paid on April 30 lies in this quarter, yet it is a payment of tax and so changes
    // none of the figures.
    EXPECT_EQ(figures(1), "sales $0.00 collected $0.00 credits $0.00 net $0.00");
    EXPECT_EQ(balance("2120"), 45'00_cents);
    // The three accounts together have to hold what the one HST account held: -210 + 180 + 45 =
    // 15, the same as Wave's debits of 240 less its credits of 225.
    EXPECT_EQ(balance("2100") + balance("2110") + balance("2120"), 15'00_cents) << "what Wave's HST holds";
}

// What a customer or vendor owes came over as an opening document of its own, so the result's advice is followed:
// an unpaid sale is taken back with a credit note against that document, where a change to its entry would not reach.
TEST_F(Wave, AnImportedSaleIsTakenBackWithACreditNoteAsTheResultSays) {
    run(preview_csv(history).plan);
    const auto bakery = sql().one<RowId>("SELECT id FROM customers WHERE lower(name) = 'bakery'");
    // The import left one invoice for this customer, the opening one of $750.00, so the query
    // needs no other condition.
    const auto opening = sql().one<RowId>("SELECT id FROM invoices WHERE customer_id = ?1", bakery);
    const sales::InvoiceInput credit_note{
        {}, bakery, "2025-04-10", "2025-04-10", "", true, {{account("4000"), "", 100, 100'00_cents, {}}}};
    const auto credit = call<RowId>("save_invoice", {{"invoice", credit_note}, {"post", true}});
    // Posting the note already brings Receivable from 750.00 to 650.00. Applying it sets it
    // against the opening document, which leaves the total as it is.
    call("apply_customer_credit", {{"input", sales::ApplyInput{"2025-04-10", {}, credit, {{opening, 100'00_cents}}}}});
    expect_agings(650'00_cents, 115'00_cents);

    const auto sale = sql().one<RowId>("SELECT id FROM journal_entries WHERE memo = 'Invoice 1'");
    // Voiding the entry would take 1,150.00 off account 1100 while the opening invoice stayed, and
    // the aging would no longer equal its account. The figures are checked again after the
    // refusal.
    EXPECT_THAT(refusal("void_journal_entry", {{"id", sale}}), StartsWith("This entry came in from Wave"));
    expect_agings(650'00_cents, 115'00_cents);
}

// The opening documents of what customers and vendors owe rest on what the history put on Accounts Receivable and
// Payable, so the journal leaves those entries to them; it changes the rest of the history like any entry.
TEST_F(Wave, TheJournalChangesNoEntryThatTheBalancesOfContactsRestOn) {
    run(preview_csv(history).plan);
    // Finds an entry by its memo, which works because no two transactions of the history have the
    // same one.
    const auto entry = [&](const char* memo) {
        return sql().one<RowId>("SELECT id FROM journal_entries WHERE memo = ?1", memo);
    };
    // The list and the single entry each report whether an entry can be changed, and both have to
    // give the same answer. An entry that isn't in the list fails the test here, and the value
    // returned after that only completes the function.
    const auto listed = [&](RowId id) {
        for (const auto& each : call<std::vector<ledger::JournalEntry>>(
                 "list_journal_entries", {{"from", "2025-01-01"}, {"to", "2025-12-31"}})) {
            if (each.id == id) {
                return each.is_changeable;
            }
        }
        ADD_FAILURE() << "entry " << id << " isn't listed";
        return true;
    };
    const auto customers = "This entry came in from Wave, and what your customers owe rests on its line on 1100 · "
                           "Accounts Receivable, so it can't be {} here. Change it through the customer's invoices, "
                           "payments and credit notes instead.";
    const auto vendors = "This entry came in from Wave, and what your vendors are owed rests on its line on 2000 · "
                         "Accounts Payable, so it can't be {} here. Change it through the vendor's bills, payments and "
                         "credits instead.";
    // Each of the three has a line on 1100 or 2000, even the payment, whose other side is the
    // bank. The sentences have a gap for the verb and are chosen while the test runs, so fmt has
    // to be told that they aren't constants.
    const std::vector<std::pair<const char*, const char*>> held{
        {"Invoice 1", customers}, {"Imported from Wave", customers}, {"Paper", vendors}};
    for (const auto& [memo, sentence] : held) {
        SCOPED_TRACE(memo);
        const auto id = entry(memo);
        EXPECT_FALSE(call<ledger::JournalEntry>("get_journal_entry", {{"id", id}}).is_changeable);
        EXPECT_FALSE(listed(id));
        EXPECT_EQ(refusal("void_journal_entry", {{"id", id}}), fmt::format(fmt::runtime(sentence), "voided"));
        // The replacement has the same lines and amounts and differs only in its date. It is still
        // refused, so what counts is that the entry has a line on one of those accounts, not
        // whether the change would alter a balance.
        ledger::NewJournalEntry same{"2025-06-01", memo};
        for (const auto& line : call<ledger::JournalEntry>("get_journal_entry", {{"id", id}}).lines) {
            same.lines.push_back({line.account_id, line.description, line.debit_cents, line.credit_cents});
        }
        EXPECT_EQ(refusal("update_journal_entry", {{"id", id}, {"entry", same}}),
                  fmt::format(fmt::runtime(sentence), "changed"));
        expect_agings(750'00_cents, 115'00_cents);
    }

    // The tax paid to the CRA touches nobody's balance.
    const auto remittance = entry("CRA");
    EXPECT_TRUE(listed(remittance));
    ledger::NewJournalEntry corrected{"2025-03-31", "CRA"};
    // The payment goes from 135.00 to 140.00. An update replaces the entry's lines, so account
    // 2120 then holds 140.00, not 275.00, and voiding the entry brings it to zero.
    corrected.debit(account("2120"), 140'00_cents);
    corrected.credit(account("1020"), 140'00_cents);
    call("update_journal_entry", {{"id", remittance}, {"entry", corrected}});
    EXPECT_EQ(balance("2120"), 140'00_cents);
    call("void_journal_entry", {{"id", remittance}});
    EXPECT_EQ(balance("2120"), 0_cents);
    expect_agings(750'00_cents, 115'00_cents);
}

// A British Columbia shop charges GST and PST. Only the GST is the CRA's: the PST charged and remitted to the
// province stays in an account of its own, and reaches no line of the return.
TEST_F(Wave, AProvincialSalesTaxStaysOutOfGstHst) {
    const auto tax = "Liability,Sales Tax on Sales and Purchases";
    // The third and fourth lines split the tax of one sale: 75.00 of GST and 105.00 of PST on
    // 1,500.00. Both accounts have the same type in Wave, so only their names tell them apart.
    auto found = preview_csv(header + fmt::format(R"(1,2026-01-10,Till,Bank,Asset,Cash and Bank,"1,680.00",,,
1,2026-01-10,Till,Sales,Income,Income,,"1,500.00",,
1,2026-01-10,Till,GST,{0},,75.00,,
1,2026-01-10,Till,PST,{0},,105.00,,
2,2026-02-01,Paper,Office Supplies,Expense,Operating Expense,200.00,,,
2,2026-02-01,Paper,GST,{0},10.00,,,
2,2026-02-01,Paper,Bank,Asset,Cash and Bank,,210.00,,
3,2026-03-31,Minister of Finance,PST,{0},105.00,,,
3,2026-03-31,Minister of Finance,Bank,Asset,Cash and Bank,,105.00,,
)",
                                                  tax));
    std::map<std::string, quickbooks::Destination> destinations;
    for (const auto& account : found.plan.accounts) {
        destinations[account.wave_name] = account.destination;
    }
    EXPECT_EQ(destinations["GST"].existing_id, account("2100"));
    // Looking up a name that the map doesn't hold would make an empty destination, which has no
    // existing account either. The check of the account type on the next line shows that PST
    // really was in the plan.
    EXPECT_EQ(destinations["PST"].existing_id, std::nullopt);
    EXPECT_EQ(destinations["PST"].account_type, "liability");
    EXPECT_THAT(found.notes, ElementsAre(StartsWith("GST is split three ways"),
                                         StartsWith("PST is a provincial sales tax, not GST/HST, so it comes in as a "
                                                    "liability account of its own")));

    // A plan can be changed between preview and import, so the import has to check the
    // destinations again and can't rely on what the preview proposed.
    auto into_gst = found.plan;
    for (auto& row : into_gst.accounts) {
        if (row.wave_name == "PST") {
            row.destination.existing_id = account("2100");
        }
    }
    EXPECT_EQ(refusal("wave_import", {{"plan", into_gst}}),
              "PST is a provincial sales tax, so it can't go into 2100 HST/GST Collected: it would count on your "
              "GST/HST return. Choose an account of its own for it.");

    run(found.plan);
    call("set_gst_hst_frequency", {{"frequency", "quarterly"}});
    const auto periods = call<std::pair<std::string, std::vector<gst_hst::GstHstPeriod>>>(
                             "gst_hst_periods", {{"date", "2026-01-01"}, {"today", "2026-06-01"}})
                             .second;
    const auto& [sales, collected, itc, net] = periods.at(0).figures;
    // Only GST counts: 75.00 collected less 10.00 paid on the paper is 65.00. With PST counted
    // too, the tax collected would be 180.00.
    EXPECT_EQ(fmt::format("sales {} collected {} credits {} net {}", sales, collected, itc, net),
              "sales $1500.00 collected $75.00 credits $10.00 net $65.00");
    EXPECT_EQ(balance("2120"), 0_cents) << "nothing was paid to the CRA";
    // The import gives the new account its number, so the test finds it by name. The 105.00
    // charged and the 105.00 paid to the province cancel.
    const auto pst = sql().one<std::string>("SELECT number FROM accounts WHERE name = 'PST' AND type = 'liability'");
    EXPECT_EQ(balance(pst), 0_cents) << "charged, and remitted to the province";
}

// What the name of a sales tax says decides where it goes; a name that says nothing of GST/HST keeps it apart.
TEST_F(Wave, OnlyASalesTaxNamedGstOrHstGoesToGstHst) {
    // TPS is the French name of the GST, and TVQ that of Quebec's own tax. A name that holds both
    // GST and PST is kept apart, since part of such an account isn't the CRA's.
    const std::pair<std::string_view, bool> names[] = {
        {"GST", true},
        {"HST (ON)", true},
        {"GST/HST Payable", true},
        {"TPS", true},
        {"Goods and Services Tax", true},
        {"PST", false},
        {"QST", false},
        {"TVQ", false},
        {"RST", false},
        {"GST/PST", false},
        {"Sales Tax", false},
        {"Ghost Tax", false},
    };
    auto contents = header;
    // Each name gets a transaction of a single line, which has no other side and can't be posted.
    // That is enough here, because the preview maps accounts before it matters whether their
    // transactions balance.
    for (int id = 0; const auto& [name, is_gst_hst] : names) {
        contents += fmt::format("{},2026-01-01,,{},Liability,Sales Tax on Sales and Purchases,1,,,\n", ++id, name);
    }
    const auto found = preview_csv(contents);
    for (const auto& [name, is_gst_hst] : names) {
        const auto row = std::ranges::find(found.plan.accounts, name, &AccountMap::wave_name);
        ASSERT_NE(row, found.plan.accounts.end());
        EXPECT_EQ(row->destination.existing_id == account("2100"), is_gst_hst) << name;
        // That an account is a sales tax follows from its type in Wave, so this holds for all the
        // names, including those that stay out of GST/HST.
        EXPECT_TRUE(row->sales_tax) << name;
    }
}

// Payments, pay runs and remittances start from the starter chart's 1010: Wave's chequing account goes there, as
// QuickBooks' does, rather than into a second bank account beside it.
TEST_F(Wave, ItsChequingAccountIsTheChartsOwn) {
    // The name has to mean the plain chequing account: one with a currency added is a different
    // account and gets a place of its own, as a savings account does.
    const std::pair<std::string_view, bool> names[] = {
        {"Chequing", true}, {"Checking Account", true}, {"Savings", false}, {"Chequing USD", false}};
    auto contents = header;
    for (int id = 0; const auto& [name, is_chequing] : names) {
        contents += fmt::format(
            "{0},2026-01-01,,{1},Asset,Cash and Bank,1,,,\n{0},2026-01-01,,Sales,Income,Income,,1,,\n", ++id, name);
    }
    const auto found = preview_csv(contents);
    for (const auto& [name, is_chequing] : names) {
        const auto row = std::ranges::find(found.plan.accounts, name, &AccountMap::wave_name);
        ASSERT_NE(row, found.plan.accounts.end());
        EXPECT_EQ(row->destination.existing_id == account("1010"), is_chequing) << name;
    }
}

// The second export repeats the four transactions of the first and adds one, so the four have to
// be recognized and skipped. The transfer in between is an entry made by hand, which the preview
// counts separately.
TEST_F(Wave, ALaterExportBringsOnlyWhatIsNew) {
    run(preview_csv(history).plan);
    post(transfer("2025-04-01", "6170", "1010", 1_cents));
    // The date stands only on the first line of transaction 9. The second line takes it from
    // there, as lines belong together by their transaction id.
    const auto found = preview_csv(history + "9,2025-04-02,Fee,Bank Charges,Expense,,3,,,\n9,,,Bank,Asset,,,3,,\n");
    EXPECT_EQ(found.already_imported, 4);
    EXPECT_EQ(found.existing_vendors, 1);
    // Opening documents come only from what new transactions move on Receivable and Payable. The
    // fee touches neither, so Café's 115.00 from the first import isn't billed again.
    EXPECT_THAT(found.vendor_balances, IsEmpty());
    EXPECT_FALSE(found.plan.deactivate_unused);
    // The seven accounts matched are the six of the history and Bank Charges. The first date is
    // that of the whole export, January 15, although the one entry posted is from April 2.
    EXPECT_EQ(call("wave_import", {{"plan", found.plan}}), R"({
        "accountsCreated": 0, "accountsMatched": 7, "accountsDeactivated": 0, "accountsWithoutGifi": 1,
        "accountsWithoutT2125": 0, "entriesPosted": 1, "entriesSkipped": 4,
        "vendorsCreated": 0, "customersCreated": 0, "billsCreated": 0, "invoicesCreated": 0,
        "firstDate": "2025-01-15", "lastDate": "2025-04-02"})"_json);
    EXPECT_EQ(balance("6150"), 3'00_cents);
    EXPECT_EQ(found.other_entries, 1) << "the one typed in, and not the first import's opening bill and invoice";
}

TEST_F(Wave, WhatIsLeftOutIsNotBilledAsUnpaid) {
    const auto found = preview_csv(header + R"(1,2025-01-10,Sale,Accounts Receivable,Asset,,113.00,,Bakery,
1,2025-01-10,Sale,Sales,Income,,,113.00,Bakery,
2,2025-01-32,Sale,Accounts Receivable,Asset,,200.00,,Bakery,
2,2025-01-32,Sale,Sales,Income,,,200.00,Bakery,
3,2025-01-12,Paper,Accounts Payable,Liability,,,40.00,,Café
3,2025-01-12,Paper,Office Supplies,Expense,,40.00,,,Café
4,2025-01-13,Paper,Accounts Payable,Liability,,,70.00,,Café
4,2025-01-13,Paper,Office Supplies,Expense,,60.00,,,Café
)");
    // Gives no amount unless there is exactly one contact, so a second one makes the comparison
    // fail as a wrong amount does.
    const auto balance_of = [](const std::vector<ContactBalance>& balances) {
        return balances.size() == 1 ? std::optional{balances[0].amount_cents} : std::nullopt;
    };
    EXPECT_EQ(balance_of(found.customer_balances), 113'00_cents);
    EXPECT_EQ(balance_of(found.vendor_balances), 40'00_cents);
    run(found.plan);
    EXPECT_EQ(balance("1100"), 113'00_cents);
    EXPECT_EQ(balance("2000"), -40'00_cents);
    expect_agings(113'00_cents, 40'00_cents);
}

// Every amount on Receivable or Payable needs a document behind it, or the aging falls short of
// its account. Lines without a name are therefore gathered under a customer or vendor made for
// them, and a note lists them.
TEST_F(Wave, WhatNamesNobodyIsOpenedUnderAStandIn) {
    const auto found = preview_csv(header + R"(1,2025-01-10,Sale,Accounts Receivable,Asset,,113.00,,Bakery,
1,2025-01-10,Sale,Sales,Income,,,113.00,Bakery,
2,2025-01-11,Adjustment,Accounts Receivable,Asset,,50.00,,,
2,2025-01-11,Adjustment,Sales,Income,,,50.00,,
3,2025-01-12,Paper,Accounts Payable,Liability,,,40.00,,
3,2025-01-12,Paper,Office Supplies,Expense,,40.00,,,
)");
    EXPECT_THAT(
        found.notes,
        ElementsAre("1 line(s) on Accounts Payable name no vendor: 2025-01-12 \"Paper\" ($40.00), $40.00 in all. "
                    "It comes in as an opening balance of \"No vendor (from Wave)\", to be applied or "
                    "credited from there like any other.",
                    "1 line(s) on Accounts Receivable name no customer: 2025-01-11 \"Adjustment\" ($50.00), "
                    "$50.00 in all. It comes in as an opening balance of \"No customer (from Wave)\", to be "
                    "applied or credited from there like any other."));
    EXPECT_THAT(found.new_customers, ElementsAre("Bakery", "No customer (from Wave)"));
    EXPECT_THAT(found.new_vendors, ElementsAre("No vendor (from Wave)"));
    run(found.plan);

    // Receivable is Bakery's 113.00 and the 50.00 that names nobody. Leaving the second out would
    // give an aging of 113.00 against a ledger balance of 163.00.
    expect_agings(163'00_cents, 40'00_cents);
    EXPECT_THAT(texts("SELECT printf('%s %d', name, total_cents) FROM invoices JOIN customers c ON c.id = customer_id"),
                testing::UnorderedElementsAre("Bakery 11300", "No customer (from Wave) 5000"));
}

// A first import turns off the accounts of the chart that the history doesn't use, but commands
// post to some accounts by their role. Those have to stay active even when Wave never mentions
// them.
TEST_F(Wave, UnusedAccountsGoButNotThoseThatDocumentsPostTo) {
    auto plan = preview_csv(history).plan;
    ASSERT_TRUE(plan.deactivate_unused);
    EXPECT_GT(run(plan).accounts.accounts_deactivated, 0);
    EXPECT_THAT(inactive_accounts_with_roles(), IsEmpty());
    // The history has nothing on 2500, so this command would be refused if the import had turned
    // that account off. Nothing was owed to the owner before, which is why the balance ends as a
    // debit of 20.00.
    const payables::owner::ReimbursementInput paid_back{"2025-04-01", account("1010"), 20'00_cents};
    call("reimburse_owner", {{"input", paid_back}});
    EXPECT_EQ(balance("2500"), 20'00_cents);
}

TEST_F(Wave, CanBringTheListsAloneOrLeaveThemOut) {
    file("vendors.csv", "vendor_name,account_number\nPaper Co,A-1\n");
    auto plan = preview_csv(history).plan;
    plan.include_transactions = false;
    // One vendor comes from vendors.csv, and Café is named only in the transactions. Both are
    // created although no transaction is posted.
    EXPECT_EQ(run(plan).vendors_created, 2);
    EXPECT_THAT(balances(), IsEmpty());

    // The same history can still be imported after the lists, as no entry of it was posted. With
    // Sales and Purchases off, no opening invoice or bill is made: every entry then has wave as
    // its source, and notes say what to turn on. The first note, about HST, isn't of interest
    // here.
    call("set_modules", {{"modules", std::vector<std::string>{}}});
    const auto found = preview_csv(history);
    EXPECT_THAT(found.notes, ElementsAre(testing::_, StartsWith("Turn on Purchases"), StartsWith("Turn on Sales")));
    run(found.plan);
    EXPECT_THAT(texts("SELECT DISTINCT source FROM journal_entries"), ElementsAre("wave"));
}

TEST_F(Wave, HoldsAContactsTextsToTheLimitsOfTheForm) {
    // An address has no limit of its own, as on the vendor form; a name has.
    const std::string long_address(300, 'a');
    file("vendors.csv", "vendor_name,address_line_1\nPaper Co," + long_address + "\n");
    auto plan = preview_csv(history).plan;
    plan.include_transactions = false;
    run(plan);
    EXPECT_THAT(texts("SELECT address_line1 FROM vendors WHERE address_line1 IS NOT NULL"), ElementsAre(long_address));

    // First and last name go into one contact name, so two halves of 150 characters are held to
    // the limit together.
    file("vendors.csv", "vendor_name,contact_first_name,contact_last_name\nPaper Co," + std::string(150, 'f') + "," +
                            std::string(150, 'l') + "\n");
    EXPECT_EQ(refusal("wave_preview", {{"path", file("accounting.csv", history)}}), text::too_long_in_file);
}

TEST_F(Wave, TakesInNoTextWithControlCharactersOrOnesThatTurnItAround) {
    // Builds one balanced sale of 113.00 in which the description, the second account and the
    // customer can each be replaced, so a case differs from a good export in a single text.
    const auto sale = [](std::string_view description, std::string_view account, std::string_view customer) {
        return fmt::format("{}1,2025-01-10,{},Accounts Receivable,Asset,,113.00,,{},\n"
                           "1,2025-01-10,{},{},Income,,,113.00,{},\n",
                           header, description, customer, description, account, customer);
    };
    // The length has to be given: without it the string would end at the zero byte and be empty.
    const std::string nul{"\0", 1};
    // Names of accounts and customers get one sentence and descriptions another, so the user is
    // told what kind of text to look for.
    const std::pair<std::string, std::string_view> cases[] = {
        {sale("Sale", "Sal" + nul + "es", "Bakery"), text::hidden_name_in_file},
        {sale("Sale", "Sales", "Bak\u202Eery"), text::hidden_name_in_file},
        {sale("Sa\u2066le", "Sales", "Bakery"), text::hidden_note_in_file},
        {sale("Sa\x01le", "Sales", "Bakery"), text::hidden_note_in_file},
    };
    for (const auto& [accounting, sentence] : cases) {
        EXPECT_EQ(refusal("wave_preview", {{"path", file("accounting.csv", accounting)}}), sentence);
    }
    // The accounting file is a good one now, so the refusal comes from the list beside it. That
    // list has to be replaced before the next preview, which would otherwise be refused as well.
    file("customers.csv", "customer_name,contact_first_name\nBakery,Le\u202Ee\n");
    EXPECT_EQ(refusal("wave_preview", {{"path", file("accounting.csv", sale("Sale", "Sales", "Bakery"))}}),
              text::hidden_name_in_file);

    // Wave's line breaks and tabs are spaces here, as they always were; accents, dashes and emoji come in as they are.
    file("customers.csv", "customer_name,address_line_1\nBoulangerie Ève 🥐,\"12 rue\tHaute\"\n");
    // The description is quoted because it holds a line break, and it comes in as one line with a
    // space there. The tab in the address is treated the same way.
    run(preview_csv(sale("\"Vente — croissants\n🥐\"", "Ventes – café", "Boulangerie Ève 🥐")).plan);
    EXPECT_THAT(texts("SELECT memo FROM journal_entries"), Contains("Vente — croissants 🥐"));
    EXPECT_THAT(texts("SELECT name FROM accounts"), Contains("Ventes – café"));
    EXPECT_THAT(texts("SELECT name || ', ' || address_line1 FROM customers"),
                ElementsAre("Boulangerie Ève 🥐, 12 rue Haute"));

    // A file that changed after its preview is read again, and refused the same way, before anything is written.
    const auto plan = preview_csv(sale("Later", "Sales", "Bakery")).plan;
    const auto entries = texts("SELECT memo FROM journal_entries");
    // The file differs from its preview and also holds a forbidden character. The answer is about
    // the character, so the texts are checked before the file is compared with what was previewed.
    file("accounting.csv", sale("Later", "Sales", "Bak" + nul + "ery"));
    EXPECT_EQ(refusal("wave_import", {{"plan", plan}}), text::hidden_name_in_file);
    EXPECT_EQ(texts("SELECT memo FROM journal_entries"), entries);
}

// A contact's balance can lie on either side. Refunder's debit of 50.00 on Payable is a credit
// with that vendor, and Cust A paid 50.00 more than the invoice, so the opening documents have to
// be credits and not negative invoices or bills.
TEST_F(Wave, ACreditOnEitherSideIsOpenedAsACredit) {
    // Cust A was invoiced $100.00 and paid $150.00; an adjustment on Receivables names nobody.
    const auto found = preview_csv(header + R"(1,2025-01-01,,Accounts Payable,Liability,,50,,,Refunder
1,2025-01-01,,Accounts Payable,Liability,,,20,,Owed
1,2025-01-01,,Opening Balance,Equity,,,30,,
2,2025-01-05,Invoice,Accounts Receivable,Asset,,100.00,,Cust A,
2,2025-01-05,Invoice,Sales,Income,,,100.00,Cust A,
3,2025-01-20,Payment,Bank,Asset,Cash and Bank,150.00,,,
3,2025-01-20,Payment,Accounts Receivable,Asset,,,150.00,Cust A,
4,2025-01-25,Adjustment,Accounts Receivable,Asset,,,20.00,,
4,2025-01-25,Adjustment,Sales,Income,,20.00,,,
)");
    EXPECT_THAT(found.notes, Contains("Cust A has a credit of $50.00 in Wave. It comes in as an opening credit of "
                                      "theirs, to be applied or refunded from there."));
    for (const auto& note : found.notes) {
        EXPECT_THAT(note, testing::Not(HasSubstr("payment received"))) << note;
    }
    EXPECT_EQ(run(found.plan).invoices_created, 2);
    // 100.00 - 150.00 - 20.00 = -70.00 on Receivable. On Payable, 20.00 owed less the 50.00 credit
    // is -30.00.
    EXPECT_EQ(balance("1100"), -70'00_cents);
    // The bank already has the 150.00 from the payment in the history. An opening credit recorded
    // as another payment received would bring it to 200.00.
    EXPECT_EQ(balance("1020"), 150'00_cents) << "no money that never arrived";
    expect_agings(-70'00_cents, -30'00_cents);
    // The second column marks a credit, and the total beside it is positive: 5000 stands for the
    // 50.00 in the customer's favour. The date is that of the last transaction.
    EXPECT_THAT(texts("SELECT printf('%s %d %d %s', name, is_credit, total_cents, invoice_date) FROM invoices "
                      "JOIN customers c ON c.id = customer_id ORDER BY name"),
                ElementsAre("Cust A 1 5000 2025-01-25", "No customer (from Wave) 1 2000 2025-01-25"));

    // The credit is the customer's to refund like any other.
    const auto credit = sql().one<RowId>("SELECT id FROM invoices WHERE is_credit = 1 ORDER BY id LIMIT 1");
    // The refund uses up Cust A's credit: Receivable goes from -70.00 to -20.00, which is the
    // credit that names nobody. Payable isn't touched.
    const sales::RefundInput refund{
        .date = "2025-02-01", .account_id = account("1020"), .amount_cents = 50'00_cents, .credit_id = credit};
    call("create_customer_refund", {{"refund", refund}});
    expect_agings(-20'00_cents, -30'00_cents);
}

TEST_F(Wave, WhatCancelsInWaveUnderTwoSpellingsCancelsHere) {
    const auto found = preview_csv(header + R"(1,2025-01-05,Invoice,Accounts Receivable,Asset,,100.00,,Cust C,
1,2025-01-05,Invoice,Sales,Income,,,100.00,Cust C,
2,2025-01-20,Payment,Bank,Asset,Cash and Bank,100.00,,,
2,2025-01-20,Payment,Accounts Receivable,Asset,,,100.00,cust c,
3,2025-01-12,Paper,Accounts Payable,Liability,,,40.00,,Café
3,2025-01-12,Paper,Office Supplies,Expense,,40.00,,,Café
4,2025-01-30,Paid,Accounts Payable,Liability,,15.00,,,CAFÉ
4,2025-01-30,Paid,Bank,Asset,Cash and Bank,,15.00,,
)");
    EXPECT_THAT(found.customer_balances, IsEmpty());
    ASSERT_EQ(found.vendor_balances.size(), 1);
    EXPECT_EQ(found.vendor_balances[0].amount_cents, 25'00_cents);
    const auto result = run(found.plan);
    EXPECT_EQ(result.invoices_created, 0);
    EXPECT_EQ(result.bills_created, 1);
    expect_agings(0_cents, 25'00_cents);
    EXPECT_EQ(balance("1100"), 0_cents);
}

// What a later export's lines move on Accounts Receivable and Payable lands on the accounts of those they name, as the
// first export's did, however many exports come in.
TEST_F(Wave, EveryExportKeepsEachContactsBalance) {
    // Leaves Bistro owing 80.00, Cafe with a credit of 50.00 and the landlord owed 90.00, so
    // Receivable is 80.00 - 50.00 = 30.00.
    const auto first = header + R"(1,2025-01-10,Invoice 1,Accounts Receivable,Asset,,80.00,,Bistro,
1,2025-01-10,Invoice 1,Sales,Income,,,80.00,Bistro,
2,2025-01-12,Rent,Accounts Payable,Liability,,,90.00,,Landlord
2,2025-01-12,Rent,Rent Expense,Expense,,90.00,,,Landlord
3,2025-01-15,Paid ahead,Bank,Asset,Cash and Bank,50.00,,,
3,2025-01-15,Paid ahead,Accounts Receivable,Asset,,,50.00,Cafe,
)";
    run(preview_csv(first).plan);
    expect_agings(30'00_cents, 90'00_cents);

    // Repeats the first export and adds transactions that settle all three balances, then bills
    // Deli 30.00. A name in small letters stands for the Bistro already on file.
    const auto later = first + R"(4,2025-02-01,Payment,Bank,Asset,Cash and Bank,80.00,,,
4,2025-02-01,Payment,Accounts Receivable,Asset,,,80.00,bistro,
5,2025-02-02,Paid rent,Accounts Payable,Liability,,90.00,,,Landlord
5,2025-02-02,Paid rent,Bank,Asset,Cash and Bank,,90.00,,
6,2025-02-03,Refund,Accounts Receivable,Asset,,50.00,,Cafe,
6,2025-02-03,Refund,Bank,Asset,Cash and Bank,,50.00,,
7,2025-02-04,Invoice 2,Accounts Receivable,Asset,,30.00,,Deli,
7,2025-02-04,Invoice 2,Sales,Income,,,30.00,Deli,
)";
    const auto found = preview_csv(later);
    const auto listed = [](const std::vector<ContactBalance>& balances) {
        std::vector<std::string> rows;
        for (const auto& [name, amount] : balances) {
            rows.push_back(fmt::format("{} {}", name, amount));
        }
        return rows;
    };
    // These are the movements of the new transactions alone. Bistro's is negative because the
    // payment came in, while the invoice it pays was brought by the first import.
    EXPECT_THAT(listed(found.customer_balances), ElementsAre("bistro -$80.00", "Cafe $50.00", "Deli $30.00"));
    EXPECT_THAT(listed(found.vendor_balances), ElementsAre("Landlord -$90.00"));
    const auto result = run(found.plan);
    EXPECT_EQ(result.customers_created, 1);
    // One credit for Bistro and an invoice each for Cafe and Deli. The landlord's payment becomes
    // the one credit on the vendors' side, and only Deli is a new customer.
    EXPECT_EQ(result.invoices_created, 3);
    EXPECT_EQ(result.bills_created, 1);

    // Called after the second import and again after the third, which has to leave everything as
    // it was. The bank holds 50.00 + 80.00 - 90.00 - 50.00 = -10.00.
    const auto expect_books = [&] {
        expect_agings(30'00_cents, 0_cents);
        EXPECT_EQ(balance("1020"), -10'00_cents) << "the bank holds what went through it, and no more";
        const auto customers = call<std::vector<sales::CustomerSummary>>("list_customers", {{"today", "2025-12-31"}});
        std::vector<std::string> owed;
        for (const auto& customer : customers) {
            owed.push_back(fmt::format("{} {}", customer.name, customer.balance_cents));
        }
        EXPECT_THAT(owed, ElementsAre("Bistro $0.00", "Cafe $0.00", "Deli $30.00"));
        // Each payment or refund was set against what it settles, so only Deli's invoice is left open.
        const auto aging = call<sales::ReceivablesAging>("receivables_aging", {{"asOf", "2025-12-31"}});
        // The totals would be right even with Bistro's invoice and credit both open, as they
        // cancel. Counting the customers and their items shows that the two were really set
        // against each other.
        ASSERT_EQ(aging.customers.size(), 1);
        EXPECT_THAT(aging.customers[0].items, SizeIs(1));
        EXPECT_EQ(call<payables::aging::PayablesAging>("payables_aging", {{"asOf", "2025-12-31"}}).vendors.size(), 0);
    };
    expect_books();
    EXPECT_EQ(run(preview_csv(later).plan).invoices_created, 0) << "a third import of the same export moves nothing";
    expect_books();
}

// Names are one contact by one key, inside an export, against the file and when typed: accents composed or apart, and
// letters of any case.
TEST_F(Wave, OneNameIsOneContactHoweverItIsSpelled) {
    // Three spellings meet here: capitals on file, an e with a separate accent in the list, and
    // both forms in the transactions. All have to reach the customer on file, who keeps the name
    // CAFÉ.
    const sales::Customer on_file{.name = "CAFÉ", .terms_days = 30, .is_active = true};
    call<RowId>("save_customer", {{"customer", on_file}});
    file("customers.csv", "customer_name\nCafe\u0301\n");
    // The text is cut around the accent because a raw string doesn't turn an escape into its
    // character. The accent stands in an ordinary string between two raw ones.
    const auto found = preview_csv(header + R"(1,2025-01-10,Sale,Accounts Receivable,Asset,,100.00,,Café,
1,2025-01-10,Sale,Sales,Income,,,100.00,Café,
2,2025-01-20,Paid,Bank,Asset,Cash and Bank,40.00,,,
2,2025-01-20,Paid,Accounts Receivable,Asset,,,40.00,Cafe)"
                                            "\u0301"
                                            R"(,
)");
    EXPECT_THAT(found.new_customers, IsEmpty());
    EXPECT_EQ(found.existing_customers, 1);
    ASSERT_EQ(found.customer_balances.size(), 1);
    // 100.00 under one spelling less 40.00 under the other.
    EXPECT_EQ(found.customer_balances[0].amount_cents, 60'00_cents);
    EXPECT_EQ(run(found.plan).customers_created, 0);
    EXPECT_THAT(texts("SELECT name FROM customers"), ElementsAre("CAFÉ"));
    expect_agings(60'00_cents, 0_cents);

    // The typed names differ from the one on file in case, accent form, spaces at the ends or
    // full-width letters, and each is refused. The sentence repeats the name as typed, without the
    // outer spaces, not as it is on file.
    for (const auto* typed : {"café", "Cafe\u0301", "  CAFÉ ", "ｃａｆé"}) {
        EXPECT_EQ(refusal("save_customer", {{"customer", sales::Customer{.name = typed, .terms_days = 30}}}),
                  fmt::format("There's already a customer named {}.", text::trim(typed)));
    }
    call<RowId>("save_vendor", {{"vendor", payables::vendors::Vendor{.name = "Ève  Dubé"}}});
    // Two spaces inside a name count as one, so this matches the vendor saved above in spite of
    // the case and the accents.
    EXPECT_EQ(refusal("save_vendor", {{"vendor", payables::vendors::Vendor{.name = "E\u0300VE dubé"}}}),
              "There's already a vendor named E\u0300VE dubé.");
    // An accent still makes a difference: Cafe without one is another customer, and saving it has
    // to succeed.
    call<RowId>("save_customer", {{"customer", sales::Customer{.name = "Cafe", .terms_days = 30}}});

    // Two spellings that older books hold side by side can each still be changed under its own.
    const auto older = sql().insert("INSERT INTO customers (name) VALUES ('Cafe\u0301')");
    call<RowId>("save_customer", {{"customer", sales::Customer{.id = older, .name = "Cafe\u0301", .terms_days = 15}}});
    // A customer may keep the very name it has, but a new spelling is compared with the other
    // customers, and this one collides with CAFÉ.
    EXPECT_EQ(refusal("save_customer", {{"customer", sales::Customer{.id = older, .name = "café", .terms_days = 15}}}),
              "There's already a customer named café.");
}

// A file saved by a program of Windows in its own encoding was read as "M\uFFFDller" for both of two vendors, who then
// became one. Where a file isn't UTF-8 it is read as Windows-1252, so each name keeps its own letters.
TEST_F(Wave, ReadsAFileOfWindowsAsItsOwnLetters) {
    // The bytes fc, f8 and 92 are ü, ø and a curly apostrophe in Windows-1252, and none of them is
    // valid UTF-8 where it stands. The mark at the start of the header promises UTF-8, so the
    // choice has to rest on the whole text and not on that mark.
    const auto found =
        preview_csv(header + "1,2025-01-10,Bill,Accounts Payable,Liability,System Payable Bill,,100.00,,M\xfcller\n"
                             "1,2025-01-10,Bill,Office Supplies,Expense,,100.00,,,\n"
                             "2,2025-01-11,Bill,Accounts Payable,Liability,System Payable Bill,,50.00,,M\xf8ller\x92s\n"
                             "2,2025-01-11,Bill,Office Supplies,Expense,,50.00,,,\n");
    EXPECT_THAT(found.new_vendors, testing::UnorderedElementsAre("M\u00fcller", "M\u00f8ller\u2019s"));
    run(found.plan);
    EXPECT_THAT(texts("SELECT name FROM vendors ORDER BY name"), ElementsAre("M\u00f8ller\u2019s", "M\u00fcller"));
}

// The import read the file again, and a file put in the preview's place after it posted transactions never shown.
// What is posted is what was previewed, or nothing.
TEST_F(Wave, PostsOnlyTheFileThatWasPreviewed) {
    // The second file begins with the transaction that was previewed and adds two more. Importing
    // it would post three where the user saw one.
    const auto one = header + "1,2025-01-10,Paper,Office Supplies,Expense,,10.00,,,\n"
                              "1,2025-01-10,Paper,Bank,Asset,Cash and Bank,,10.00,,\n";
    auto three = one;
    for (const auto* id : {"2", "3"}) {
        three += fmt::format("{0},2025-01-11,Paper,Office Supplies,Expense,,10.00,,,\n"
                             "{0},2025-01-11,Paper,Bank,Asset,Cash and Bank,,10.00,,\n",
                             id);
    }
    const auto plan = preview_csv(one).plan;
    file("accounting.csv", three);
    EXPECT_EQ(refusal("wave_import", {{"plan", plan}}),
              "That export has changed since it was previewed, so nothing was imported. Preview it again.");
    // The lists beside it are read with it.
    file("accounting.csv", one);
    // The accounting file is as it was previewed again, so the new list alone causes this refusal.
    file("vendors.csv", "vendor_name\nStaples\n");
    EXPECT_THAT(refusal("wave_import", {{"plan", plan}}), StartsWith("That export has changed since"));
    std::filesystem::remove(home / "vendors.csv");
    // With the list gone and the same text written back, the old plan works again. What counts is
    // therefore what the files hold and not when they were written.
    EXPECT_EQ(run(plan).entries_posted, 1);
}

TEST_F(Wave, AccountsAreMappedAndSortedEvenWhenNothingCanBePosted) {
    // The only line on Bank has a word for an amount. It is left out and noted, so Bank doesn't
    // appear among the accounts below.
    auto contents = header + "0,2025-01-01,,Bank,Asset,,ten\n";
    // Each text goes on from the account's name: group, type, debit, credit, customer, vendor and
    // Wave's own account number. Each becomes a transaction with one side only, so none can be
    // posted.
    const char* accounts[] = {
        "Mystery,Other,,1",
        "Freight,Expenses,Cost of Goods Sold,1",
        "Owner Drawings,Equity,Business Owner Contribution and Drawing,1",
        "Profit,Equity,Retained Earnings: Profit,1",
        "Accounts Payable,Liability,,,1,,Acme",
        "Visa 4321,Asset,Cash and Bank,1",
        "Till,Asset,,1,,,,1010",
        "savings,Assets,,1,,,,1060",
    };
    for (int id = 0; const auto* account : accounts) {
        contents += fmt::format("{},2025-01-01,,{}\n", ++id, account);
    }
    auto found = preview_csv(contents);

    std::vector<std::string> rows;
    for (const auto& account : found.plan.accounts) {
        const auto& to = account.destination;
        const auto number =
            to.existing_id ? ledger::get_account(sql(), *to.existing_id).number : "new " + to.new_number;
        rows.push_back(fmt::format("{} {} {}", account.wave_name, number, to.account_type));
    }
    // The accounts come by their group in Wave and then by name, whatever the case. Savings keeps
    // its number 1060, but Till can't have 1010, which the chart already uses, and gets 1020. Visa
    // is listed as cash in Wave and becomes a liability. Mystery has a group that says nothing, so
    // its number and type stay open for the user to choose.
    EXPECT_THAT(rows, ElementsAre("savings new 1060 asset", "Till new 1020 asset", "Visa 4321 new 2410 liability",
                                  "Accounts Payable 2000 liability", "Owner Drawings 3200 equity", "Profit 3100 equity",
                                  "Freight new 5030 cost_of_sales", "Mystery new  "));
    EXPECT_THAT(found.notes, ElementsAre("1 line(s) had amounts that couldn't be read and were left out.",
                                         StartsWith("Wave has Visa 4321 under Cash and Bank"),
                                         StartsWith("Wave's account group for Mystery (\"Other\")"),
                                         testing::EndsWith("match); 2025-01-01 \"\" (it has no amounts) and 3 more.")));
    // Takes out Mystery, the last row, which has no destination. The import still goes through
    // because no transaction that would be posted needs it, and Acme's line brings no bill for the
    // same reason.
    found.plan.accounts.pop_back();
    EXPECT_EQ(run(found.plan).bills_created, 0);
}

TEST_F(Wave, ARefusedImportLeavesNothingBehind) {
    const auto plan = preview_csv(history).plan;
    auto partial = plan;
    // Office Supplies is the last row, as the history's only expense. Its transaction would be
    // posted, so here a plan without the account is refused.
    partial.accounts.pop_back();
    EXPECT_EQ(refusal("wave_import", {{"plan", partial}}), "Choose where Office Supplies goes.");
    call("set_locked_through", {{"date", "2025-01-31"}});
    // The sale of January 15 is the earliest entry and lies in the locked month. The sentence
    // names the transaction, so the user can find it in Wave.
    EXPECT_THAT(refusal("wave_import", {{"plan", plan}}),
                StartsWith("Wave transaction on 2025-01-15 (Invoice 1): The books are locked"));
    // The books are still locked, yet the answer is about the demo, so that check comes before any
    // posting is tried.
    sql().execute("UPDATE company_info SET is_demo = 1");
    EXPECT_EQ(refusal("wave_import", {{"plan", plan}}), "Importing from Wave isn't available in the demo.");
}

TEST_F(Wave, SaysWhatIsWrongWithAFile) {
    // The file's name matters as well as its contents: a good history is refused under .txt. The
    // zip cut to 200 bytes has lost the directory that a zip keeps at its end. In the one with two
    // exports the names differ in folder and case, and both count. An amount of 9e16 dollars is
    // 9e18 cents, which a signed 64-bit number can still hold, but the two together can't be held.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"export.txt", history, "Choose the .zip that Wave's"},
        {"cut.zip", zip_bytes({{"accounting.csv", history}}).substr(0, 200), "Couldn't read the Wave export: "},
        {"other.zip", zip_bytes({{"vendors.csv", ""}}), "That zip doesn't have Wave's accounting.csv in it."},
        {"two.zip", zip_bytes({{"a/accounting.csv", history}, {"b/Accounting.csv", header}}),
         "That zip holds more than one accounting.csv. Choose the export of one business, as Wave downloads it."},
        {"cut.csv", header + "1,\"2025", "Couldn't read the Wave export: "},
        {"empty.csv", "", "That doesn't look like Wave's accounting.csv"},
        {"bare.csv", header, "No transactions were found in the Wave export."},
        {"vast.csv", header + "1,,,Bank,,,9e16\n2,,,Bank,,,9e16\n", "Amounts are too large."},
        {"long.csv", header + "1,2025-01-01," + std::string(4001, 'x') + ",Bank,,,1\n",
         std::string{text::too_long_in_file}},
        {"named.csv", header + "1,2025-01-01,,Bank,,,1,,," + std::string(201, 'v') + "\n",
         std::string{text::too_long_in_file}},
    };
    for (const auto& [name, contents, sentence] : cases) {
        // Compares only the beginning, since some sentences go on with details of what couldn't be
        // read. Each file has a name of its own and is previewed by its path, so the earlier cases
        // don't get in the way.
        EXPECT_THAT(refusal("wave_preview", {{"path", file(name, contents)}}), StartsWith(sentence));
    }
}

} // namespace
} // namespace quorin::test
