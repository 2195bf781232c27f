/*
 * Drives GST/HST periods, returns, adjustments and payments through the program's commands, and
 * checks the figures, statuses, balances and refusals that come back. Entries are posted straight
 * between accounts: 1010 is the bank, 4000 sales, 2100 the tax collected, 2110 the credits and
 * 2120 what is owed to the CRA. Filing moves a period's tax from 2100 and 2110 into 2120, and
 * payments then clear 2120, so many tests end by expecting these accounts at zero. Undoing goes
 * the other way, payments first and then the return. Debits are positive and credits negative
 * throughout.
 */
#include "companies/details.h"
#include "gst_hst/payments.h"
#include "gst_hst/periods.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

using namespace gst_hst;

// Each test begins with a company that files quarterly. A test that opens another company has to
// set the frequency again, since the constructor set it for the first one.
class GstHst : public BooksTest {
protected:
    GstHst() { file_every("quarterly"); }

    void file_every(std::string_view frequency) { call("set_gst_hst_frequency", {{"frequency", frequency}}); }

    // Gives the periods of the fiscal year that holds the date, with their statuses as of today.
    // With the defaults, the first three quarters of 2025 are past their due dates, so an unfiled
    // first quarter shows as overdue.
    std::vector<GstHstPeriod> year(std::string_view date = "2025-06-15", std::string_view today = "2026-01-01") {
        return call<std::pair<FilingFrequency, std::vector<GstHstPeriod>>>("gst_hst_periods",
                                                                           {{"date", date}, {"today", today}})
            .second;
    }

    /// 1,200.00 collected on 10,000.00 of sales, and 500.00 of credits.
    void trade_in_the_first_quarter() {
        // The first account of a transfer is debited and the second credited. This entry and the
        // last one fall on the first and last days of the quarter, so both ends of the period have
        // to be counted.
        post(transfer("2025-01-01", "1010", "4000", 10'000'00_cents));
        post(transfer("2025-02-10", "1010", "2100", 1'300'00_cents));
        // Tax given back lowers what was collected: 1,300.00 less 100.00 is 1,200.00. Less the
        // credits of 500.00, the return comes to 700.00, the amount the tests below pay.
        post(transfer("2025-02-11", "2100", "1010", 100'00_cents));
        post(transfer("2025-03-31", "2110", "1010", 500'00_cents));
    }

    // Today is set later than the filing dates passed in here, because a return marked filed on a
    // day after today is refused.
    RowId file(const FileInput& input) {
        return call<RowId>("file_gst_hst_return", {{"input", input}, {"today", "2027-06-30"}});
    }
    // Without a return the payment is an instalment, and a negative amount is a refund from the
    // CRA. The date is the same for each call.
    RowId pay(std::optional<RowId> return_id, Cents amount, std::string reference = "") {
        return call<RowId>("record_gst_hst_payment",
                           {{"input", PaymentInput{"2025-04-20", account("1010"), amount, return_id, reference}}});
    }

    // Start, end and the day of filing. Filing on the period's last day is the earliest that is
    // accepted. A test may change this member freely, as each test gets a fixture of its own.
    FileInput first_quarter{"2025-01-01", "2025-03-31", "2025-03-31"};
};

TEST_F(GstHst, DividesTheFiscalYearByTheFilingFrequency) {
    // The fiscal year starts in April, so February 10, 2025 belongs to the year that began on
    // April 1, 2024.
    open_new_company("April Year", 4);
    // Each text holds the start, end and due date of the first period and then of the last. Months
    // and quarters are due at the end of the following month, a year three months after it ends.
    // The one annual period is both first and last.
    const std::tuple<std::string, std::size_t, std::string> cases[] = {
        {"monthly", 12, "2024-04-01 2024-04-30 2024-05-31, 2025-03-01 2025-03-31 2025-04-30"},
        {"quarterly", 4, "2024-04-01 2024-06-30 2024-07-31, 2025-01-01 2025-03-31 2025-04-30"},
        {"annual", 1, "2024-04-01 2025-03-31 2025-06-30, 2024-04-01 2025-03-31 2025-06-30"},
    };
    const auto dates = [](const GstHstPeriod& p) { return fmt::format("{} {} {}", p.start, p.end, p.due_date); };
    for (const auto& [frequency, count, first_and_last] : cases) {
        file_every(frequency);
        const auto periods = year("2025-02-10");
        EXPECT_EQ(periods.size(), count);
        EXPECT_EQ(dates(periods.front()) + ", " + dates(periods.back()), first_and_last);
    }
    // The names of the frequencies are matched by case, so the capital letter is enough for a
    // refusal.
    EXPECT_EQ(refusal("set_gst_hst_frequency", {{"frequency", "Monthly"}}), "Choose monthly, quarterly or annual.");
    // The company's year starts in April, so the fiscal year holding June 9999 would end in March
    // 10000, past the last year a date can have.
    EXPECT_EQ(refusal("gst_hst_periods", {{"date", "9999-06-01"}, {"today", "2025-01-01"}}),
              "Dates must fall between the years 0000 and 9999.");
}

TEST_F(GstHst, FallsDueAndThenOverdue) {
    using enum PeriodStatus;
    // Both boundaries are tested from each side. The quarter is still open on its last day, March
    // 31, and due from the next; it is still due on April 30, its due date, and overdue from May
    // 1.
    for (const auto& [today, status] :
         {std::pair{"2025-03-31", open}, {"2025-04-01", due}, {"2025-04-30", due}, {"2025-05-01", overdue}}) {
        EXPECT_EQ(year("2025-01-01", today).front().status, status) << today;
    }
}

// The CRA takes what falls due on a weekend or a public holiday it observes as on time on the next business day.
TEST_F(GstHst, FallsDueOnABusinessDay) {
    file_every("monthly");
    // A date within the month is paired with that month's due date. The move is always forward,
    // even into another month: February's return goes from Saturday, February 28 to Monday, March
    // 2.
    const std::pair<std::string, std::string> cases[] = {
        {"2026-01-15", "2026-03-02"}, // February 28 is a Saturday
        {"2026-03-15", "2026-04-30"}, {"2026-05-15", "2026-06-30"},
        {"2026-04-15", "2026-06-01"}, // May 31 is a Sunday
        {"2026-08-15", "2026-10-01"}, // September 30 is the National Day for Truth and Reconciliation
        {"2026-10-15", "2026-11-30"}, {"2026-11-15", "2026-12-31"},
        {"2026-12-15", "2027-02-01"}, // January 31 is a Sunday
    };
    for (const auto& [within, due] : cases) {
        const auto periods = year(within, "2026-01-01");
        // Periods come in order of date, so the first one that ends on or after the date is the
        // one that holds it. ISO dates compare correctly as text.
        const auto period = std::ranges::find_if(periods, [&](const auto& p) { return p.end.iso() >= within; });
        EXPECT_EQ(period->due_date.iso(), due) << within;
    }
}

// An individual with business income and a calendar year files the annual return by June 15 and pays by April 30.
TEST_F(GstHst, ASoleProprietorFilesByJuneAndPaysByApril) {
    file_every("annual");
    companies::CompanyDetails details{.name = "Sam's Bakery", .fiscal_year_start_month = 1};
    details.business_structure = "sole_proprietorship";
    call("update_company_details", {{"details", details}});
    using enum PeriodStatus;
    // Between the two deadlines the status is payment_due: the money is late from May 1, but the
    // return itself isn't until June 16.
    const std::tuple<std::string, PeriodStatus> cases[] = {
        {"2027-04-30", due}, {"2027-05-01", payment_due}, {"2027-06-15", payment_due}, {"2027-06-16", overdue}};
    for (const auto& [today, status] : cases) {
        const auto period = year("2026-06-01", today).front();
        EXPECT_EQ(fmt::format("{} {}", period.payment_due_date, period.due_date), "2027-04-30 2027-06-15");
        EXPECT_EQ(period.status, status) << today;
    }
    // June 15, 2025 was a Sunday.
    EXPECT_EQ(year("2024-06-01", "2025-01-01").front().due_date, Date(2025, 6, 16));

    details.business_structure = "corporation";
    call("update_company_details", {{"details", details}});
    // A corporation has one date for both, three months after the year ends. The change of
    // structure takes effect on a period that already exists, since the dates follow the company's
    // present details.
    const auto period = year("2026-06-01", "2027-04-15").front();
    EXPECT_EQ(fmt::format("{} {}", period.payment_due_date, period.due_date), "2027-03-31 2027-03-31");
    details.business_structure = "sole_proprietorship";
    // The year now runs from April 2026 to March 2027. Without a calendar year the June 15 rule
    // doesn't apply, and the return is due three months after the end, on June 30.
    details.fiscal_year_start_month = 4;
    call("update_company_details", {{"details", details}});
    EXPECT_EQ(year("2026-06-01", "2027-04-15").front().due_date, Date(2027, 6, 30)) << "not the calendar year";
}

TEST_F(GstHst, FilingMovesTheTaxIntoPayableAndLeavesTheFiguresAlone) {
    trade_in_the_first_quarter();
    // One day after the quarter ends, so these 7 cents must stay out of its return. They turn up
    // in the second quarter at the end of the test.
    post(transfer("2025-04-01", "1010", "2100", 7_cents));
    // Instalments lower what the return asks for but not its net tax: 700.00 less 300.00 leaves a
    // balance of 400.00, which the first payment settles.
    first_quarter.instalments_cents = 300'00_cents;
    const auto id = file(first_quarter);
    pay(id, 400'00_cents);
    // Voided at once, this payment must not count: the amount paid stays at 400.00 and not 500.00.
    call("void_gst_hst_payment", {{"id", pay(id, 100'00_cents)}});
    // Dated in the quarter but posted after filing. It raises the period's present credits to
    // 501.00 and lowers its net tax to 699.00, while the filed figures keep 500.00 and 700.00.
    post(transfer("2025-03-01", "2110", "1010", 1'00_cents));

    // The return's entry is dated on the last day of the period. It empties 2100 and 2110 as they
    // stood at filing, and credits the net 700.00 to 2120. The instalments have no line in it,
    // since they are recorded as payments.
    EXPECT_EQ(
        effect_of(sql().one<RowId>(
            "SELECT id FROM journal_entries WHERE source = 'gst_hst_return' AND source_id = ?1 AND date = '2025-03-31'",
            id)),
        (Balances{{"2100", 1'200'00_cents}, {"2110", -500'00_cents}, {"2120", -700'00_cents}}));
    // The two sets of figures differ by the late 1.00, yet the adjustment is still zero: a change
    // shows there only once it has been recorded as an adjustment.
    EXPECT_EQ(json::to_value(year()[0]), R"({
        "start": "2025-01-01", "end": "2025-03-31", "dueDate": "2025-04-30", "paymentDueDate": "2025-04-30",
        "status": "filed",
        "figures": {"salesCents": 1000000, "collectedCents": 120000, "itcCents": 50100, "netCents": 69900},
        "filed": {"id": 1, "filedDate": "2025-03-31",
                  "figures": {"salesCents": 1000000, "collectedCents": 120000, "itcCents": 50000, "netCents": 70000},
                  "instalmentsCents": 30000, "balanceCents": 40000, "paidCents": 40000, "elsewhere": false,
                  "adjustedDate": null,
                  "adjustment": {"salesCents": 0, "collectedCents": 0, "itcCents": 0, "netCents": 0}}})"_json);
    EXPECT_EQ(year()[1].figures.net_cents, 7_cents);
}

// A business that filed its first quarter, and then files the rest of the year in one return: each return keeps its
// own period and figures, and the rest of the year follows the frequency.
TEST_F(GstHst, AChangeOfFrequencyLeavesTheRestOfTheYearToFile) {
    post(transfer("2026-02-01", "1010", "2100", 350'00_cents));
    post(transfer("2026-07-01", "1010", "2100", 1'260'00_cents));
    file({"2026-01-01", "2026-03-31", "2026-04-15"});
    const auto listed = [&](std::string_view today) {
        std::vector<std::string> rows;
        for (const auto& period : year("2026-06-01", today)) {
            // A filed period shows the tax its return stated, and an unfiled one the tax in the
            // books now.
            const auto net = period.filed ? period.filed->figures.net_cents : period.figures.net_cents;
            rows.push_back(
                fmt::format("{} {} {} {} {}", period.start, period.end, period.due_date, net, to_text(period.status)));
        }
        return rows;
    };

    // The filed quarter keeps its own period and due date. What remains of the year becomes a
    // single period of nine months, due when an annual return would be, on March 31.
    file_every("annual");
    EXPECT_THAT(listed("2027-01-05"), ElementsAre("2026-01-01 2026-03-31 2026-04-30 $350.00 filed",
                                                  "2026-04-01 2026-12-31 2027-03-31 $1260.00 due"));
    file({"2026-04-01", "2026-12-31", "2027-01-05"});
    EXPECT_THAT(listed("2027-01-05"),
                ElementsAre(testing::EndsWith("$350.00 filed"), testing::EndsWith("$1260.00 filed")));

    file_every("monthly");
    const auto months = listed("2027-01-05");
    EXPECT_EQ(months.size(), 2) << "every day of the year is filed";
    // This is the second return filed in this company, the one for April to December. Voiding it
    // frees those nine months, which now follow the monthly frequency: ten rows with the filed
    // quarter.
    call("void_gst_hst_return", {{"id", 2}});
    EXPECT_THAT(listed("2027-01-05"),
                ElementsAre(testing::EndsWith("$350.00 filed"), "2026-04-01 2026-04-30 2026-06-01 $0.00 overdue",
                            StartsWith("2026-05-01"), StartsWith("2026-06-01"),
                            "2026-07-01 2026-07-31 2026-08-31 $1260.00 overdue", StartsWith("2026-08-01"),
                            StartsWith("2026-09-01"), StartsWith("2026-10-01"), StartsWith("2026-11-01"),
                            "2026-12-01 2026-12-31 2027-02-01 $0.00 due"));

    // A return that doesn't keep to the periods cuts the one it falls in.
    file({"2026-05-10", "2026-06-20", "2026-07-01"});
    // The return starts within May and ends within June, so both months are cut. Rows 0 and 1 are
    // the filed quarter and April; the next four are the rest of May, the return, the rest of
    // June, and July whole again.
    const auto cut = listed("2027-01-05");
    EXPECT_THAT(std::vector(cut.begin() + 2, cut.begin() + 6),
                ElementsAre(StartsWith("2026-05-01 2026-05-09"), StartsWith("2026-05-10 2026-06-20"),
                            StartsWith("2026-06-21 2026-06-30"), StartsWith("2026-07-01 2026-07-31")));
}

// The CRA changes a frequency from the start of a fiscal year: the years before keep the periods, due dates, statuses
// and instalments of the frequency they had, and are filed as such after the change, both ways.
TEST_F(GstHst, AFrequencyHoldsFromTheFiscalYearItIsChangedFor) {
    // Unlike the list in the test before, this one leaves out the tax and shows the periods, due
    // dates and statuses.
    const auto listed = [&](std::string date, std::string today) {
        std::vector<std::string> rows;
        for (const auto& period : year(date, today)) {
            rows.push_back(
                fmt::format("{} {} {} {}", period.start, period.end, period.due_date, to_text(period.status)));
        }
        return rows;
    };
    const auto frequency_in = [&](std::string date) {
        return call<std::pair<FilingFrequency, std::vector<GstHstPeriod>>>("gst_hst_periods",
                                                                           {{"date", date}, {"today", "2026-11-15"}})
            .first;
    };
    // Pays what the return still asks for, its balance less what has been paid. The date must fall
    // in the fiscal year that holds the return, because the result of the search is used without a
    // check.
    const auto pay_what_is_asked = [&](RowId id, std::string date, std::string today) {
        const auto periods = year(date, today);
        const auto period = std::ranges::find_if(periods, [&](const auto& p) { return p.filed && p.filed->id == id; });
        call("record_gst_hst_payment",
             {{"input",
               PaymentInput{today, account("1010"), period->filed->balance_cents - period->filed->paid_cents, id}}});
    };
    // Files on the given day, with today set to the same day, so that the filing date is never
    // later than today.
    const auto file_on = [&](std::string start, std::string end, std::string today, Cents instalments = {}) {
        return call<RowId>("file_gst_hst_return",
                           {{"input", FileInput{start, end, today, instalments}}, {"today", today}});
    };

    // Annual to quarterly, for a year that starts in October: the year before is still one return, due December 31.
    open_new_company("October Year", 10);
    file_every("annual");
    post(transfer("2025-11-10", "1010", "2100", 8'000'00_cents));
    // The year isn't chosen here. A payment in January 2026 goes toward the fiscal year that began
    // in October 2025, as the refusal below names it.
    PaymentInput instalment{"2026-01-30", account("1010"), 1'000'00_cents};
    call("record_gst_hst_payment", {{"input", instalment}});
    // February 2026 lies in the year the instalment was paid toward. Quarterly returns wouldn't
    // count that instalment, so the change is refused while it stands.
    EXPECT_EQ(refusal("set_gst_hst_frequency", {{"frequency", "quarterly"}, {"from", "2026-02-01"}}),
              "Instalments are recorded toward the fiscal year 2025-10-01 to 2026-09-30, and only an annual return "
              "counts them. Void them first, or change how often you file from a later fiscal year.");
    // A date within a fiscal year stands for the whole of it, so this change holds from October 1,
    // 2026. The year before stays a single annual period, due three months after September 30.
    call("set_gst_hst_frequency", {{"frequency", "quarterly"}, {"from", "2026-11-15"}});
    EXPECT_THAT(listed("2026-01-01", "2026-11-15"), ElementsAre("2025-10-01 2026-09-30 2026-12-31 due"));
    EXPECT_THAT(listed("2026-11-15", "2026-11-15"),
                ElementsAre("2026-10-01 2026-12-31 2027-02-01 open", StartsWith("2027-01-01 2027-03-31"),
                            StartsWith("2027-04-01"), StartsWith("2027-07-01")));
    EXPECT_EQ(frequency_in("2026-01-01"), FilingFrequency::annual);
    EXPECT_EQ(frequency_in("2027-01-01"), FilingFrequency::quarterly);
    // Filed, undone and filed again, it is still the year's one return, and counts its instalment.
    call("void_gst_hst_return", {{"id", file_on("2025-10-01", "2026-09-30", "2026-11-15", 1'000'00_cents)}});
    EXPECT_THAT(listed("2026-01-01", "2026-11-15"), ElementsAre("2025-10-01 2026-09-30 2026-12-31 due"));
    // The new return counts the instalment again, so it asks for 8,000.00 less 1,000.00. That
    // 7,000.00 and the instalment together clear the 8,000.00 that filing put into 2120.
    pay_what_is_asked(file_on("2025-10-01", "2026-09-30", "2026-11-16", 1'000'00_cents), "2026-01-01", "2026-11-16");
    EXPECT_EQ(balance("2100"), 0_cents);
    EXPECT_EQ(balance("2110"), 0_cents);
    EXPECT_EQ(balance("2120"), 0_cents);

    // Quarterly to annual: the last quarter of the year before is due a month after it, as a quarter.
    open_new_company("Quarterly Then Annual");
    file_every("quarterly");
    // One collection of 100.00 in each quarter, so that each of the four returns has tax to move
    // and to pay.
    for (const auto* date : {"2026-02-10", "2026-05-10", "2026-08-10", "2026-11-10"}) {
        post(transfer(date, "1010", "2100", 100'00_cents));
    }
    for (const auto& [start, end] :
         {std::pair{"2026-01-01", "2026-03-31"}, {"2026-04-01", "2026-06-30"}, {"2026-07-01", "2026-09-30"}}) {
        pay_what_is_asked(file_on(start, end, "2026-10-15"), "2026-06-01", "2026-10-15");
    }
    call("set_gst_hst_frequency", {{"frequency", "annual"}, {"from", "2027-01-15"}});
    // The quarter ended before the change to annual took hold, so it is due on February 1, as
    // January 31 is a Sunday. Judged by the new frequency it would be due on March 31 and not yet
    // overdue.
    EXPECT_EQ(listed("2026-06-01", "2027-02-10").back(), "2026-10-01 2026-12-31 2027-02-01 overdue");
    EXPECT_THAT(listed("2027-06-01", "2027-02-10"), ElementsAre("2027-01-01 2027-12-31 2028-03-31 open"));
    pay_what_is_asked(file_on("2026-10-01", "2026-12-31", "2027-02-10"), "2026-06-01", "2027-02-10");
    EXPECT_EQ(balance("2100"), 0_cents);
    EXPECT_EQ(balance("2120"), 0_cents);

    // Changed again for a year, the years after it follow.
    call("set_gst_hst_frequency", {{"frequency", "monthly"}, {"from", "2026-03-01"}});
    EXPECT_EQ(frequency_in("2028-01-01"), FilingFrequency::monthly);
    EXPECT_EQ(frequency_in("2025-01-01"), FilingFrequency::quarterly);
}

TEST_F(GstHst, AReturnIsUndoneOnceItsPaymentsAre) {
    trade_in_the_first_quarter();
    // Taken after the trading and before the filing, so the comparison below shows that voiding
    // the payment and the return leaves no trace in the balances.
    const auto before = balances();
    const auto id = file(first_quarter);
    const auto payment = pay(id, 700'00_cents);
    // The order matters: a return with a standing payment can't be voided, so the payment goes
    // first.
    EXPECT_EQ(refusal("void_gst_hst_return", {{"id", id}}),
              "A payment or refund is recorded for this return. Void it first.");

    call("void_gst_hst_payment", {{"id", payment}});
    call("void_gst_hst_return", {{"id", id}});
    EXPECT_EQ(balances(), before);
    // The period is unfiled again, and its status follows the dates: it was due on April 30, 2025,
    // and today is taken as January 1, 2026.
    EXPECT_EQ(year()[0].status, PeriodStatus::overdue);
    EXPECT_EQ(refusal("void_gst_hst_payment", {{"id", payment}}), "This payment has already been voided.");
    EXPECT_EQ(refusal("void_gst_hst_return", {{"id", id}}), "This return has already been voided.");
    EXPECT_EQ(refusal("void_gst_hst_return", {{"id", 99}}), "Return not found.");
    // Filing again makes a new return with its own id; the voided one isn't brought back.
    EXPECT_NE(file(first_quarter), id);
}

// Entries dated in a filed period after it was filed: recorded as an adjustment of its return, or by filing it again,
// they reach GST/HST Payable and what is paid, and no tax account keeps a balance that no return shows.
TEST_F(GstHst, AChangeAfterFilingEndsWithTheTaxAccountsClear) {
    for (const bool is_adjusted : {true, false}) {
        SCOPED_TRACE(is_adjusted ? "adjusted" : "filed again");
        open_new_company(is_adjusted ? "Adjusted" : "Filed Again");
        file_every("quarterly");
        trade_in_the_first_quarter();
        auto id = file(first_quarter);
        const auto payment = pay(id, 700'00_cents);
        // An adjustment needs a difference between the filed figures and the books, and there is
        // none before the two entries below.
        EXPECT_EQ(refusal("adjust_gst_hst_return", {{"id", id}, {"today", "2025-05-01"}}),
                  "Nothing in this period has changed since its return was filed.");
        // These add 14.00 collected and 5.00 of credits, so the net tax rises by 9.00, from 700.00
        // to 709.00.
        post(transfer("2025-03-15", "1010", "2100", 14'00_cents));
        post(transfer("2025-03-16", "2110", "1010", 5'00_cents));

        if (is_adjusted) {
            call("adjust_gst_hst_return", {{"id", id}, {"today", "2025-05-01"}});
        } else {
            // To file again, the payment and the return are undone first, and the new return gets
            // a new id. An adjustment keeps both the return and its payment.
            call("void_gst_hst_payment", {{"id", payment}});
            call("void_gst_hst_return", {{"id", id}});
            id = file(first_quarter);
        }
        const auto quarter = year()[0];
        EXPECT_EQ(json::to_value(quarter.filed->figures), json::to_value(quarter.figures)) << "nothing left to report";
        const auto owed = quarter.filed->balance_cents - quarter.filed->paid_cents;
        // The adjusted return still counts the 700.00 paid, so it asks for the 9.00 that was
        // added. The new return has no payment yet and asks for the whole 709.00.
        EXPECT_EQ(owed, is_adjusted ? 9'00_cents : 709'00_cents);
        const auto rest = pay(id, owed);
        EXPECT_EQ(balance("2100"), 0_cents);
        EXPECT_EQ(balance("2110"), 0_cents);
        EXPECT_EQ(balance("2120"), 0_cents);
        if (is_adjusted) {
            // Undone, an adjusted return takes its adjustment with it.
            call("void_gst_hst_payment", {{"id", payment}});
            call("void_gst_hst_payment", {{"id", rest}});
            call("void_gst_hst_return", {{"id", id}});
            // What remains is what was posted directly: 1,200.00 and 14.00 collected, 500.00 and
            // 5.00 of credits, and the bank at 10,000.00 + 1,300.00 - 100.00 - 500.00 + 14.00 -
            // 5.00 = 10,709.00. 2120 isn't listed, as neither the return nor its adjustment left
            // anything there.
            EXPECT_EQ(balances(), (Balances{{"1010", 10'709'00_cents},
                                            {"2100", -1'214'00_cents},
                                            {"2110", 505'00_cents},
                                            {"4000", -10'000'00_cents}}));
        }
    }
}

// An exempt or zero-rated sale dated in a filed period changes line 101 alone: the return sent is still to be
// corrected, and recording the adjustment keeps the new figures without posting anything.
TEST_F(GstHst, AChangeOfSalesAloneIsAnAdjustmentThatPostsNothing) {
    trade_in_the_first_quarter();
    const auto id = file(first_quarter);
    pay(id, 700'00_cents);
    post(transfer("2025-03-20", "1010", "4000", 50'000'00_cents));
    // Counted after the sale is posted, so an entry made by the adjustment would be the one thing
    // to change the number.
    const auto entries = sql().one<std::int64_t>("SELECT count(*) FROM journal_entries");

    call("adjust_gst_hst_return", {{"id", id}, {"today", "2025-05-01"}});
    const auto quarter = year()[0];
    EXPECT_EQ(json::to_value(quarter.filed->figures), json::to_value(quarter.figures));
    // The filed figures take in the change, 10,000.00 + 50,000.00, and the adjustment keeps the
    // 50,000.00 apart, so the user can still see what was added after filing.
    EXPECT_EQ(quarter.filed->figures.sales_cents, 60'000'00_cents);
    EXPECT_EQ(quarter.filed->adjustment.sales_cents, 50'000'00_cents);
    EXPECT_EQ(quarter.filed->adjusted_date, Date(2025, 5, 1));
    EXPECT_EQ(quarter.filed->balance_cents - quarter.filed->paid_cents, 0_cents) << "no more tax is owed";
    EXPECT_EQ(sql().one<std::int64_t>("SELECT count(*) FROM journal_entries"), entries);
    EXPECT_EQ(balance("2100"), 0_cents);
    EXPECT_EQ(balance("2110"), 0_cents);
    EXPECT_EQ(balance("2120"), 0_cents);
    // Recording the adjustment brought the filed figures level with the books, so a second one has
    // nothing to record.
    EXPECT_EQ(refusal("adjust_gst_hst_return", {{"id", id}, {"today", "2025-05-02"}}),
              "Nothing in this period has changed since its return was filed.");
}

TEST_F(GstHst, ANilReturnPostsNothingSoTheLockDateAllowsIt) {
    call("set_locked_through", {{"date", "2025-12-31"}});
    // With no tax in the quarter, neither filing nor voiding has an entry to post, so there is
    // nothing dated in the locked days for the lock to refuse.
    call("void_gst_hst_return", {{"id", file(first_quarter)}});
    EXPECT_FALSE(sql().exists("SELECT 1 FROM journal_entries"));
}

TEST_F(GstHst, RefusesAFilingThatCannotStand) {
    // The filed quarter is there for the overlap case below, which reaches back into it by a
    // single day, March 31.
    file(first_quarter);
    post(transfer("2025-05-01", "2110", "1010", 5_cents));
    // Each input breaks one rule. June 31 isn't a date, June 29 comes a day before the period
    // ends, and July 16 is a day after today. The largest integer is refused by the bound on
    // amounts, before any sum could overflow.
    const std::pair<FileInput, std::string> cases[] = {
        {{"2025-04-01", "2025-06-31", "2025-07-01"}, "Enter valid dates (YYYY-MM-DD)."},
        {{"2025-07-01", "2025-06-30", "2025-07-01"}, "The period must start on or before the day it ends."},
        {{"2025-04-01", "2025-06-30", "2025-06-29"}, "A return can only be filed after its period ends."},
        {{"2025-04-01", "2025-06-30", "2025-07-01", -1_cents}, "Instalments can't be negative."},
        {{"2025-04-01", "2025-06-30", "2025-07-01", Cents{std::numeric_limits<std::int64_t>::max()}},
         beyond_bound("instalments")},
        {{"2025-03-31", "2025-06-30", "2025-07-01"},
         "A return for 2025-01-01 to 2025-03-31 is already filed, and it overlaps this period."},
        {{"2025-04-01", "2025-06-30", "2025-07-16"},
         "A return can't be marked filed on a day after today (2025-07-15)."},
    };
    for (const auto& [input, sentence] : cases) {
        EXPECT_EQ(refusal("file_gst_hst_return", {{"input", input}, {"today", "2025-07-15"}}), sentence);
    }
    // Today is checked as well as the input, since the filing date is compared with it.
    EXPECT_EQ(refusal("file_gst_hst_return",
                      {{"input", FileInput{"2025-04-01", "2025-06-30", "2025-07-01"}}, {"today", "2025-07-32"}}),
              "Enter a valid date (YYYY-MM-DD).");
    // The same quarter, filed on today's date, is accepted. Had a refused attempt above been kept,
    // this one would overlap it.
    call("file_gst_hst_return",
         {{"input", FileInput{"2025-04-01", "2025-06-30", "2025-07-15"}}, {"today", "2025-07-15"}});
}

TEST_F(GstHst, NamesEachKindOfPaymentInTheJournal) {
    file_every("annual"); // who pays instalments
    // The quarter has no tax, so its return posts no entry and the journal holds just the two
    // payments.
    const auto id = file(first_quarter);
    // The spaces around the reference are trimmed before it goes into the memo in brackets.
    pay(std::nullopt, 90'00_cents, " A1 ");
    pay(id, -250'00_cents);
    EXPECT_THAT(sql().all<std::string>("SELECT memo FROM journal_entries"),
                ElementsAre("GST/HST instalment (A1)", "GST/HST refund"));
    // The instalment takes 90.00 from the bank and the refund brings in 250.00, which leaves
    // 160.00 there and the same amount as a credit in 2120.
    EXPECT_EQ(balances(), (Balances{{"1010", 160'00_cents}, {"2120", -160'00_cents}}));
    // Both ends of the range are counted, as from and to are the same day. The refund, the later
    // of the two, is listed first, and has no yearStart because it belongs to a return.
    EXPECT_EQ(call("gst_hst_payments", {{"from", "2025-04-20"}, {"to", "2025-04-20"}})[0], R"({
        "id": 2, "date": "2025-04-20", "accountName": "Chequing Account", "amountCents": -25000, "returnId": 1,
        "periodEnd": "2025-03-31", "reference": "", "voided": false, "broughtIn": false, "yearStart": null})"_json);
}

// An instalment is paid in the month after each quarter of the year it goes toward, the last one after the year ends;
// but none goes toward a year before the books begin, and the user may say which year it is.
TEST_F(GstHst, EachInstalmentGoesTowardOneYearOfTheBooks) {
    file_every("annual");
    // Records an instalment and reads back the year it was stored with. Without a chosen year, the
    // program picks one from the date.
    const auto year_of = [&](std::string date, std::optional<std::string> chosen = {}) {
        PaymentInput input{date, account("1010"), 750'00_cents};
        input.year_start = chosen;
        const auto id = call<RowId>("record_gst_hst_payment", {{"input", input}});
        return sql().one<std::string>("SELECT year_start FROM gst_hst_payments WHERE id = ?1", id);
    };
    EXPECT_EQ(year_of("2026-01-16"), "2026-01-01") << "the bakery's first, which begins its books";
    open_new_company("Since 2025");
    file_every("annual");
    post(transfer("2025-01-05", "1010", "4000", 100'00_cents));
    // January belongs to the year before, as in the third case. The first case is the exception:
    // January 20, 2025 would go toward 2024, but these books begin in 2025. From February on, the
    // payment goes toward its own year.
    const std::pair<std::string, std::string> by_date[] = {{"2025-01-20", "2025-01-01"},
                                                           {"2025-04-30", "2025-01-01"},
                                                           {"2026-01-16", "2025-01-01"},
                                                           {"2026-02-02", "2026-01-01"}};
    for (const auto& [date, year] : by_date) {
        EXPECT_EQ(year_of(date), year) << date;
        // The year offered before recording has to agree with the one that is stored, or the user
        // would be shown one year and get another.
        EXPECT_EQ(call<std::string>("gst_hst_instalment_year", {{"date", date}}), year) << date;
    }
    // A chosen year wins over the date: by the date alone, December 31, 2025 would go toward 2025.
    EXPECT_EQ(year_of("2025-12-31", "2026-01-01"), "2026-01-01");
    const auto refused = [&](std::string chosen) {
        PaymentInput input{"2025-04-30", account("1010"), 750'00_cents};
        input.year_start = chosen;
        return refusal("record_gst_hst_payment", {{"input", input}});
    };
    // February 1 isn't the first day of a fiscal year. January 1, 2024 is one, so it passes that
    // check and is refused for being earlier than the books.
    EXPECT_EQ(refused("2025-02-01"), "Choose the fiscal year the instalment goes toward.");
    EXPECT_EQ(refused("2024-01-01"),
              "That fiscal year is before these books begin. Choose the year the instalment goes toward.");
}

// An instalment toward a year whose return is filed would count on no return: the user pays it on the return, which
// then asks for that much less. Nor does one go toward a year filed monthly or quarterly.
TEST_F(GstHst, AnInstalmentGoesOnlyTowardAYearWhoseReturnWillCountIt) {
    file_every("annual");
    post(transfer("2026-03-01", "1010", "2100", 15'000'00_cents));
    const auto instalment = [&](std::string date, std::optional<std::string> year = {}) {
        PaymentInput input{date, account("1010"), 3'000'00_cents};
        input.year_start = year;
        return input;
    };
    // One payment in the month after each of the first three quarters, so the three go toward 2026
    // and come to the 9,000.00 that the return then counts.
    for (const auto* date : {"2026-04-30", "2026-07-31", "2026-10-30"}) {
        call("record_gst_hst_payment", {{"input", instalment(date)}});
    }
    const auto id = call<RowId>(
        "file_gst_hst_return",
        {{"input", FileInput{"2026-01-01", "2026-12-31", "2027-01-10", 9'000'00_cents}}, {"today", "2027-01-10"}});

    const auto filed = "The return for the fiscal year 2026-01-01 to 2026-12-31 is filed, so an instalment toward it "
                       "would count on no return. Open that return on GST/HST Returns and record this under \"Record "
                       "the payment to the CRA\".";
    EXPECT_EQ(refusal("record_gst_hst_payment", {{"input", instalment("2027-01-25")}}), filed);
    // Choosing the year outright gives the same refusal as letting the date pick it.
    EXPECT_EQ(refusal("record_gst_hst_payment", {{"input", instalment("2027-01-25", "2026-01-01")}}), filed);
    const auto offered = call<InstalmentYears>("gst_hst_instalment_years", {{"date", "2027-01-25"}});
    // The suggestion still follows the date, so it names 2026 though that year can't be taken. It
    // is missing from the years offered, and not_offered carries the reason.
    EXPECT_EQ(offered.suggested, Date(2026, 1, 1));
    EXPECT_THAT(offered.offered, ElementsAre(Date(2027, 1, 1))) << "2025 is before the books, 2026 is filed";
    EXPECT_EQ(offered.not_offered, filed);

    // As the refusal says: a payment of the return, which then asks for the rest.
    call("record_gst_hst_payment", {{"input", PaymentInput{"2027-01-25", account("1010"), 3'000'00_cents, id}}});
    const auto year = call<std::pair<FilingFrequency, std::vector<GstHstPeriod>>>(
                          "gst_hst_periods", {{"date", "2026-06-01"}, {"today", "2027-01-26"}})
                          .second.at(0);
    // The return asked for 15,000.00 less 9,000.00 of instalments, which is 6,000.00. The payment
    // recorded on it leaves 3,000.00.
    EXPECT_EQ(year.filed->balance_cents - year.filed->paid_cents, 3'000'00_cents);
    call("record_gst_hst_payment", {{"input", PaymentInput{"2027-02-01", account("1010"), 3'000'00_cents, id}}});
    EXPECT_EQ(balance("2100"), 0_cents);
    EXPECT_EQ(balance("2120"), 0_cents);

    // No instalment was recorded toward 2027, since the attempts above were refused, so nothing
    // stands in the way of this change. It holds for the whole year, from January 1.
    call("set_gst_hst_frequency", {{"frequency", "quarterly"}, {"from", "2027-03-01"}});
    EXPECT_EQ(refusal("record_gst_hst_payment", {{"input", instalment("2027-04-30")}}),
              "The CRA has you file quarterly for the fiscal year 2027-01-01 to 2027-12-31, so no instalment goes "
              "toward it: the tax is paid with each return.");
}

TEST_F(GstHst, RefusesAPaymentThatCannotStand) {
    const auto bank = account("1010");
    call("set_account_active", {{"accountId", account("1000")}, {"active", false}});
    // Where an input breaks two rules, the sentence shows which is checked first: the date before
    // the amount, and the amount before the account. The smallest integer has no positive
    // counterpart, so it must be refused before its sign is turned.
    const std::pair<PaymentInput, std::string> cases[] = {
        {{"2025-04-20", account("1000"), 1_cents},
         "1000 Cash on Hand is inactive. Make it active again in the Chart of Accounts to post to it."},
        {{"2025-02-30", bank, 0_cents}, "Enter the date of the payment."},
        {{"2025-04-20", 0, 0_cents}, "Enter the amount."},
        {{"2025-04-20", account("2400"), 1_cents}, "Choose the bank account the money came from or went into."},
        {{"2025-04-20", bank, 1_cents, 7}, "That return isn't filed."},
        {{"2025-04-20", bank, Cents{std::numeric_limits<std::int64_t>::min()}}, beyond_bound("amount")},
    };
    for (const auto& [input, sentence] : cases) {
        EXPECT_EQ(refusal("record_gst_hst_payment", {{"input", input}}), sentence);
    }
    call("set_modules", {{"modules", json::Array{}}});
    // The first case would otherwise be refused for its inactive account, so this shows that the
    // module is checked before the payment itself.
    EXPECT_THAT(refusal("record_gst_hst_payment", {{"input", cases[0].first}}), StartsWith("GST/HST is turned off"));
}

} // namespace
} // namespace quorin::test
