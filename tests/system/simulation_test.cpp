// A business's year through the commands, with the rules of bookkeeping checked after every step.

#include "backups/backups.h"
#include "commands/dispatch.h"
#include "companies/summary.h"
#include "payables/aging.h"
#include "payroll/held_payments.h"
#include "payroll/remittances.h"
#include "reports/statements.h"
#include "reports/trial_balance.h"
#include "sales/aging.h"
#include "support/books_test.h"
#include "support/business.h"

#include <set>

namespace quorin::test {
namespace {

// A year of 365 days makes 1,825 requests. Each accepted one is followed by the whole set of
// checks in carry_out, so the running time grows with this number, and so does the count of
// refusals tested at the end.
constexpr int requests_a_day = 5;

class Simulation : public BooksTest, public testing::WithParamInterface<int> {
protected:
    // Sets reports as of one day against each other and against the ledger. The range for the
    // profit starts where the balance sheet says its fiscal year does, not on January 1: with a
    // year from July, only that range gives the earnings that the sheet calls current.
    void expect_balanced(Date day) {
        SCOPED_TRACE("as of " + day.iso());
        const Arguments as_of{{"asOf", day}};
        const auto trial = call<reports::TrialBalance>("trial_balance", as_of);
        EXPECT_EQ(trial.total_debit_cents, trial.total_credit_cents);
        const auto sheet = call<reports::BalanceSheet>("balance_sheet", as_of);
        EXPECT_EQ(sheet.assets.total_cents, sheet.total_liabilities_and_equity_cents);
        const auto profit =
            call<reports::ProfitAndLoss>("profit_and_loss", {{"from", sheet.fiscal_year_start}, {"to", day}});
        EXPECT_EQ(profit.net_income_cents, sheet.current_earnings_cents);

        const auto receivable = call<sales::ReceivablesAging>("receivables_aging", as_of);
        EXPECT_EQ(receivable.total_cents, balance("1100", day.iso()));
        expect_nothing_overapplied(receivable.customers);
        const auto payable = call<payables::aging::PayablesAging>("payables_aging", as_of);
        EXPECT_EQ(payable.total_cents, -balance("2000", day.iso()));
        expect_nothing_overapplied(payable.vendors);
    }

    /// An application takes the same from both of its documents, so too large a one wouldn't show in the total.
    static void expect_nothing_overapplied(const auto& rows) {
        // An invoice of $100 with $120 set against it from a payment of $150 would show -$20 and
        // -$30: the total is still the right -$50, but the invoice has the wrong sign. A settling
        // document that is used up has to be off the list, since zero isn't negative.
        for (const auto& row : rows) {
            for (const auto& item : row.items) {
                EXPECT_EQ(item.balance_cents.is_negative(), subledger::settles_others(item.kind))
                    << json::to_text(item);
            }
        }
    }

    void expect_deductions_owed_in_the_ledger() {
        Cents owed;
        for (const auto& month :
             call<std::vector<payroll::runs::RemittanceMonth>>("payroll_remittances", {{"year", Business::year}})) {
            owed += month.total_cents;
        }
        // Not the paid months' totals, which a later run in the same month still adds to.
        owed -= sql().one<Cents>("SELECT COALESCE(SUM(amount_cents), 0) FROM payroll_remittances");
        EXPECT_EQ(owed, -(balance("2200") + balance("2210") + balance("2220")));
        for (const auto& held : call<std::vector<payroll::held::HeldAccount>>("held_pay_accounts")) {
            EXPECT_FALSE(held.balance_cents.is_negative()) << held.employee_name;
        }
    }

    /// No edit, void or later reconciliation may take a line from under a statement that has been agreed.
    void expect_statements_still_explained() {
        // A finished statement has to equal the lines matched in it and in the earlier ones of its
        // account. If January ends at $500 and February's lines add $200, February's statement is
        // $700, so a line of $50 taken from January upsets both. The query lists the statements
        // that disagree.
        EXPECT_THAT(sql().all<RowId>(R"(
            SELECT id FROM reconciliations r
            WHERE status = 'finished' AND statement_balance_cents <> (
                SELECT COALESCE(SUM(l.debit_cents - l.credit_cents), 0)
                FROM reconciliations earlier JOIN journal_lines l ON l.reconciliation_id = earlier.id
                WHERE earlier.account_id = r.account_id AND earlier.statement_date <= r.statement_date))"),
                    testing::IsEmpty());
    }

    /// Changes whenever a line is added to, changed in or taken from the locked period, and so does an application,
    /// since what was open on a locked day counts those dated by then.
    std::string locked_lines() {
        // The count shows lines added or removed, the sum of ids one line swapped for another, and
        // the weighted sum a changed amount or account. Payable applications have their ids
        // negated to keep them apart from receivable ones with the same id. While the locked date
        // is null no row counts, so the text stays the same.
        return sql().one<std::string>(R"(
            SELECT printf('%d %d %d', count(*), total(l.id), total(account_id * (debit_cents - credit_cents)))
                   || (SELECT printf(' %d %d', count(*), total(id * amount_cents))
                       FROM (SELECT id, date, amount_cents FROM ar_allocations
                             UNION ALL SELECT -id, date, amount_cents FROM ap_allocations)
                       WHERE date <= (SELECT locked_through FROM company_info))
            FROM journal_lines l JOIN journal_entries e ON e.id = l.entry_id
            WHERE e.date <= (SELECT locked_through FROM company_info))");
    }

    std::vector<json::Value> every_report() {
        const Date last{Business::year, 12, 31};
        const Arguments arguments{{"from", Date{Business::year, 1, 1}},
                                  {"to", last},
                                  {"asOf", last},
                                  {"date", last},
                                  {"today", last},
                                  {"year", Business::year}};
        std::vector<json::Value> reports;
        for (const char* report :
             {"trial_balance", "balance_sheet", "profit_and_loss", "general_ledger", "list_journal_entries",
              "gifi_report", "receivables_aging", "payables_aging", "list_invoices", "list_bills", "gst_hst_periods",
              "list_inventory_counts", "payroll_remittances", "held_pay_accounts", "t4_return", "reconcilable_accounts",
              "list_recurring"}) {
            reports.push_back(call(report, arguments));
        }
        return reports;
    }

    void carry_out(const std::string& request, Date today) {
        SCOPED_TRACE(request);
        const auto command = *json::parse(request)["cmd"].string();
        // SQLite moves this number for commits made by other connections, not for those of the
        // connection that asks. The comparison after a refusal therefore depends on sql() being a
        // connection apart from the program's.
        const auto data_version = sql().one<std::int64_t>("PRAGMA data_version");
        const auto locked = locked_lines();

        const auto reply = json::parse(commands::dispatch(state, request));
        if (const auto* error = reply["error"].string()) {
            ++refusals;
            EXPECT_THAT(*error, testing::EndsWith(".")) << "A refusal is a sentence of ours, not SQLite's.";
            EXPECT_EQ(sql().one<std::int64_t>("PRAGMA data_version"), data_version) << *error;
            return;
        }
        accepted.insert(command);
        // Moving the lock changes which lines are counted, so only that command may change the
        // text.
        EXPECT_TRUE(command == "set_locked_through" || locked_lines() == locked);
        // Half of the checks look at a day 1 to 120 days back, since a request may carry an
        // earlier date than today's and upset the reports of that time.
        expect_balanced(dice.one_in(2) ? today : today.plus_days(-dice.between(1, 120)));
        expect_deductions_owed_in_the_ledger();
        expect_statements_still_explained();
    }

    // Each fiscal year gets a run of its own: a chosen seed of 3 gives 301 and 307.
    const std::uint64_t seed = chosen_seed() * 100 + GetParam();
    Dice dice{seed};
    std::set<std::string> accepted;
    int refusals = 0;
};

TEST_P(Simulation, KeepsTheBooksInBalanceThroughAYearAndARestore) {
    // The parameter is the month that the fiscal year starts in.
    const auto file = open_new_company("Busy Ltd.", GetParam());
    Business business{*this, seed};
    for (Date today{Business::year, 1, 1}; today.year() == Business::year; today = today.plus_days(1)) {
        for (int done = 0; done < requests_a_day; ++done) {
            carry_out(business.next_request(today), today);
            // The checks in carry_out don't end the test by themselves. This stops it at the first
            // request that breaks a rule, before later ones build on the damage.
            ASSERT_FALSE(HasFailure()) << "on " << today.iso();
        }
    }
    expect_balanced(Date::latest());
    EXPECT_FALSE(sql().exists("PRAGMA foreign_key_check"));
    if (chosen_seed() == usual_seed) {
        // Another seed may happen to miss one of the rarer commands.
        EXPECT_THAT(accepted, testing::UnorderedElementsAreArray(Business::commands()));
    }
    EXPECT_GT(refusals, 200);

    const auto reports = every_report();
    const auto backup = call<backups::BackupRecord>("back_up_company");
    // Without a change made after the backup, equal reports at the end would say nothing of the
    // restore. The date lies inside the range that every_report asks for, so the change has to
    // show there.
    post(transfer("2026-12-31", "6100", "1010", 1'00_cents));
    ASSERT_NE(every_report(), reports);
    call("open_company", {{"file", "acme-ltd.sqlite"}});
    sql(); // Lets go of the file that is about to be replaced.
    call("restore_backup", as_inspected(*this, "restore_backup", (Path{backup.folder} / backup.file_name).native()));
    call("open_company", {{"file", file}});
    EXPECT_EQ(every_report(), reports);
}

INSTANTIATE_TEST_SUITE_P(FiscalYears, Simulation, testing::Values(1, 7));

} // namespace
} // namespace quorin::test
