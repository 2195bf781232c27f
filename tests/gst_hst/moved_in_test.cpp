// Books that began in another program: the returns of the days kept there were its to file, and what it left owing
// to the CRA is paid as such, not as the tax of a period here.
#include "gst_hst/old_books.h"
#include "gst_hst/payments.h"
#include "gst_hst/periods.h"
#include "quickbooks/import.h"
#include "sales/customers.h"
#include "sales/invoice_entry.h"
#include "support/books_test.h"
#include "wave/import.h"

#include <ranges>

namespace quorin::test {
namespace {

using namespace gst_hst;

class MovedIn : public BooksTest {
protected:
    std::string file(const std::string& name, std::string_view contents) {
        platform::replace_file(home / name, contents);
        return home / name;
    }

    std::vector<GstHstPeriod> year(std::string_view date, std::string_view today) {
        return call<std::pair<FilingFrequency, std::vector<GstHstPeriod>>>("gst_hst_periods",
                                                                           {{"date", date}, {"today", today}})
            .second;
    }
    GstHstPeriod period_ending(std::string_view end, std::string_view today) {
        for (const auto& period : year(end, today)) {
            if (period.end.iso() == end) {
                return period;
            }
        }
        throw std::runtime_error{fmt::format("no period ends on {}", end)};
    }

    RowId file_return(std::string start, std::string end, bool elsewhere = false) {
        FileInput input{start, end, end};
        input.elsewhere = elsewhere;
        return call<RowId>("file_gst_hst_return", {{"input", input}, {"today", "2027-12-31"}});
    }
    void pay(std::optional<RowId> return_id, Cents amount, bool brought_in = false) {
        PaymentInput input{"2026-07-20", account("1010"), amount, return_id};
        input.brought_in = brought_in;
        call("record_gst_hst_payment", {{"input", input}});
    }

    /// A sale of 1,000.00 with 140.00 of Nova Scotia's HST.
    void invoice_on(std::string date) {
        const sales::Customer bakery{.name = "Bakery", .terms_days = 30, .is_active = true};
        const auto customer = sql().find<RowId>("SELECT id FROM customers WHERE name = 'Bakery'");
        const sales::InvoiceInput sale{
            {},    customer ? *customer : call<RowId>("save_customer", {{"customer", bakery}}), date, date, "",
            false, {{account("4000"), "Cakes", 100, 1'000'00_cents, tax_code("HST-NS")}}};
        call("save_invoice", {{"invoice", sale}, {"post", true}});
    }

    /// Two quarters of a business that remitted the first quarter's 135.00 in Wave and left the second's 280.00 owing.
    void move_from_wave() {
        const std::string history =
            "Transaction ID,Transaction Date,Transaction Description,Account Name,Account Group,Account Type,"
            "Debit Amount (Two Column Approach),Credit Amount (Two Column Approach),Customer,Vendor,Account ID\n"
            "1,2026-01-15,Invoice 1,Bank,Asset,Cash and Bank,1150.00,,,\n"
            "1,2026-01-15,Invoice 1,Sales,Income,Income,,1000.00,,\n"
            "1,2026-01-15,Invoice 1,HST,Liability,Sales Tax on Sales,,150.00,,\n"
            "2,2026-02-01,Paper,Office Supplies,Expense,Operating Expense,100.00,,,\n"
            "2,2026-02-01,Paper,HST,Liability,Sales Tax on Sales,15.00,,,\n"
            "2,2026-02-01,Paper,Bank,Asset,Cash and Bank,,115.00,,\n"
            "3,2026-04-10,Invoice 2,Bank,Asset,Cash and Bank,2280.00,,,\n"
            "3,2026-04-10,Invoice 2,Sales,Income,Income,,2000.00,,\n"
            "3,2026-04-10,Invoice 2,HST,Liability,Sales Tax on Sales,,280.00,,\n"
            "4,2026-04-28,CRA,HST,Liability,Sales Tax on Sales,135.00,,,\n"
            "4,2026-04-28,CRA,Bank,Asset,Cash and Bank,,135.00,,\n"
            "5,2026-06-26,Rent,Office Supplies,Expense,Operating Expense,10.00,,,\n"
            "5,2026-06-26,Rent,Bank,Asset,Cash and Bank,,10.00,,\n";
        const auto found = call<wave::WavePreview>("wave_preview", {{"path", file("accounting.csv", history)}});
        call("wave_import", {{"plan", found.plan}});
    }

    /// Sales of 20,000.00 so far this year, and 2,000.00 of GST/HST owed to the CRA.
    quickbooks::QuickBooksImportResult move_from_quickbooks(std::string_view as_of) {
        const quickbooks::ImportFiles files{
            .account_list = file("accounts.csv", "Account List\nAccount,Type\nChequing,Bank\nSales,Income\n"
                                                 "GST/HST Payable,Other Current Liabilities\n"),
            .trial_balance = file("balance.csv", fmt::format("Trial Balance\nAs of {}\n,Debit,Credit\n"
                                                             "Chequing,22000.00,\nSales,,20000.00\n"
                                                             "GST/HST Payable,,2000.00\n",
                                                             as_of)),
        };
        const auto found = call<quickbooks::QuickBooksPreview>("quickbooks_preview", {{"files", files}});
        EXPECT_EQ(found.gst_hst_owed_cents, 2'000'00_cents);
        const auto result = call<quickbooks::QuickBooksImportResult>("quickbooks_import",
                                                                     {{"plan", found.plan}, {"today", "2026-07-01"}});
        EXPECT_EQ(json::to_value(result.first_return), json::to_value(found.first_return));
        return result;
    }
};

// The opening entry states what QuickBooks' books held on the cut-off: none of it was done in a period here. The first
// return here reports the documents entered here, and the user adds QuickBooks' part of the period on the CRA's form
// and pays it as the balance brought in.
TEST_F(MovedIn, FromQuickBooksTheFirstReturnCountsOnlyWhatIsEnteredHere) {
    struct Case {
        std::string frequency, as_of, first_return, first_day_here, period_before;
    };
    const Case cases[] = {
        {"quarterly", "May 31, 2026", "2026-04-01 2026-06-30", "2026-06-01", "2026-03-31"},
        {"quarterly", "June 30, 2026", "2026-07-01 2026-09-30", "2026-07-01", "2026-06-30"},
        {"annual", "June 30, 2026", "2026-01-01 2026-12-31", "2026-07-01", ""},
    };
    for (const auto& [frequency, as_of, first_return, first_day_here, period_before] : cases) {
        SCOPED_TRACE(frequency + " " + as_of);
        open_new_company(frequency + " " + as_of);
        call("set_gst_hst_frequency", {{"frequency", frequency}});
        const auto moved = move_from_quickbooks(as_of);
        ASSERT_TRUE(moved.first_return);
        EXPECT_EQ(fmt::format("{} {}", moved.first_return->start, moved.first_return->end), first_return);
        EXPECT_EQ(moved.first_return->first_day_here.iso(), first_day_here);
        EXPECT_EQ(balance("2120"), -2'000'00_cents) << "owed to the CRA, and no tax collected here";
        EXPECT_EQ(balance("2100"), 0_cents);

        const auto start = first_return.substr(0, 10);
        const auto end = first_return.substr(11);
        const auto figures = [&] { return json::to_value(period_ending(end, "2027-01-15").figures); };
        EXPECT_EQ(figures(), R"({"salesCents": 0, "collectedCents": 0, "itcCents": 0, "netCents": 0})"_json);
        invoice_on(first_day_here);
        EXPECT_EQ(figures(),
                  R"({"salesCents": 100000, "collectedCents": 14000, "itcCents": 0, "netCents": 14000})"_json);
        if (!period_before.empty()) {
            const auto before = period_ending(period_before, "2027-01-15");
            EXPECT_EQ(before.status, PeriodStatus::kept_elsewhere) << "QuickBooks' to file, and not overdue here";
            file_return(before.start.iso(), before.end.iso(), /*elsewhere=*/true);
            EXPECT_EQ(period_ending(period_before, "2027-01-15").filed->balance_cents, 0_cents);
        }
        EXPECT_EQ(
            refusal("file_gst_hst_return", {{"input", FileInput{start, end, end, {}, true}}, {"today", "2027-12-31"}}),
            "Only a period that ended before these books began can be recorded as filed in the program they "
            "were kept in.");

        // As the screens say: the return's balance against it, and QuickBooks' part as the balance brought in.
        const auto id = file_return(start, end);
        pay(id, 140'00_cents);
        EXPECT_EQ(call<OldBooks>("gst_hst_old_books").owed_cents, 2'000'00_cents);
        pay(std::nullopt, 2'000'00_cents, /*brought_in=*/true);
        EXPECT_EQ(balance("2100"), 0_cents);
        EXPECT_EQ(balance("2110"), 0_cents);
        EXPECT_EQ(balance("2120"), 0_cents);
        const auto old = call<OldBooks>("gst_hst_old_books");
        EXPECT_EQ(old.paid_cents, 2'000'00_cents);
        EXPECT_EQ(old.program, "QuickBooks");
        const auto payments =
            call<std::vector<GstHstPayment>>("gst_hst_payments", {{"from", "2026-01-01"}, {"to", "2026-12-31"}});
        EXPECT_TRUE(payments.at(0).brought_in);
        EXPECT_EQ(sql().one<std::string>("SELECT memo FROM journal_entries ORDER BY id DESC"),
                  "GST/HST payment of the balance brought in");
    }
}

// QuickBooks' tax accounts come in as one balance. Put on a tax account here, it would be counted as collected in no
// period, and stay there after every return.
TEST_F(MovedIn, QuickBooksGstHstGoesIntoWhatIsOwedToTheCra) {
    const quickbooks::ImportFiles files{
        .account_list = file("accounts.csv", "Account,Type\nChequing,Bank\nHST Payable,Other Current Liabilities\n"
                                             "GST/HST Collected,Other Current Liabilities\n"),
        .trial_balance = file("balance.csv", "As of May 31, 2026\n,Debit,Credit\nChequing,300,\nHST Payable,,100\n"
                                             "GST/HST Collected,,200\n"),
    };
    auto plan = call<quickbooks::QuickBooksPreview>("quickbooks_preview", {{"files", files}}).plan;
    for (const auto& account : plan.accounts | std::views::drop(1)) {
        EXPECT_EQ(account.destination.existing_id, this->account("2120")) << account.qb_name;
    }
    plan.accounts[2].destination.existing_id = account("2100");
    EXPECT_EQ(refusal("quickbooks_import", {{"plan", plan}, {"today", "2026-06-01"}}),
              "GST/HST Collected goes into 2100 HST/GST Collected, which holds only the tax of what is entered here. "
              "Send it to 2120 GST/HST Payable: what QuickBooks shows of GST/HST at the cut-off is owed to the CRA.");
    EXPECT_EQ(refusal("record_gst_hst_payment",
                      {{"input", PaymentInput{"2026-06-02", account("1010"), 1_cents, {}, "", true}}}),
              "No GST/HST balance came in from the books kept before, so there is none to pay.");
}

// Wave's history holds the quarters filed there and Wave's own payments to the CRA. Recorded as filed in Wave, they
// move their tax into GST/HST Payable, ask for nothing, and leave there what Wave's books left owing.
TEST_F(MovedIn, FromWaveTheQuartersFiledThereAreNeitherOverdueNorOwing) {
    call("set_gst_hst_frequency", {{"frequency", "quarterly"}});
    move_from_wave();

    const auto statuses = [&] {
        std::vector<std::string> rows;
        for (const auto& period : year("2026-01-01", "2026-08-15")) {
            rows.push_back(fmt::format("{} {}", period.end, to_text(period.status)));
        }
        return rows;
    };
    EXPECT_THAT(statuses(), ElementsAre("2026-03-31 kept_elsewhere", "2026-06-30 kept_elsewhere", "2026-09-30 open",
                                        "2026-12-31 open"));
    const auto old = call<OldBooks>("gst_hst_old_books");
    EXPECT_EQ(old.program, "Wave");
    EXPECT_EQ(old.last_day, Date(2026, 6, 26));

    file_return("2026-01-01", "2026-03-31", /*elsewhere=*/true);
    file_return("2026-04-01", "2026-06-30", /*elsewhere=*/true);
    EXPECT_THAT(statuses(), ElementsAre("2026-03-31 filed", "2026-06-30 filed", "2026-09-30 open", "2026-12-31 open"));
    for (const auto& period : year("2026-01-01", "2026-08-15") | std::views::take(2)) {
        EXPECT_EQ(period.filed->balance_cents - period.filed->paid_cents, 0_cents) << period.end.iso();
    }
    EXPECT_EQ(balance("2100"), 0_cents);
    EXPECT_EQ(balance("2110"), 0_cents);
    EXPECT_EQ(balance("2120"), -280'00_cents) << "the second quarter's tax, which Wave's books left owing";
    EXPECT_EQ(call<OldBooks>("gst_hst_old_books").owed_cents, 280'00_cents);
    EXPECT_EQ(
        refusal("record_gst_hst_payment", {{"input", PaymentInput{"2026-07-20", account("1010"), 280'00_cents, 2}}}),
        "That return was filed in the program the books were kept in before. Pay what its books left owing as "
        "the balance brought in.");
    pay(std::nullopt, 280'00_cents, /*brought_in=*/true);
    EXPECT_EQ(balance("2120"), 0_cents);

    // A sale entered here makes the third quarter the first one to file here.
    invoice_on("2026-07-02");
    EXPECT_EQ(refusal("file_gst_hst_return", {{"input", FileInput{"2026-07-01", "2026-09-30", "2026-09-30", {}, true}},
                                              {"today", "2027-12-31"}}),
              "Only a period that ended before these books began can be recorded as filed in the program they "
              "were kept in.");
}

// A bill entered here in a quarter filed in the old program changes that return: recorded as an adjustment, its tax
// moves into GST/HST Payable, the refund it makes is received here, and the balance brought in stays what the old
// books left. Undone and recorded as filed there again, the quarter is still the old books' figures, and the bill
// still a change.
TEST_F(MovedIn, AChangeInAQuarterFiledInTheOldProgramIsAdjustedAndSettledHere) {
    struct Case {
        std::string program, start, end;
        Cents brought_in;
    };
    for (const auto& [program, start, end, brought_in] :
         {Case{"Wave", "2026-04-01", "2026-06-30", 280'00_cents},
          Case{"QuickBooks", "2026-01-01", "2026-03-31", 2'000'00_cents}}) {
        SCOPED_TRACE(program);
        open_new_company(program);
        call("set_gst_hst_frequency", {{"frequency", "quarterly"}});
        if (program == "Wave") {
            move_from_wave();
            file_return("2026-01-01", "2026-03-31", /*elsewhere=*/true);
        } else {
            move_from_quickbooks("June 30, 2026");
        }
        const auto id = file_return(start, end, /*elsewhere=*/true);
        pay(std::nullopt, brought_in, /*brought_in=*/true);
        post(transfer(start.substr(0, 8) + "10", "2110", "1010", 70'00_cents));

        for (const bool again : {false, true}) {
            SCOPED_TRACE(again ? "recorded as filed there again" : "first recorded");
            const auto quarter = period_ending(end, "2026-08-15");
            EXPECT_EQ(quarter.filed->figures.itc_cents, 0_cents) << "the return filed there had no such credit";
            EXPECT_EQ(quarter.figures.itc_cents - quarter.filed->figures.itc_cents, 70'00_cents);
            const auto old = call<OldBooks>("gst_hst_old_books");
            EXPECT_EQ(old.owed_cents - old.paid_cents, 0_cents) << "nothing more of the balance brought in";

            call("adjust_gst_hst_return", {{"id", quarter.filed->id}, {"today", "2026-08-15"}});
            const auto adjusted = period_ending(end, "2026-08-15").filed;
            EXPECT_EQ(adjusted->balance_cents - adjusted->paid_cents, -70'00_cents) << "due back from the CRA";
            PaymentInput refund{"2026-09-01", account("1010"), -70'00_cents, adjusted->id};
            const auto refund_id = call<RowId>("record_gst_hst_payment", {{"input", refund}});
            EXPECT_EQ(balance("2100"), 0_cents);
            EXPECT_EQ(balance("2110"), 0_cents);
            EXPECT_EQ(balance("2120"), 0_cents);
            if (!again) {
                call("void_gst_hst_payment", {{"id", refund_id}});
                call("void_gst_hst_return", {{"id", id}});
                EXPECT_EQ(period_ending(end, "2026-08-15").status, PeriodStatus::kept_elsewhere);
                file_return(start, end, /*elsewhere=*/true);
            }
        }
    }
}

// Books begun here without an import: the periods before the first entry were filed wherever the books were kept.
TEST_F(MovedIn, PeriodsBeforeTheFirstEntryAreNotOverdue) {
    call("set_gst_hst_frequency", {{"frequency", "quarterly"}});
    invoice_on("2026-01-16");
    EXPECT_EQ(period_ending("2025-12-31", "2026-03-01").status, PeriodStatus::kept_elsewhere);
    EXPECT_EQ(period_ending("2026-03-31", "2026-06-01").status, PeriodStatus::overdue);
    EXPECT_EQ(call<OldBooks>("gst_hst_old_books").program, std::nullopt);
}

} // namespace
} // namespace quorin::test
