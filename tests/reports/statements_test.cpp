/*
 * Posts small sets of books whose figures can be added up by hand, then reads them back through
 * the report commands. One fixture holds a shop's first two years in a few cents per entry, and
 * another buys stock into Inventory and counts it at the year's end. The tests compare reports
 * with fixed figures, with each other and with the ledger, mostly as short strings that show a
 * whole statement at once. Several change account codes or edit the tables directly through SQL
 * and read the same report again, so the order of reading and changing matters.
 */
#include "inventory/counts.h"
#include "inventory/items.h"
#include "ledger/accounts.h"
#include "payables/bill_saving.h"
#include "payables/vendors.h"
#include "reports/general_ledger.h"
#include "reports/gifi.h"
#include "reports/statements.h"
#include "reports/t2125.h"
#include "reports/trial_balance.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

/// Reads the statements of 2026.
class StatementsTest : public BooksTest {
protected:
    /// "8000=1900 8089:1900": a colon marks a total.
    static std::string shown(const std::vector<reports::TaxLine>& lines) {
        // Lines keep the order of the statement, so a comparison with this text also checks which
        // lines are present and where each total stands.
        std::string text;
        for (const auto& line : lines) {
            text += fmt::format("{}{}{}{}", text.empty() ? "" : " ", line.code, line.is_total ? ':' : '=',
                                line.amount_cents.count());
        }
        return text;
    }

    // The reference points into the vector passed in, so the report must be kept in a variable for
    // as long as the line is used.
    static const reports::TaxLine& line(const std::vector<reports::TaxLine>& lines, std::string_view code) {
        const auto found = std::ranges::find(lines, code, &reports::TaxLine::code);
        EXPECT_NE(found, lines.end()) << code;
        return *found;
    }

    // Keyed by account number, so the order of the lines is lost. Tests that care about order
    // compare text instead.
    static Balances amounts(const std::vector<reports::AccountAmount>& lines) {
        Balances found;
        for (const auto& line : lines) {
            found[line.number] = line.amount_cents;
        }
        return found;
    }

    // Both ends are included: entries dated 2026-01-01 and 2026-12-31 belong to the year.
    const Arguments year{{"from", "2026-01-01"}, {"to", "2026-12-31"}};
};

/// A shop's first two years.
class Statements : public StatementsTest {
protected:
    // Each transfer names the account debited and then the one credited. The first five entries
    // make 2025, which ends with 1620 in 1010 and a profit of 700 - 50 + 120 = 770. Dates on the
    // first and last day of a year are there to catch a period that is off by one day.
    Statements() {
        post(transfer("2025-01-02", "1010", "3000", 1000_cents));
        post(transfer("2025-06-01", "1010", "4000", 700_cents));
        post(transfer("2025-12-15", "6100", "1010", 50_cents));
        post(transfer("2025-12-20", "3200", "1010", 30_cents));
        // Stock of 120 is on hand when 2025 ends. The credit to 5100 lowers that year's cost of
        // sales, and the same 120 is the opening stock of 2026.
        post(transfer("2025-12-31", "1200", "5100", 120_cents));

        post(transfer("2026-01-01", "1010", "2700", 400_cents));
        post(transfer("2026-01-10", "6100", "1010", 20_cents));
        post(transfer("2026-02-01", "1010", "4000", 2000_cents));
        post(transfer("2026-02-01", "4100", "1010", 100_cents));
        post(transfer("2026-02-02", "1010", "4900", 5_cents));
        post(transfer("2026-03-01", "5000", "2000", 600_cents));
        post(transfer("2026-04-01", "6270", "1010", 101_cents));
        post(transfer("2026-05-01", "3200", "1010", 250_cents));
        post(transfer("2026-12-31", "6220", "1510", 40_cents));
        // Stock falls from 120 to 90 over 2026, which adds 30 to the year's cost of sales.
        post(transfer("2026-12-31", "5100", "1200", 30_cents));
        // Dated the day after the year under test, and large enough that any report of 2026 that
        // let it in would plainly be wrong.
        post(transfer("2027-01-01", "1010", "4000", 9999_cents));
    }

    /// Opening, running and closing balances.
    std::vector<std::int64_t> running(std::string_view number, std::string_view from, std::string_view to) {
        // Asking for one account gives a list of one, even when the account has no entries.
        const auto found = call<std::vector<reports::LedgerAccount>>(
                               "general_ledger", {{"from", from}, {"to", to}, {"accountId", account(number)}})
                               .at(0);
        // The opening comes first and the closing last, so an account without lines in the period
        // gives two equal figures.
        std::vector figures{found.opening_cents.count()};
        for (const auto& line : found.lines) {
            figures.push_back(line.balance_cents.count());
        }
        figures.push_back(found.closing_cents.count());
        return figures;
    }
};

TEST_F(Statements, BalanceSheetCarriesTheProfitAndLoss) {
    // Revenue is 2000 - 100 + 5 = 1905 and cost of sales 600 + 30 = 630, which leaves 1275.
    // Expenses of 20 + 101 + 40 = 161 bring that down to 1114.
    const auto income = call<reports::ProfitAndLoss>("profit_and_loss", year);
    EXPECT_EQ(amounts(income.revenue.lines), (Balances{{"4000", 2000_cents}, {"4100", -100_cents}, {"4900", 5_cents}}));
    EXPECT_EQ(income.gross_profit_cents, 1275_cents);
    EXPECT_EQ(income.net_income_cents, 1114_cents);

    const auto sheet = call<reports::BalanceSheet>("balance_sheet", {{"asOf", "2026-12-31"}});
    EXPECT_EQ(amounts(sheet.assets.lines), (Balances{{"1010", 3554_cents}, {"1200", 90_cents}, {"1510", -40_cents}}));
    // The drawings of both years, 30 and 250, are still in 3200. Profit is not in any account: the
    // sheet works out 770 for the years before and 1114 for this one.
    EXPECT_EQ(amounts(sheet.equity.lines), (Balances{{"3000", 1000_cents}, {"3200", -280_cents}}));
    EXPECT_EQ(sheet.prior_years_earnings_cents, 770_cents);
    EXPECT_EQ(sheet.current_earnings_cents, 1114_cents);
    // Liabilities of 600 + 400, equity of 1000 - 280, and earnings of 770 + 1114 make 3604, the
    // same as the assets of 3554 + 90 - 40.
    EXPECT_EQ(sheet.total_liabilities_and_equity_cents, 3604_cents);
}

TEST_F(Statements, LedgerOpensIncomeAccountsAtTheFiscalYear) {
    // The opening is January's 20 alone. The 50 spent in 2025 belongs to a closed year and is left
    // out.
    EXPECT_THAT(running("6100", "2026-02-01", "2026-02-28"), ElementsAre(20, 20));
    // A period that crosses the year's end keeps adding up: 50 in December, then 70 in January,
    // without going back to zero.
    EXPECT_THAT(running("6100", "2025-12-01", "2026-01-31"), ElementsAre(0, 50, 70, 70));
    // 1010 is a balance sheet account, so its opening of 2000 holds everything since the start:
    // 1620 from 2025, plus 400, less 20.
    EXPECT_THAT(running("1010", "2026-02-01", "2026-02-01"), ElementsAre(2000, 4000, 3900, 3900));
    // An account without entries is still returned when it is asked for, and the widest range of
    // dates is accepted.
    EXPECT_THAT(running("1000", "0000-01-01", "9999-12-31"), ElementsAre(0, 0));

    std::vector<std::string> listed;
    for (const auto& found :
         call<std::vector<reports::LedgerAccount>>("general_ledger", {{"from", "2026-01-05"}, {"to", "2026-01-31"}})) {
        listed.push_back(found.number);
    }
    // Without an account, only those with an opening balance or a line in the period are listed.
    // 4000 and 5100 had entries in 2025, but they start the new year at zero and have no line in
    // January, so they are missing here.
    EXPECT_THAT(listed, ElementsAre("1010", "1200", "2700", "3000", "3200", "6100"));
}

TEST_F(Statements, GifiSchedulesAgreeWithEachOtherAndTheLedger) {
    const auto gifi = call<reports::GifiStatements>("gifi_report", year);
    // 8000 is 4000 less the 100 in 4100. Cost of sales is opening stock 120 plus purchases 600
    // less closing stock 90, so 8518 is 630. With expenses of 161, 9368 comes to 791, and 1905 -
    // 791 leaves the 1114 of the profit and loss.
    EXPECT_EQ(shown(gifi.income_statement),
              "8000=1900 8089:1900 8230=5 8299:1905 8300=120 8320=600 8500=90 8518:630 8519:1270 "
              "8523=101 8670=40 8911=20 9367:161 9368:791 9970:1114 9999:1114");
    // 3660 is the 770 earned in 2025 less the 30 drawn then. Adding 1114 and taking off the 250
    // drawn in 2026 gives 1604, which the balance sheet must repeat at 3600.
    EXPECT_EQ(shown(gifi.retained_earnings), "3660=740 3680=1114 3700=250 3849:1604");
    EXPECT_EQ(shown(gifi.balance_sheet),
              "1002=3554 1121=90 1599:3644 1788=-40 2599:3604 2621=600 3139:600 3140=400 3450:400 "
              "3499:1000 3500=1000 3600=1604 3620:2604 3640:3604");
    EXPECT_EQ(amounts(line(gifi.income_statement, "8320").accounts), (Balances{{"5000", 600_cents}}));

    post(transfer("2026-06-01", "3100", "1010", 4_cents));
    // Code 9990 comes after 9970, so the 40 is taken off between 9970 and 9999 and no longer
    // counts in the expenses above.
    call("set_account_gifi", {{"accountId", account("6220")}, {"gifiCode", "9990"}});
    // Leaving out the code clears it, so the account's amount has no line to go to.
    call("set_account_gifi", {{"accountId", account("4900")}});
    call("set_account_gifi", {{"accountId", account("1510")}});
    const auto changed = call<reports::GifiStatements>("gifi_report", year);
    // Amounts without a line are reported here and not dropped, so a reader can tell why the
    // statements don't add up to the ledger.
    EXPECT_EQ(amounts(changed.unmapped), (Balances{{"1510", -40_cents}, {"4900", 5_cents}}));
    // 3680 stays at the ledger's 1114, although the income statement now ends at 1109 for want of
    // the uncoded 5. The 4 posted to 3100 is taken off on a line of its own.
    EXPECT_EQ(shown(changed.retained_earnings), "3660=740 3680=1114 3700=250 3740=-4 3849:1600");
    // Revenue of 1900 less cost of sales 630 and expenses 121 is 1149, and the 40 on 9990 then
    // brings it to 1109.
    EXPECT_THAT(shown(changed.income_statement), HasSubstr("9970:1149 9990=40 9999:1109"));
}

// A total is worked out from the lines above it. An account given its code would be counted in no line, or shown
// beside the total as a line of its own.
TEST_F(Statements, NoAccountCarriesTheCodeOfATotal) {
    const std::pair<std::string_view, std::string_view> totals[] = {
        {"1599", "1300"}, {"2599", "1300"}, {"3139", "2700"}, {"3450", "2700"}, {"3499", "2700"}, {"3620", "3000"},
        {"3640", "3000"}, {"3849", "3000"}, {"8089", "4900"}, {"8299", "4900"}, {"8518", "5010"}, {"8519", "5010"},
        {"9367", "6100"}, {"9368", "6100"}, {"9970", "6100"}, {"9999", "6100"},
    };
    for (const auto& [code, number] : totals) {
        EXPECT_EQ(refusal("set_account_gifi", {{"accountId", account(number)}, {"gifiCode", code}}),
                  fmt::format("GIFI code {} is a total, which the statements work out from the lines above it. "
                              "Choose the code of the line that the account belongs on.",
                              code))
            << number;
    }
    // A new account must pass the same check as a change to an existing one.
    EXPECT_THAT(
        refusal("create_account", {{"account", ledger::NewAccount{"6990", "Sundry", "expense", std::string{"9368"}}}}),
        StartsWith("GIFI code 9368 is a total"));

    // Books from before this was refused.
    const auto before = call<reports::GifiStatements>("gifi_report", year);
    // The command would refuse these codes, so they are written straight into the table. The
    // report has to cope with such rows, and `before` was read first to have something to compare
    // with.
    sql().execute("UPDATE accounts SET gifi_code = '9368' WHERE number = '6100'");
    sql().execute("UPDATE accounts SET gifi_code = '2599' WHERE number = '1010'");
    const auto gifi = call<reports::GifiStatements>("gifi_report", year);
    // The accounts count as if they had no code: their full amounts are listed as unmapped.
    EXPECT_EQ(amounts(gifi.unmapped), (Balances{{"1010", 3554_cents}, {"6100", 20_cents}}));
    // The code appears once, as the total. The account doesn't add a second line beside it.
    EXPECT_EQ(std::ranges::count(gifi.income_statement, "9368", &reports::TaxLine::code), 1);
    // Rent of 20 has left the expenses, so net income rises from 1114 to 1134.
    EXPECT_EQ(line(gifi.income_statement, "9999").amount_cents,
              line(before.income_statement, "9999").amount_cents + 20_cents);
    // With the 3554 of 1010 gone, total assets fall from 3604 to 50.
    EXPECT_EQ(line(gifi.balance_sheet, "2599").amount_cents,
              line(before.balance_sheet, "2599").amount_cents - 3554_cents);
}

TEST_F(Statements, T2125HalvesMealsAndLeavesAmortizationOff) {
    // An uncoded revenue account shows that this form reports unmapped amounts too, and that its
    // income then leaves out the 5.
    call("set_account_gifi", {{"accountId", account("4900")}});
    const auto form = call<reports::T2125Statement>("t2125_report", year);
    EXPECT_EQ(shown(form.income), "8000=1900 8230=0 8299:1900");
    EXPECT_EQ(shown(form.cost_of_goods_sold), "8300=120 8320=600 8340=0 8360=0 8450=0 8500=90 8518:630 8519:1270");
    EXPECT_EQ(amounts(line(form.cost_of_goods_sold, "8320").accounts), (Balances{{"5000", 600_cents}}));
    // Half of the 101 spent on meals is 50.5, which is cut down to 50. With the 20 of rent the
    // expenses are 70, and 1270 - 70 leaves 1200. The 40 of amortization is in neither figure.
    EXPECT_EQ(shown(form.expenses), "8523=50 8910=20 9368:70 9369:1200");
    // 9931 is what is owed at the end of the period, 600 + 400. 9932 holds only the 250 drawn
    // during it and not the 30 drawn in 2025.
    EXPECT_EQ(shown(form.equity), "9931=1000 9932=250 9933=0");
    // The whole amount is kept beside the halved line, so that what was not claimed can be seen.
    EXPECT_EQ(form.meals_spent_cents, 101_cents);
    EXPECT_EQ(amounts(form.left_out), (Balances{{"6220", 40_cents}}));
    EXPECT_EQ(amounts(form.unmapped), (Balances{{"4900", 5_cents}}));

    // Ends one day before stock is first recorded and has no purchases either, so the section is
    // empty instead of a list of zeros. The 1000 put in at the start falls within this period and
    // shows at 9933.
    const auto before_stock =
        call<reports::T2125Statement>("t2125_report", {{"from", "0000-01-01"}, {"to", "2025-12-30"}});
    EXPECT_THAT(before_stock.cost_of_goods_sold, IsEmpty());
    EXPECT_EQ(shown(before_stock.equity), "9931=0 9932=30 9933=1000");
}

/// A shop that buys its stock into Inventory, and counts it at the end of the year.
class StockInInventory : public StatementsTest {
protected:
    // Stock begins at 200.00 and a bill adds 1000.00. The count on the last day finds 500.00, so
    // 700.00 moves from 1200 to 5100. Unlike the other shop, purchases here reach no cost account
    // until the count.
    StockInInventory() {
        post(transfer("2025-06-01", "1200", "3000", 200'00_cents));
        const auto vendor =
            call<RowId>("save_vendor", {{"vendor", payables::vendors::Vendor{.name = "Harbour Goods"}}});
        const auto boots = call<RowId>("save_inventory_item", {{"item", inventory::Item{.name = "Boots"}}});
        // Quantities are in hundredths: 100'00 is 100 pairs, and at 10.00 each the bill comes to
        // 1000.00.
        const payables::bills::BillInput bill{.vendor_id = vendor,
                                              .bill_date = "2026-03-01",
                                              .due_date = "2026-03-31",
                                              .lines = {{.account_id = account("1200"),
                                                         .quantity = 100'00,
                                                         .unit_price_cents = 10'00_cents,
                                                         .item_id = boots}}};
        call("save_bill", {{"bill", bill}, {"post", true}});
        post(transfer("2026-04-01", "5010", "1010", 35'00_cents));
        post(transfer("2026-06-01", "1010", "4000", 3'000'00_cents));
        const inventory::CountInput count{.date = "2026-12-31",
                                          .lines = {{.description = "Shelves", .value_cents = 500'00_cents}}};
        // Must come after the bill, because the adjustment is the difference between what the
        // books hold by then, 1200.00, and the 500.00 counted.
        call("save_inventory_count", {{"count", count}, {"post", true}});
    }
};

// Cost of sales is the freight and the 700.00 that the count took to 5100, as the profit and loss has it, and not
// the 35.00 of freight less the 300.00 that the stock grew by.
TEST_F(StockInInventory, CostOfSalesIsTheBooksOwn) {
    // Sales of 3000.00 less freight of 35.00 and the 700.00 adjustment.
    EXPECT_EQ(call<reports::ProfitAndLoss>("profit_and_loss", year).net_income_cents, 2'265'00_cents);

    const auto gifi = call<reports::GifiStatements>("gifi_report", year);
    // Opening stock of 200.00 plus purchases of 1035.00 less closing stock of 500.00 is 735.00,
    // the same as 35.00 + 700.00 in the books. Purchases must include the stock that passed
    // through Inventory, or the formula would give less than was really used up.
    EXPECT_EQ(shown(gifi.income_statement), "8000=300000 8089:300000 8299:300000 8300=20000 8320=103500 8500=50000 "
                                            "8518:73500 8519:226500 9367:0 9368:73500 9970:226500 9999:226500");
    EXPECT_EQ(gifi.ledger_net_income_cents, 2'265'00_cents);
    // Inventory's share is the 1000.00 bought less the 700.00 taken out. The adjustment adds that
    // 700.00 back, so together they make the 1000.00 of the bill.
    const Balances bought{{"1200", 300'00_cents}, {"5010", 35'00_cents}, {"5100", 700'00_cents}};
    EXPECT_EQ(amounts(line(gifi.income_statement, "8320").accounts), bought);

    const auto form = call<reports::T2125Statement>("t2125_report", year);
    EXPECT_EQ(shown(form.cost_of_goods_sold),
              "8300=20000 8320=103500 8340=0 8360=0 8450=0 8500=50000 8518:73500 8519:226500");
    EXPECT_EQ(amounts(line(form.cost_of_goods_sold, "8320").accounts), bought);
    // Holds to the cent because these books have no meals to halve, no amortization and no account
    // without a code. In the other shop the two figures differ.
    EXPECT_EQ(line(form.expenses, "9369").amount_cents, form.ledger_net_income_cents);
}

// Inventory and the adjustment are among the purchases for the stock that went through them, and say so. With the
// adjustment uncoded, what went out to it is unmapped, and Inventory's share of purchases falls below zero.
TEST_F(StockInInventory, SayWhatTheyStandForAmongThePurchases) {
    // Includes the name and the amount in dollars, because the wording beside each account is what
    // this test is about.
    const auto listed = [&](const reports::TaxLine& purchases) {
        std::vector<std::string> rows;
        for (const auto& account : purchases.accounts) {
            rows.push_back(fmt::format("{} {} {}", account.number, account.name, account.amount_cents));
        }
        return rows;
    };
    const auto gifi = call<reports::GifiStatements>("gifi_report", year);
    const auto form = call<reports::T2125Statement>("t2125_report", year);
    // Both forms must explain the figures in the same words, so one expectation serves for the two
    // lines.
    for (const auto* purchases : {&line(gifi.income_statement, "8320"), &line(form.cost_of_goods_sold, "8320")}) {
        EXPECT_THAT(listed(*purchases),
                    ElementsAre("1200 Inventory: stock bought into it, less what went out of it $300.00",
                                "5010 Freight In $35.00",
                                "5100 Inventory Adjustment (Year-End Count): stock taken out of inventory $700.00"));
    }

    // Clearing the code takes only the adjustment's row away. Inventory's row stays at 300.00, and
    // the 700.00 moves to the unmapped accounts.
    call("set_account_gifi", {{"accountId", account("5100")}});
    const auto uncoded = call<reports::GifiStatements>("gifi_report", year);
    EXPECT_THAT(listed(line(uncoded.income_statement, "8320")),
                ElementsAre("1200 Inventory: stock bought into it, less what went out of it $300.00",
                            "5010 Freight In $35.00"));
    EXPECT_EQ(amounts(uncoded.unmapped), (Balances{{"5100", 700'00_cents}}));
}

// However large it is, an entry that its reversal cancels changes no figure.
TEST_F(Statements, AreUnchangedByAVoidedEntryOfAnySize) {
    // The general ledger starts a month after the entry. A period that held the entry would
    // rightly list its lines, and so could not stay the same.
    const std::pair<const char*, Arguments> reports[] = {
        {"trial_balance", {{"asOf", "2026-12-31"}}},
        {"balance_sheet", {{"asOf", "2026-12-31"}}},
        {"profit_and_loss", year},
        {"general_ledger", {{"from", "2026-07-01"}, {"to", "2026-12-31"}}},
        {"gifi_report", year},
        {"t2125_report", year},
    };
    // Whole answers are kept, so that a change in any field of a report is noticed and not just
    // one in its totals.
    std::vector<json::Value> before;
    for (const auto& [command, arguments] : reports) {
        before.push_back(call(command, arguments));
    }
    // As books from before the bound on amounts may hold it.
    const auto entry = post(transfer("2026-06-01", "1010", "4000", 1_cents));
    // The reversal gets the next id after the entry, which the update below relies on to reach
    // both.
    call("void_journal_entry", {{"id", entry}});
    // Multiplying turns the one cent into the largest 64-bit amount less 50 and leaves the zero
    // sides at zero. Both entries still balance and still cancel out, but adding one of them to a
    // running total above 50, such as the cash in 1010, would overflow. The figures only come out
    // right if the sums allow for that on the way.
    sql().execute("UPDATE journal_lines SET debit_cents = debit_cents * ?1, credit_cents = credit_cents * ?1 WHERE "
                  "entry_id IN (?2, ?2 + 1)",
                  std::numeric_limits<std::int64_t>::max() - 50, entry);
    for (std::size_t report = 0; report < before.size(); ++report) {
        const auto& [command, arguments] = reports[report];
        EXPECT_EQ(call(command, arguments), before[report]) << command;
    }
}

TEST_F(Statements, RefuseAPeriodThatIsNotOne) {
    for (const auto* command : {"profit_and_loss", "general_ledger", "gifi_report", "t2125_report"}) {
        // This period is also the wrong way round, so the answer shows that the dates themselves
        // are checked before their order.
        EXPECT_EQ(refusal(command, {{"from", "2026-02-30"}, {"to", "2026-01-01"}}), "Enter valid dates (YYYY-MM-DD).");
        EXPECT_EQ(refusal(command, {{"from", "2026-05-01"}, {"to", "2026-04-30"}}),
                  "The start date must be on or before the end date.");
    }
}

} // namespace
} // namespace quorin::test

namespace quorin::test {
namespace {

// A package writes the ledger a line at a time; it must read as the ledger on the screen does.
TEST_F(Statements, LedgerWalkedALineAtATimeIsTheLedger) {
    // A full year, a month that opens with balances, a period across a year's end, and a year
    // before the first entry, in which neither way lists an account.
    for (const auto& [from, to] : {std::pair{"2026-01-01", "2026-12-31"}, std::pair{"2026-02-01", "2026-02-28"},
                                   std::pair{"2025-12-01", "2026-01-31"}, std::pair{"2020-01-01", "2020-12-31"}}) {
        std::vector<reports::LedgerAccount> walked;
        // Lines are added to the account opened last, so the walk has to finish one account before
        // it opens the next. The closing callback does nothing, so the account given at opening
        // must already hold its closing balance for the texts to match.
        reports::walk_general_ledger(
            sql(), from, to,
            {.opening = [&](const reports::LedgerAccount& account) { walked.push_back(account); },
             .line = [&](const reports::LedgerAccount&,
                         const reports::LedgerLine& line) { walked.back().lines.push_back(line); },
             .closing = [](const reports::LedgerAccount&) {}});
        // Comparing the JSON covers every field that is sent to the screen, and shows where two
        // ledgers differ.
        EXPECT_EQ(json::to_text(walked), json::to_text(reports::general_ledger(sql(), from, to, std::nullopt)))
            << from << " to " << to;
    }
}

/// Every report of a period, in a line of figures: "4000=2000 4100=-100 =1900" lists a section and its total.
class ReportsOfAPeriod : public Statements {
protected:
    // A space follows each line, even the last. That is why the formats below put no space before
    // the bar that comes after such a list.
    static std::string listed(const std::vector<reports::AccountAmount>& lines) {
        std::string text;
        for (const auto& line : lines) {
            text += fmt::format("{}={} ", line.number, line.amount_cents.count());
        }
        return text;
    }

    // An empty section reads "=0", so it can't be mistaken for one that is missing.
    static std::string listed(const reports::ReportSection& section) {
        return fmt::format("{}={}", listed(section.lines), section.total_cents.count());
    }

    std::string profit_and_loss(const Arguments& period) {
        const auto report = call<reports::ProfitAndLoss>("profit_and_loss", period);
        return fmt::format("{} | {} | {} | {} {}", listed(report.revenue), listed(report.cost_of_sales),
                           listed(report.expenses), report.gross_profit_cents.count(), report.net_income_cents.count());
    }

    // The last four figures are the earnings of earlier years, those of the current year, total
    // equity, and liabilities and equity together.
    std::string balance_sheet(std::string_view as_of) {
        const auto sheet = call<reports::BalanceSheet>("balance_sheet", {{"asOf", as_of}});
        return fmt::format("{} | {} | {} | {} {} {} {}", listed(sheet.assets), listed(sheet.liabilities),
                           listed(sheet.equity), sheet.prior_years_earnings_cents.count(),
                           sheet.current_earnings_cents.count(), sheet.total_equity_cents.count(),
                           sheet.total_liabilities_and_equity_cents.count());
    }

    std::string trial_balance(std::string_view as_of) {
        const auto report = call<reports::TrialBalance>("trial_balance", {{"asOf", as_of}});
        std::string text;
        for (const auto& line : report.lines) {
            // One signed figure for each account: a debit balance is positive and a credit balance
            // negative.
            text += fmt::format("{}={} ", line.number, (line.debit_cents - line.credit_cents).count());
        }
        return fmt::format("{}| {} {} {}", text, report.prior_years_earnings_cents.count(),
                           report.total_debit_cents.count(), report.total_credit_cents.count());
    }

    std::string gifi(const Arguments& period) {
        const auto report = call<reports::GifiStatements>("gifi_report", period);
        // Ends with the ledger's own net income, so that an amount lost on the way to the form
        // shows up as a difference in the same line.
        return fmt::format("{} | {} | {} | {}| {}", shown(report.balance_sheet), shown(report.retained_earnings),
                           shown(report.income_statement), listed(report.unmapped),
                           report.ledger_net_income_cents.count());
    }

    std::string t2125(const Arguments& period) {
        const auto report = call<reports::T2125Statement>("t2125_report", period);
        return fmt::format("{} | {} | {} | {} | {} {}| {}| {}", shown(report.income), shown(report.cost_of_goods_sold),
                           shown(report.expenses), shown(report.equity), report.meals_spent_cents.count(),
                           listed(report.left_out), listed(report.unmapped), report.ledger_net_income_cents.count());
    }

    /// Each account's opening, the balance after each line, and its closing.
    std::string general_ledger(Arguments period) {
        // Balances are signed as in the ledger, with credits negative: "4000:0>-700:-700" is an
        // account that opens at zero and takes in a sale of 700.
        std::string text;
        for (const auto& found : call<std::vector<reports::LedgerAccount>>("general_ledger", period)) {
            text += fmt::format("{}:{}", found.number, found.opening_cents.count());
            for (const auto& line : found.lines) {
                text += fmt::format(">{}", line.balance_cents.count());
            }
            text += fmt::format(":{} ", found.closing_cents.count());
        }
        return text;
    }

    std::string ledger_of(std::string_view number, const Arguments& period) {
        // Works on a copy, because the same period is used again for other accounts.
        auto arguments = period;
        arguments.emplace_back("accountId", account(number));
        return general_ledger(arguments);
    }
};

TEST_F(ReportsOfAPeriod, ReadTheirFiguresFromTheWholeHistoryThatCounts) {
    // The strings in `reports` stand in the order in which the loop below runs the reports. A
    // report added in one place needs its text at the same position in every case.
    struct Case {
        std::string_view period;
        std::string_view from;
        std::string_view to;
        std::vector<std::string> reports;
    };
    // The first case shows how the views differ. Its profit and loss covers all three years, 770 +
    // 1114 + 9999 = 11883, while the balance sheet on its last day splits that into 1884 from
    // earlier years and 9999 for 2027. The trial balance counts the 1884 among the credits, so
    // both of its totals are 13923. In the case across a year's end the period earns 50, but the
    // balance sheet has -20 for the new year, as only January's rent falls in it.
    const Case cases[] = {
        {"every entry",
         "2025-01-01",
         "2027-12-31",
         {
             "4000=12699 4100=-100 4900=5 =12604 | 5000=600 5100=-90 =510 | 6100=70 6220=40 6270=101 =211 | 12094 11883",
             "1010=13553 1200=90 1510=-40 =13603 | 2000=600 2700=400 =1000 | 3000=1000 3200=-280 =720 | 1884 9999 12603 13603",
             "1010=13553 1200=90 1510=-40 2000=-600 2700=-400 3000=-1000 3200=280 4000=-9999 | 1884 13923 13923",
             "1002=13553 1121=90 1599:13643 1788=-40 2599:13603 2621=600 3139:600 3140=400 3450:400 3499:1000 3500=1000 3600=11603 3620:12603 3640:13603 | 3660=0 3680=11883 3700=280 3849:11603 | 8000=12599 8089:12599 8230=5 8299:12604 8300=0 8320=600 8500=90 8518:510 8519:12089 8523=101 8670=40 8911=70 9367:211 9368:721 9970:11883 9999:11883 | | 11883",
             "8000=12599 8230=5 8299:12604 | 8300=0 8320=600 8340=0 8360=0 8450=0 8500=90 8518:510 8519:12094 | 8523=50 8910=70 9368:120 9369:11974 | 9931=1000 9932=280 9933=1000 | 101 6220=40 | | 11883",
             "1010:0>1000>1700>1650>1620>2020>2000>4000>3900>3905>3804>3554>13553:13553 1200:0>120>90:90 1510:0>-40:-40 2000:0>-600:-600 2700:0>-400:-400 3000:0>-1000:-1000 3200:0>30>280:280 4000:0>-700>-2700>-12699:-12699 4100:0>100:100 4900:0>-5:-5 5000:0>600:600 5100:0>-120>-90:-90 6100:0>50>70:70 6220:0>40:40 6270:0>101:101 ",
             "1010:0>1000>1700>1650>1620>2020>2000>4000>3900>3905>3804>3554>13553:13553 ",
             "4200:0:0 ",
         }},
        {"a day",
         "2026-02-01",
         "2026-02-01",
         {
             "4000=2000 4100=-100 =1900 | =0 | =0 | 1900 1900",
             "1010=3900 1200=120 =4020 | 2700=400 =400 | 3000=1000 3200=-30 =970 | 770 1880 3620 4020",
             "1010=3900 1200=120 2700=-400 3000=-1000 3200=30 4000=-2000 4100=100 6100=20 | 770 4170 4170",
             "1002=3900 1121=120 1599:4020 2599:4020 3139:0 3140=400 3450:400 3499:400 3500=1000 3600=2620 3620:3620 3640:4020 | 3660=720 3680=1900 3849:2620 | 8000=1900 8089:1900 8299:1900 8300=120 8500=120 8518:0 8519:1900 9367:0 9368:0 9970:1900 9999:1900 | | 1900",
             "8000=1900 8230=0 8299:1900 | 8300=120 8320=0 8340=0 8360=0 8450=0 8500=120 8518:0 8519:1900 | 9368:0 9369:1900 | 9931=400 9932=0 9933=0 | 0 | | 1900",
             "1010:2000>4000>3900:3900 1200:120:120 2700:-400:-400 3000:-1000:-1000 3200:30:30 4000:0>-2000:-2000 4100:0>100:100 6100:20:20 ",
             "1010:2000>4000>3900:3900 ",
             "4200:0:0 ",
         }},
        {"a month",
         "2026-02-01",
         "2026-02-28",
         {
             "4000=2000 4100=-100 4900=5 =1905 | =0 | =0 | 1905 1905",
             "1010=3905 1200=120 =4025 | 2700=400 =400 | 3000=1000 3200=-30 =970 | 770 1885 3625 4025",
             "1010=3905 1200=120 2700=-400 3000=-1000 3200=30 4000=-2000 4100=100 4900=-5 6100=20 | 770 4175 4175",
             "1002=3905 1121=120 1599:4025 2599:4025 3139:0 3140=400 3450:400 3499:400 3500=1000 3600=2625 3620:3625 3640:4025 | 3660=720 3680=1905 3849:2625 | 8000=1900 8089:1900 8230=5 8299:1905 8300=120 8500=120 8518:0 8519:1900 9367:0 9368:0 9970:1905 9999:1905 | | 1905",
             "8000=1900 8230=5 8299:1905 | 8300=120 8320=0 8340=0 8360=0 8450=0 8500=120 8518:0 8519:1905 | 9368:0 9369:1905 | 9931=400 9932=0 9933=0 | 0 | | 1905",
             "1010:2000>4000>3900>3905:3905 1200:120:120 2700:-400:-400 3000:-1000:-1000 3200:30:30 4000:0>-2000:-2000 4100:0>100:100 4900:0>-5:-5 6100:20:20 ",
             "1010:2000>4000>3900>3905:3905 ",
             "4200:0:0 ",
         }},
        {"a year",
         "2026-01-01",
         "2026-12-31",
         {
             "4000=2000 4100=-100 4900=5 =1905 | 5000=600 5100=30 =630 | 6100=20 6220=40 6270=101 =161 | 1275 1114",
             "1010=3554 1200=90 1510=-40 =3604 | 2000=600 2700=400 =1000 | 3000=1000 3200=-280 =720 | 770 1114 2604 3604",
             "1010=3554 1200=90 1510=-40 2000=-600 2700=-400 3000=-1000 3200=280 4000=-2000 4100=100 4900=-5 5000=600 5100=30 6100=20 6220=40 6270=101 | 770 4815 4815",
             "1002=3554 1121=90 1599:3644 1788=-40 2599:3604 2621=600 3139:600 3140=400 3450:400 3499:1000 3500=1000 3600=1604 3620:2604 3640:3604 | 3660=740 3680=1114 3700=250 3849:1604 | 8000=1900 8089:1900 8230=5 8299:1905 8300=120 8320=600 8500=90 8518:630 8519:1270 8523=101 8670=40 8911=20 9367:161 9368:791 9970:1114 9999:1114 | | 1114",
             "8000=1900 8230=5 8299:1905 | 8300=120 8320=600 8340=0 8360=0 8450=0 8500=90 8518:630 8519:1275 | 8523=50 8910=20 9368:70 9369:1205 | 9931=1000 9932=250 9933=0 | 101 6220=40 | | 1114",
             "1010:1620>2020>2000>4000>3900>3905>3804>3554:3554 1200:120>90:90 1510:0>-40:-40 2000:0>-600:-600 2700:0>-400:-400 3000:-1000:-1000 3200:30>280:280 4000:0>-2000:-2000 4100:0>100:100 4900:0>-5:-5 5000:0>600:600 5100:0>30:30 6100:0>20:20 6220:0>40:40 6270:0>101:101 ",
             "1010:1620>2020>2000>4000>3900>3905>3804>3554:3554 ",
             "4200:0:0 ",
         }},
        {"before any entry",
         "2024-01-01",
         "2024-12-31",
         {
             "=0 | =0 | =0 | 0 0",
             "=0 | =0 | =0 | 0 0 0 0",
             "| 0 0 0",
             "1599:0 2599:0 3139:0 3499:0 3600=0 3620:0 3640:0 | 3660=0 3680=0 3849:0 | 8089:0 8299:0 8518:0 8519:0 9367:0 9368:0 9970:0 9999:0 | | 0",
             "8000=0 8230=0 8299:0 |  | 9368:0 9369:0 | 9931=0 9932=0 9933=0 | 0 | | 0",
             "",
             "1010:0:0 ",
             "4200:0:0 ",
         }},
        {"across a year's end",
         "2025-12-01",
         "2026-01-31",
         {
             "=0 | 5100=-120 =-120 | 6100=70 =70 | 120 50",
             "1010=2000 1200=120 =2120 | 2700=400 =400 | 3000=1000 3200=-30 =970 | 770 -20 1720 2120",
             "1010=2000 1200=120 2700=-400 3000=-1000 3200=30 6100=20 | 770 2170 2170",
             "1002=2000 1121=120 1599:2120 2599:2120 3139:0 3140=400 3450:400 3499:400 3500=1000 3600=720 3620:1720 3640:2120 | 3660=700 3680=50 3700=30 3849:720 | 8089:0 8299:0 8300=0 8500=120 8518:-120 8519:120 8911=70 9367:70 9368:-50 9970:50 9999:50 | | 50",
             "8000=0 8230=0 8299:0 | 8300=0 8320=0 8340=0 8360=0 8450=0 8500=120 8518:-120 8519:120 | 8910=70 9368:70 9369:50 | 9931=400 9932=30 9933=0 | 0 | | 50",
             "1010:1700>1650>1620>2020>2000:2000 1200:0>120:120 2700:0>-400:-400 3000:-1000:-1000 3200:0>30:30 4000:-700:-700 5100:0>-120:-120 6100:0>50>70:70 ",
             "1010:1700>1650>1620>2020>2000:2000 ",
             "4200:0:0 ",
         }},
    };
    for (const auto& [period, from, to, reports] : cases) {
        // Names the period in a failure, since the assertion below is the same for all of them.
        SCOPED_TRACE(period);
        const Arguments dates{{"from", from}, {"to", to}};
        // The balance sheet and trial balance take only the last day. The final two ask for single
        // accounts: 1010, which has many lines, and 4200, which has none and still gives a row of
        // zeros.
        const std::vector<std::string> found{
            profit_and_loss(dates), balance_sheet(to),     trial_balance(to),        gifi(dates),
            t2125(dates),           general_ledger(dates), ledger_of("1010", dates), ledger_of("4200", dates),
        };
        EXPECT_EQ(found, reports);
    }
}
TEST_F(ReportsOfAPeriod, CountAnEntryPostedOutOfItsTurn) {
    // Posted last but dated before the entry of 2027, so the order of posting and the order of
    // dates no longer agree. A report that stopped at the first entry past its period would miss
    // it.
    post(transfer("2026-02-15", "1010", "4900", 7_cents));
    // 4900 rises from 5 to 12, and the total with it from 1905 to 1912.
    EXPECT_EQ(profit_and_loss({{"from", "2026-02-01"}, {"to", "2026-02-28"}}),
              "4000=2000 4100=-100 4900=12 =1912 | =0 | =0 | 1912 1912");
    // On a period of one day the late entry stands alone, with nothing from its neighbours.
    EXPECT_EQ(profit_and_loss({{"from", "2026-02-15"}, {"to", "2026-02-15"}}), "4900=7 =7 | =0 | =0 | 7 7");
}

// Early in long books a report reads its lines through the entries' dates; in books that end with it, it reads them
// all.
TEST_F(ReportsOfAPeriod, AreTheSameWithoutTheEntriesAfterThem) {
    // Run once before the later entries are deleted and once after, so both runs ask exactly the
    // same questions.
    const auto reports = [&] {
        std::vector<std::string> found;
        // The sale of 2025-06-01 falls on the first day of one period and on the last day of the
        // other, which tests both ends of the range.
        for (const auto& [from, to] : {std::pair{"2025-06-01", "2025-06-30"}, std::pair{"2025-02-01", "2025-06-01"}}) {
            const Arguments dates{{"from", from}, {"to", to}};
            for (auto&& line : {profit_and_loss(dates), balance_sheet(to), trial_balance(to), gifi(dates), t2125(dates),
                                general_ledger(dates), ledger_of("1010", dates)}) {
                found.push_back(std::move(line));
            }
        }
        return found;
    };
    const auto in_long_books = reports();
    // Leaves the two entries of January and June 2025, so the books now end with the periods asked
    // for.
    sql().execute("DELETE FROM journal_entries WHERE date > '2025-06-30'");
    EXPECT_EQ(in_long_books, reports());
    // Pins down one known figure, so the comparison can't pass merely because both runs came back
    // empty.
    EXPECT_EQ(in_long_books.front(), "4000=700 =700 | =0 | =0 | 700 700");
}

} // namespace
} // namespace quorin::test
