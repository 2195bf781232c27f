/*
 * Opens company files with db::open_company_file and checks what it sets up, what it refuses and
 * how it brings older files up to date. The migration tests share one path: old_company_file makes
 * a file at an early stage, SQL adds rows in the tables of that time, and opening the file runs
 * the remaining migrations. The results are then read through today's tables and views. The last
 * tests use a current file to check the database layer itself: nested transactions, overflow,
 * statements within statements and limits on work.
 */
#include "support/checks.h"
#include "support/old_company_file.h"
#include "support/temporary_folder.h"

namespace quorin::test {
namespace {

class CompanyFile : public testing::Test {
protected:
    // The folder is declared first because the path is built from it.
    TemporaryFolder folder;
    Path path = folder / "books.sqlite";
};

TEST_F(CompanyFile, StartsCurrentWithTheStarterChart) {
    auto books = db::open_company_file(path);
    // The file's version is the number of migrations applied, so a new file must match the length
    // of the list.
    EXPECT_EQ(books.one<std::int64_t>("PRAGMA user_version"), std::ssize(db::migrations()));
    EXPECT_EQ(books.one<std::string>("PRAGMA journal_mode"), "wal");
    // In SQLite, 2 means FULL: a commit in WAL mode is synced to disk before it returns.
    EXPECT_EQ(books.one<int>("PRAGMA synchronous"), 2);
    EXPECT_EQ(books.one<int>("SELECT count(gifi_code) FROM accounts"), 58);
    // SQLite leaves foreign keys unenforced unless a connection turns them on, so this also shows
    // that opening a company file does so.
    EXPECT_EQ(error_of([&] { books.execute("DELETE FROM accounts WHERE number = '2100'"); }),
              "FOREIGN KEY constraint failed");
}

TEST_F(CompanyFile, FromANewerVersionIsRefusedUntouched) {
    // One past the last migration is the nearest version that can't be known, and a negative
    // version is refused in the same way. The second round reuses the file of the first.
    for (const auto version : {std::ssize(db::migrations()) + 1, std::ptrdiff_t{-1}}) {
        db::Connection{path, db::Connection::Access::create}.execute_script(
            fmt::format("PRAGMA user_version = {}", version));
        // The bytes are compared, so even a change of journal mode, which SQLite records in the
        // file's header, would show.
        const auto before = platform::read_file(path);
        EXPECT_THAT(error_of([&] { db::open_company_file(path); }), HasSubstr("created by a newer version"));
        EXPECT_EQ(platform::read_file(path), before);
    }
}

TEST_F(CompanyFile, StopsAtTheMigrationBeforeOneThatFails) {
    // A table added beforehand has the name of one that a later migration creates, which makes
    // that migration fail partway.
    old_company_file(path, 19).execute_script("CREATE TABLE recurring_lines (id)");
    EXPECT_EQ(error_of([&] { db::open_company_file(path); }), "table recurring_lines already exists");

    // Opened directly and read-only, since open_company_file would try to migrate it again.
    // Version 20 is the last migration that went through, and recurring_entries is absent because
    // the failed one was undone as a whole.
    db::Connection books{path, db::Connection::Access::read_only};
    EXPECT_EQ(books.one<int>("PRAGMA user_version"), 20);
    EXPECT_FALSE(books.exists("SELECT 1 FROM sqlite_master WHERE name = 'recurring_entries'"));
}

TEST_F(CompanyFile, CarriesOldPaymentsAndChoicesForward) {
    // The allocation has no date of its own here, only a payment, a bill and 700 cents. Account
    // 1000 is renamed to stand for a choice made by the user.
    old_company_file(path, 7).execute_script(R"(
        UPDATE accounts SET name = 'Till Float' WHERE number = '1000';
        INSERT INTO journal_entries (date) VALUES ('2024-03-05');
        INSERT INTO vendors (name) VALUES ('Supplier');
        INSERT INTO bills (vendor_id, bill_date, due_date) VALUES (1, '2024-03-01', '2024-03-31');
        INSERT INTO bill_payments (vendor_id, date, account_id, amount_cents, journal_entry_id)
        VALUES (1, '2024-03-05', 2, 700, 1);
        INSERT INTO bill_payment_allocations VALUES (1, 1, 700))");
    auto books = db::open_company_file(path);
    // The allocation takes the date of its payment, 5 March, not that of the bill, 1 March.
    EXPECT_TRUE(
        books.exists("SELECT 1 FROM effective_ap_allocations WHERE date = '2024-03-05' AND amount_cents = 700"));
    // The renamed account is the only one left without a GIFI code; the others receive theirs.
    EXPECT_THAT(books.all<std::string>("SELECT number FROM accounts WHERE gifi_code IS NULL"), ElementsAre("1000"));
    EXPECT_FALSE(books.exists("SELECT 1 FROM accounts WHERE number = '6270'"));
    // Books already in use must not be sent back through the setup of a new company.
    EXPECT_TRUE(books.one<bool>("SELECT setup_done FROM company_info"));
}

// Each instalment paid before goes toward the fiscal year holding the month before it was paid, and none toward a year
// before the books began.
TEST_F(CompanyFile, GivesEachOldInstalmentTheYearItWentToward) {
    // The year starts in April. The payment of 20 April 2025 counts for March, in a year before
    // the books began, so it moves up to 2025-04-01. Those of 31 July 2025 and 30 April 2026 count
    // for June and March, both in the year from 2025-04-01. The last one is tied to a return, so
    // it is no instalment and gets no year.
    old_company_file(path, 34).execute_script(R"(
        UPDATE company_info SET fiscal_year_start_month = 4;
        INSERT INTO journal_entries (date) VALUES ('2025-04-20'), ('2025-07-31'), ('2026-04-30'), ('2026-05-01');
        INSERT INTO gst_hst_returns (period_start, period_end, filed_date, sales_cents, collected_cents, itc_cents)
        VALUES ('2025-04-01', '2026-03-31', '2026-04-30', 0, 0, 0);
        INSERT INTO gst_hst_payments (date, account_id, amount_cents, return_id, journal_entry_id)
        VALUES ('2025-04-20', 2, 100, NULL, 1), ('2025-07-31', 2, 100, NULL, 2), ('2026-04-30', 2, 100, NULL, 3),
               ('2026-05-01', 2, 100, 1, 4))");
    auto books = db::open_company_file(path);
    EXPECT_THAT(books.all<std::optional<std::string>>("SELECT year_start FROM gst_hst_payments ORDER BY id"),
                ElementsAre("2025-04-01", "2025-04-01", "2025-04-01", std::nullopt));
}

TEST_F(CompanyFile, KeepsTheIdsOfOldCustomerApplications) {
    // The id 42 is one that numbering the rows afresh wouldn't give, so finding it shows that the
    // id was carried over. The date comes from the payment.
    old_company_file(path, 21).execute_script(R"(
        INSERT INTO journal_entries (date) VALUES ('2024-03-05');
        INSERT INTO customers (name) VALUES ('Buyer');
        INSERT INTO invoices (customer_id, invoice_date, due_date) VALUES (1, '2024-03-01', '2024-03-31');
        INSERT INTO customer_payments (customer_id, date, account_id, amount_cents, journal_entry_id)
        VALUES (1, '2024-03-05', 2, 900, 1);
        INSERT INTO ar_allocations VALUES (42, 1, 1, 900))");
    EXPECT_EQ(db::open_company_file(path).one<Date>("SELECT date FROM effective_ar_allocations WHERE id = 42"),
              Date(2024, 3, 5));
}

TEST_F(CompanyFile, FollowsThePaymentLinksOfInvoicesStillOwing) {
    // Paid in part, in full, voided, and not at all. What a link asked for wasn't kept, so it counts as the total.
    old_company_file(path, 31).execute_script(R"(
        INSERT INTO journal_entries (date) VALUES ('2024-03-05');
        INSERT INTO customers (name) VALUES ('Buyer');
        INSERT INTO invoices (customer_id, invoice_date, due_date, status, total_cents, stripe_link_id, voided_at)
        VALUES (1, '2024-03-01', '2024-03-31', 'posted', 900, 'plink_1', NULL),
               (1, '2024-03-01', '2024-03-31', 'posted', 900, 'plink_2', NULL),
               (1, '2024-03-01', '2024-03-31', 'posted', 900, 'plink_3', '2024-03-02 10:00:00'),
               (1, '2024-03-01', '2024-03-31', 'posted', 900, 'plink_4', NULL);
        INSERT INTO customer_payments (customer_id, date, account_id, amount_cents, journal_entry_id)
        VALUES (1, '2024-03-05', 2, 1300, 1);
        INSERT INTO ar_allocations (date, payment_id, invoice_id, amount_cents)
        VALUES ('2024-03-05', 1, 1, 400), ('2024-03-05', 1, 2, 900))");
    // The first invoice has 400 of its 900 paid, yet its link is recorded at 900. The second is
    // fully paid and the third voided, so neither link is followed. The extra parentheses keep the
    // commas between template arguments from splitting the macro's arguments.
    EXPECT_THAT((db::open_company_file(path).all<std::tuple<std::string, RowId, Cents>>(
                    "SELECT link_id, invoice_id, amount_cents FROM stripe_open_links ORDER BY link_id")),
                ElementsAre(std::tuple{"plink_1", 1, 900_cents}, std::tuple{"plink_4", 4, 900_cents}));
}

TEST_F(CompanyFile, GivesOldPayStubsWhatCanBeKnownOfTheirBasis) {
    // Born in May 2008, so CPP was first due in June 2026. EI-exempt only since the second pay.
    old_company_file(path, 32).execute_script(R"(
        INSERT INTO employees (first_name, last_name, birth_date, hire_date, province, pay_frequency, pay_type,
                               pay_rate_cents, vacation_pay_mode, ei_exempt)
        VALUES ('Ann', 'Lee', '2008-05-10', '2025-01-06', 'PE', 'biweekly', 'hourly', 2000, 'each_pay', 1);
        INSERT INTO pay_runs (pay_frequency, period_start, period_end, pay_date, status)
        VALUES ('biweekly', '2025-12-27', '2026-01-09', '2026-01-09', 'posted'),
               ('biweekly', '2026-06-27', '2026-07-10', '2026-07-10', 'posted');
        INSERT INTO pay_stubs (pay_run_id, employee_id, gross_cents, cpp_cents, ei_cents)
        VALUES (1, 1, 104500, 0, 1703), (2, 1, 100000, 5149, 0);
        INSERT INTO pay_stub_lines (pay_stub_id, kind, description, amount_cents, vacationable)
        VALUES (1, 'vacation', 'Vacation pay (4.5%)', 4500, 0))");
    // The first stub has 4500 of vacation pay on 100000 of other pay, which is 4.5% or 450 basis
    // points. EI was withheld, so its whole gross of 104500 is insurable, but nothing is
    // pensionable before June 2026. The second has CPP and no EI, so the reverse holds, and
    // without a vacation line its rate stays unknown.
    EXPECT_THAT(
        (db::open_company_file(path).all<std::tuple<std::string, std::string, Cents, std::optional<int>, Cents, Cents>>(
            "SELECT province, pay_type, pay_rate_cents, vacation_rate_bp, pensionable_cents, insurable_cents "
            "FROM pay_stubs ORDER BY id")),
        ElementsAre(std::tuple{"PE", "hourly", 20'00_cents, 450, 0_cents, 1045'00_cents},
                    std::tuple{"PE", "hourly", 20'00_cents, std::nullopt, 1000'00_cents, 0_cents}));
}

TEST_F(CompanyFile, GivesOldPayStubsTheVacationModeTheyShow) {
    // The employee has since moved to paid time off; the stubs accrued vacation pay and added it to the cheque.
    old_company_file(path, 32).execute_script(R"(
        INSERT INTO employees (first_name, last_name, hire_date, province, pay_frequency, pay_type, pay_rate_cents,
                               vacation_pay_mode)
        VALUES ('Ann', 'Lee', '2025-01-06', 'NS', 'biweekly', 'hourly', 2000, 'time_off');
        INSERT INTO pay_runs (pay_frequency, period_start, period_end, pay_date, status)
        VALUES ('biweekly', '2025-12-27', '2026-01-09', '2026-01-09', 'posted'),
               ('biweekly', '2026-01-10', '2026-01-23', '2026-01-23', 'posted'),
               ('biweekly', '2026-01-24', '2026-02-06', '2026-02-06', 'posted');
        INSERT INTO pay_stubs (pay_run_id, employee_id, gross_cents, vacation_accrued_cents)
        VALUES (1, 1, 100000, 4000), (2, 1, 104000, 0), (3, 1, 100000, 0);
        INSERT INTO pay_stub_lines (pay_stub_id, kind, description, amount_cents, vacationable)
        VALUES (2, 'vacation', 'Vacation pay (4%)', 4000, 0);
        INSERT INTO payroll_openings (employee_id, year, through_date, gross_cents) VALUES (1, 2026, '2026-01-02', 500))");
    auto books = db::open_company_file(path);
    // The first stub accrued 4000, so it is accrue; the second has a vacation line, so it is
    // each_pay. The third shows neither and takes the employee's present mode, time_off.
    EXPECT_THAT(books.all<std::string>("SELECT vacation_pay_mode FROM pay_stubs ORDER BY id"),
                ElementsAre("accrue", "each_pay", "time_off"));
    // Opening amounts give only a gross of 500, and what part of it was pensionable or insurable
    // can't be known. They stay null rather than being taken as zero or as the gross.
    EXPECT_EQ((books.one<std::pair<std::optional<Cents>, std::optional<Cents>>>(
                  "SELECT pensionable_cents, insurable_cents FROM payroll_openings")),
              std::pair(std::optional<Cents>{}, std::optional<Cents>{}));
}

TEST_F(CompanyFile, RollsBackAnInnerTransactionAlone) {
    auto books = db::open_company_file(path);
    db::Transaction outer{books};
    books.execute("INSERT INTO vendors (name) VALUES ('kept')");
    {
        // Never committed, so leaving the block rolls it back. The outer transaction must stay
        // open and keep the row written before it.
        const db::Transaction inner{books};
        books.execute("INSERT INTO vendors (name) VALUES ('dropped')");
    }
    outer.commit();
    EXPECT_THAT(books.all<std::string>("SELECT name FROM vendors"), ElementsAre("kept"));
}

TEST_F(CompanyFile, ReportsOverflowInSqlLikeAnyOther) {
    auto books = db::open_company_file(path);
    // SQLite handles these differently: an integer addition that overflows turns into a
    // floating-point number, while SUM over integers fails with an error. Both must end in the
    // same sentence. The sum needs at least two rows to overflow, which the starter tax codes
    // supply.
    for (const auto* sql : {"SELECT ?1 + 1", "SELECT SUM(?1) FROM tax_codes"}) {
        EXPECT_EQ(error_of([&] { books.one<Cents>(sql, std::numeric_limits<std::int64_t>::max()); }),
                  "Amounts are too large.");
    }
}

TEST_F(CompanyFile, RunsAStatementInsideItsOwnRows) {
    auto books = db::open_company_file(path);
    constexpr auto sql = "SELECT id FROM tax_codes WHERE id >= ?1";
    std::size_t pairs = 0;
    // The inner query has the same text as the outer one, which is still being read. If both
    // shared one prepared statement, binding the inner id would disturb the outer rows. With five
    // tax codes the counts are 5 + 4 + 3 + 2 + 1 = 15.
    for (const auto id : books.rows<RowId>(sql, 1)) {
        pairs += books.all<RowId>(sql, id).size();
    }
    EXPECT_EQ(pairs, 15U);
}

TEST_F(CompanyFile, CutsOffAQueryThatGoesOnTooLong) {
    auto books = db::open_company_file(path);
    constexpr auto endless = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n";
    {
        // The limit lasts as long as this object. An ordinary query fits within it, while the
        // endless one is stopped with SQLite's own error for an interrupted query.
        const db::WorkLimit limit{books, 10'000'000};
        EXPECT_EQ(books.one<int>("SELECT count(*) FROM accounts"), 58);
        EXPECT_EQ(error_of([&] { books.one<std::int64_t>(endless); }), "interrupted");
    }
    // Once the block ends the connection must work again, with neither the limit nor the
    // interruption carried over to a longer query.
    EXPECT_EQ(books.one<int>("SELECT count(*) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < 100000) SELECT i FROM n)"),
              100000);
}

} // namespace
} // namespace quorin::test
