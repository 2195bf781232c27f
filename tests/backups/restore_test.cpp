#include "backups/arriving_books.h"
#include "backups/backups.h"
#include "backups/restore.h"
#include "companies/details.h"
#include "demo/demo.h"
#include "ledger/accounts.h"
#include "ledger/journal.h"
#include "support/books_test.h"
#include "support/forged_books.h"
#include "support/full_disk.h"
#include "support/old_company_file.h"
#include "support/unprivileged_drive.h"

#include <fstream>

namespace quorin::test {
namespace {

using Access = db::Connection::Access;

class Restore : public BooksTest {
protected:
    Restore() {
        pay_rent();
        made = call<backups::BackupRecord>("back_up_company");
        backup = Path{made.folder} / made.file_name;
        pay_rent();
    }

    /// Without `sql()`, whose connection would hold on to the file being replaced.
    void pay_rent() {
        state.with_books([](db::Connection& books) {
            const auto id = [&](const char* number) { return ledger::account_id_by_number(books, number); };
            ledger::post_journal_entry(books,
                                       {"2026-03-01", "", {{id("6100"), "", 5_cents}, {id("1010"), "", {}, 5_cents}}});
        });
    }

    /// Restores, opens, and returns the trial balance's total.
    json::Value restore(const Path& path) {
        call("open_company",
             {{"file", call("restore_backup", as_inspected(*this, "restore_backup", path.native()))["file"]}});
        return total();
    }

    json::Value total() { return call("trial_balance", {{"asOf", "2026-12-31"}})["totalDebitCents"]; }

    Path file_of(const std::string& name, std::string_view contents) {
        platform::replace_file(home / name, contents);
        return home / name;
    }

    Path altered_backup(const std::string& name, const std::string& script) {
        auto path = file_of(name, platform::read_file(backup));
        db::Connection{path, Access::read_write}.execute_script(script);
        return path;
    }

    backups::BackupRecord made;
    Path backup;
    const Path live = companies_folder() / "acme-ltd.sqlite";
    const Path replaced = companies_folder() / "replaced";
};

TEST_F(Restore, ReplacesTheOpenCompanyAndKeepsWhatItHeld) {
    const auto inspected = call("inspect_backup", {{"path", backup.native()}});
    EXPECT_EQ(inspected, json::parse(fmt::format(
                             R"({{"name": "Acme Ltd.", "file": "acme-ltd.sqlite", "replaces": true,
                                 "lastEntryDate": "2026-03-01", "replacedName": "Acme Ltd.", "digest": "{}"}})",
                             *inspected["digest"].string())));
    call("restore_backup", as_inspected(*this, "restore_backup", backup.native()));
    EXPECT_TRUE(call("current_company").is_null());
    EXPECT_THAT(names_in(companies_folder()), ElementsAre("acme-ltd.sqlite", "replaced"));
    call("open_company", {{"file", "acme-ltd.sqlite"}});
    EXPECT_EQ(total(), 5);

    ASSERT_THAT(names_in(replaced), ElementsAre(StartsWith("acme-ltd replaced ")));
    std::filesystem::rename(replaced / names_in(replaced).front(), home / "undo.sqlite");
    EXPECT_EQ(restore(home / "undo.sqlite"), 10);
}

// Two companies whose names give one slug shared a file: restoring the second's backup said that it replaced the
// second's books and replaced the first's. Each has a file of its own, the backup goes back to its own company's by
// its books, even under a name changed since, and the sentence names the books that it replaces.
TEST_F(Restore, PutsBooksBackInTheFileOfTheirOwnCompany) {
    const auto create = [&](const std::string& name) {
        return call("create_company",
                    {{"name", name}, {"fiscalYearStartMonth", 1}, {"modules", json::Array{}}})["file"];
    };
    EXPECT_EQ(create("北京 Trading Ltd"), "trading-ltd.sqlite");
    EXPECT_EQ(create("上海 Trading Ltd"), "trading-ltd-2.sqlite");
    call("open_company", {{"file", "trading-ltd-2.sqlite"}});
    call("make_accountant_package", {{"path", (home / "sent.zip").native()}}); // gives the books their id
    const auto saved = call<backups::BackupRecord>("back_up_company");
    const auto shanghai = (Path{saved.folder} / saved.file_name).native();
    auto details = call<companies::CompanyDetails>("current_company");
    details.name = "上海 Trading Limited";
    call("update_company_details", {{"details", details}});

    const auto inspected = call("inspect_backup", {{"path", shanghai}});
    EXPECT_EQ(inspected, json::parse(fmt::format(
                             R"({{"name": "上海 Trading Ltd", "file": "trading-ltd-2.sqlite", "replaces": true,
                                 "lastEntryDate": null, "replacedName": "上海 Trading Limited", "digest": "{}"}})",
                             *inspected["digest"].string())));
    call("restore_backup", as_inspected(*this, "restore_backup", shanghai));
    EXPECT_THAT(names_in(replaced), ElementsAre(StartsWith("trading-ltd-2 replaced ")));
    EXPECT_EQ(call("open_company", {{"file", "trading-ltd.sqlite"}})["name"], "北京 Trading Ltd");
    EXPECT_EQ(call("open_company", {{"file", "trading-ltd-2.sqlite"}})["name"], "上海 Trading Ltd");
}

// A restore read the chosen file again, so a file put in its place after the inspection was restored unseen. The
// restore takes the books that the inspection read, or nothing.
TEST_F(Restore, TakesOnlyTheBooksThatWereInspected) {
    const auto inspected = call<backups::BackupInspection>("inspect_backup", {{"path", backup.native()}});
    const auto later = call<backups::BackupRecord>("back_up_company");
    std::filesystem::copy_file(Path{later.folder} / later.file_name, backup,
                               std::filesystem::copy_options::overwrite_existing);
    const auto before = names_in(companies_folder());
    EXPECT_EQ(failure("restore_backup", {{"path", backup.native()}, {"digest", inspected.digest}}),
              "That backup has changed since it was read, so nothing was restored. Choose it again.");
    EXPECT_EQ(names_in(companies_folder()), before);
    EXPECT_EQ(total(), 10);
    EXPECT_EQ(restore(backup), 10);
}

TEST_F(Restore, KeepsEachCopyThatItReplacesInTheSameMinute) {
    EXPECT_EQ(restore(backup), 5);
    pay_rent();
    pay_rent();
    EXPECT_EQ(restore(backup), 5);

    const auto kept = names_in(replaced);
    ASSERT_THAT(kept, ElementsAre(StartsWith("acme-ltd replaced "), StartsWith("acme-ltd replaced ")));
    std::vector<std::int64_t> debits;
    for (const auto& name : kept) {
        debits.push_back(db::Connection{replaced / name, Access::read_only}.one<std::int64_t>(
            "SELECT sum(debit_cents) FROM journal_lines"));
    }
    EXPECT_THAT(debits, testing::UnorderedElementsAre(10, 15));
}

TEST_F(Restore, RemembersTheBackupThatTheBooksCameFrom) {
    restore(backup);
    const auto status = call<backups::BackupFolderInfo>("get_backup_status");
    EXPECT_EQ(status.days_since, 0);
    EXPECT_FALSE(status.due);
    ASSERT_EQ(status.recent.size(), 1);
    EXPECT_EQ(json::to_value(status.recent.front()), json::to_value(made));
    EXPECT_EQ(made.size_bytes, std::filesystem::file_size(backup));

    // The next backup lists both, as the books that it came from did.
    call("back_up_company");
    EXPECT_EQ(call<backups::BackupFolderInfo>("get_backup_status").recent.size(), 2);
}

TEST_F(Restore, RefusesABadFileAndLeavesTheBooksOpenAsTheyWere) {
    const auto bytes = platform::read_file(backup);
    const std::string damaged = "That file isn't a Quorin Accounting backup, or it's damaged.";
    const std::pair<Path, std::string> cases[] = {
        {home / "missing", (home / "missing").native() + " doesn't exist. Choose another file."},
        {"/dev/zero", "/dev/zero isn't a file that can be read, but a pipe, a device or the like. Choose a file."},
        {file_of("empty", ""), damaged},
        {file_of("text", std::string(5000, 'x')), damaged},
        {file_of("truncated", bytes.substr(0, bytes.size() / 2)), damaged},
        {file_of("overwritten", std::string{bytes}.replace(8192, 8192, 8192, 'x')), damaged},
        {altered_backup("foreign", "DROP TABLE company_info"), damaged},
        {altered_backup("newer", "PRAGMA user_version = 999"), "This backup was made by a newer version"},
        {altered_backup("nameless", "UPDATE company_info SET name = '../'"),
         "That backup's company name can't be used."},
        {altered_backup("fails to migrate", "PRAGMA user_version = 20"), damaged},
    };
    const auto before = names_in(companies_folder());
    for (const auto& [path, sentence] : cases) {
        EXPECT_THAT(failure("restore_backup", as_inspected(*this, "restore_backup", path.native())),
                    StartsWith(sentence))
            << path;
        EXPECT_EQ(names_in(companies_folder()), before);
        EXPECT_EQ(total(), 10);
    }
}

/// Schemas that no migration of ours makes. Each would hang the program, or quietly drop or change what it writes.
std::vector<std::string> hostile_schemas() {
    const auto endless_view = [](const char* table, const char* columns) {
        return fmt::format("DROP TABLE {0}; CREATE VIEW {0} AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                           "FROM n) SELECT {1} FROM n",
                           table, columns);
    };
    return {
        endless_view("journal_entries", "i AS id, '2026-01-01' AS date, '' AS memo, 'manual' AS source, NULL AS "
                                        "source_id, '' AS created_at"),
        endless_view("accounts", "i AS id, i AS number, 'Cash' AS name, 'asset' AS type, 1 AS is_active"),
        "CREATE TRIGGER dropped BEFORE INSERT ON journal_lines BEGIN SELECT RAISE(IGNORE); END",
        "DROP TABLE journal_lines; CREATE VIEW journal_lines AS SELECT 1 AS id, 1 AS entry_id, 1 AS account_id, '' AS "
        "description, 0 AS debit_cents, 0 AS credit_cents; CREATE TRIGGER swallowed INSTEAD OF INSERT ON "
        "journal_lines BEGIN SELECT 1; END",
        "CREATE TRIGGER inflated AFTER INSERT ON journal_lines WHEN new.debit_cents > 0 BEGIN UPDATE journal_lines SET "
        "debit_cents = debit_cents + 100 WHERE id = new.id; END",
        "CREATE TRIGGER loaded AFTER INSERT ON journal_entries BEGIN SELECT load_extension('/tmp/x'); END",
        "CREATE INDEX extra ON journal_lines (description)",
        "PRAGMA user_version = 0",
    };
}

TEST_F(Restore, TakesOnlyBooksThatOurOwnProgramCouldHaveWritten) {
    const std::string damaged = "That file isn't a Quorin Accounting backup, or it's damaged.";
    std::vector<std::pair<std::string, std::string>> cases;
    for (auto& script : hostile_schemas()) {
        cases.emplace_back(std::move(script), damaged);
    }
    cases.insert(
        cases.end(),
        {
            {"PRAGMA user_version = -1", damaged},
            {"PRAGMA user_version = 9999", "This backup was made by a newer version"},
            {"UPDATE journal_entries SET date = '2026-02-30'", damaged},
            {"UPDATE journal_lines SET debit_cents = 'five' WHERE debit_cents > 0", damaged},
            {"UPDATE journal_lines SET debit_cents = debit_cents + 0.5 WHERE debit_cents > 0; UPDATE journal_lines SET "
             "credit_cents = credit_cents + 0.5 WHERE credit_cents > 0",
             damaged},
            {"UPDATE journal_lines SET debit_cents = debit_cents + 1 WHERE debit_cents > 0", damaged},
            {"UPDATE journal_lines SET account_id = 99999 WHERE debit_cents > 0", damaged},
            // A line dated otherwise than its entry, which its account's reports would put in the wrong period.
            {"UPDATE journal_lines SET date = '2020-01-01' WHERE debit_cents > 0", damaged},
            {"UPDATE journal_lines SET date = NULL WHERE debit_cents > 0", damaged},
            // An account's month kept otherwise than its lines add up to, which would put it in every balance after.
            {"UPDATE account_months SET net_debit_cents = net_debit_cents + 1", damaged},
            {"DELETE FROM account_months", damaged},
            // An entry that the ledger couldn't have written, and that couldn't be voided.
            {"INSERT INTO journal_entries (date, memo, source) VALUES ('2026-03-02', 'Empty', 'manual')", damaged},
            // Each value is of its column's kind, and one of those that the program writes.
            {"UPDATE accounts SET name = CAST(name AS BLOB) WHERE number = '1010'", damaged},
            {"INSERT OR REPLACE INTO invoice_settings (id, next_number) VALUES (1, 'ten')", damaged},
            {"INSERT OR REPLACE INTO invoice_settings (id, next_number) VALUES (1, 1e300)", damaged},
            {"UPDATE company_info SET fiscal_year_start_month = 1.5", damaged},
            {"UPDATE company_info SET name = CAST(name AS BLOB)", damaged},
            {"UPDATE journal_entries SET source = 'magic'", damaged},
            {"UPDATE journal_entries SET source_id = 'one'", damaged},
            {"UPDATE company_info SET province = 'ZZ'", damaged},
            {"UPDATE journal_lines SET description = x'00ff'", damaged},
            // No text is longer than the program takes in, and none so long that reading it would take its memory.
            {"UPDATE journal_entries SET memo = replace(printf('%4001s', ''), ' ', 'x')", damaged},
            {"UPDATE accounts SET name = printf('%201s', 'Cash') WHERE number = '1010'", damaged},
            {"UPDATE accounts SET name = CAST(x'00' || zeroblob(1000) AS TEXT) WHERE number = '1010'", damaged},
            {"UPDATE journal_entries SET memo = CAST(zeroblob(40000000) AS TEXT)", damaged},
            // No amount is beyond what a command takes, so that every report of the books can be made.
            {"UPDATE journal_lines SET debit_cents = debit_cents * 20000000000, credit_cents = credit_cents * "
             "20000000000",
             "These books can't be taken in: the debit_cents of row 1 in the table journal_lines is beyond "
             "$999,999,999.99 either way."},
            {"UPDATE journal_lines SET debit_cents = debit_cents * 1844674407370955161, credit_cents = credit_cents * "
             "1844674407370955161",
             "These books can't be taken in: the debit_cents of row 1"},

            // Nor a rate or a counter beyond what documents can be made from: a rate of a million per cent posted a
            // $10.00 invoice at $100,010.00, and a counter at the largest integer refused every invoice.
            {"UPDATE tax_rates SET rate_basis_points = 100000000 WHERE id = 2",
             "These books can't be taken in: the rate_basis_points of row 2 in the table tax_rates is outside 0 to "
             "10,000."},
            {"UPDATE tax_rates SET rate_basis_points = 4611686018427387904",
             "These books can't be taken in: the rate_basis_points of row 1"},
            {"UPDATE invoice_settings SET next_number = 9223372036854775807",
             "These books can't be taken in: the next_number of row 1 in the table invoice_settings is outside 1 to "
             "99,999,999,999."},
            {"UPDATE invoice_settings SET credit_next_number = 100000000000",
             "These books can't be taken in: the credit_next_number of row 1"},
        });
    const auto before = names_in(companies_folder());
    for (const auto& [script, sentence] : cases) {
        const auto path = altered_backup("hostile", script).native();
        EXPECT_THAT(failure("inspect_backup", {{"path", path}}), StartsWith(sentence)) << script;
        EXPECT_THAT(failure("restore_backup", as_inspected(*this, "restore_backup", path)), StartsWith(sentence))
            << script;
        EXPECT_EQ(names_in(companies_folder()), before);
        EXPECT_EQ(total(), 10);
    }
    // What the program itself changes in a file, in the way that it changes it, is no obstacle.
    EXPECT_EQ(restore(altered_backup("changed", "UPDATE journal_lines SET debit_cents = 6 WHERE debit_cents > 0; "
                                                "UPDATE journal_lines SET credit_cents = 6 WHERE credit_cents > 0")),
              6);
}

// A document's settled day is what its applications give: one kept too early would drop what is open from the agings.
TEST_F(Restore, TakesOnlyTheSettledDaysThatTheApplicationsGive) {
    const auto demo = home / "demo.sqlite";
    demo::create_demo(demo, {2026, 6, 15});
    // The table, what is set, and on which of its rows.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        // An open invoice kept as settled on its own day, and a paid one as open.
        {"invoices", "settled_on = invoice_date", "settled_on IS NULL AND status = 'posted' AND voided_at IS NULL"},
        {"invoices", "settled_on = NULL", "settled_on IS NOT NULL"},
        // Settled a day late, or years early.
        {"bill_payments", "settled_on = date(settled_on, '+1 day')", "settled_on IS NOT NULL"},
        {"customer_payments", "settled_on = '2000-01-01'", "settled_on IS NOT NULL"},
        {"bills", "settled_on = '2000-01-01'", "settled_on IS NOT NULL"},
    };
    for (const auto& [table, set, rows] : cases) {
        const auto path = file_of("settled.sqlite", platform::read_file(demo));
        {
            db::Connection books{path, Access::read_write};
            ASSERT_TRUE(books.exists(fmt::format("SELECT 1 FROM {} WHERE {}", table, rows))) << table << ": " << rows;
            books.execute(fmt::format("UPDATE {} SET {} WHERE {}", table, set, rows));
        }
        EXPECT_THAT(failure("inspect_backup", {{"path", path.native()}}),
                    StartsWith("That file isn't a Quorin Accounting backup, or it's damaged."))
            << table << ": " << set;
    }
    EXPECT_EQ(call("inspect_backup", {{"path", demo.native()}})["name"], "Keelson Outfitters (Demo)");
}

// Every text of books from elsewhere is held to the rule that a command holds a typed one to, wherever it stands.
TEST_F(Restore, TakesOnlyTextsThatCouldHaveBeenTyped) {
    const auto demo = home / "demo.sqlite";
    demo::create_demo(demo, {2026, 6, 15});
    // The demo holds what the program itself writes, and that is taken.
    EXPECT_EQ(call("inspect_backup", {{"path", demo.native()}})["name"], "Keelson Outfitters (Demo)");

    // In every column of every kind of text: each breaks even a text that keeps its lines.
    // Bytes that aren't UTF-8 (a stray byte, an overlong escape, an encoded surrogate) were kept and shown as "�".
    const std::vector<std::string> hostile{"Cash\x1b[31mRED",
                                           "Acme \u202e Ltd",
                                           std::string{"Ca\0sh", 5},
                                           "A\u2066B",
                                           "Caf\xff",
                                           "Cash\xc0\x9b[31m",
                                           "A\xed\xa0\x80"
                                           "B"};
    using Column = std::tuple<std::string, std::string>;
    const auto columns = db::Connection{demo, Access::read_only}.all<Column>(
        "SELECT m.name, c.name FROM sqlite_schema AS m, pragma_table_info(m.name) AS c WHERE m.type = 'table' AND "
        "m.name NOT LIKE 'sqlite_%' AND c.type = 'TEXT' ORDER BY m.name, c.name");
    const auto before = names_in(companies_folder());
    std::size_t tried = 0;
    for (const auto& [table, column] : columns) {
        if (column == "key" || column == "folder" || column == "file") {
            continue; // A module's key, and the folders that backups go to, hold whatever they are given.
        }
        const auto path = file_of("hostile.sqlite", platform::read_file(demo));
        const auto& planted = hostile[tried % hostile.size()];
        std::optional<std::int64_t> row;
        try {
            db::Connection books{path, Access::read_write};
            row = books.find<std::int64_t>(
                fmt::format("SELECT min(rowid) FROM \"{}\" WHERE \"{}\" IS NOT NULL", table, column));
            if (row) {
                books.execute(fmt::format("UPDATE \"{}\" SET \"{}\" = ?1 WHERE rowid = ?2", table, column), planted,
                              *row);
            }
        } catch (const AppError&) {
            row.reset(); // The schema itself holds the column to a form that no such text has.
        }
        if (!row) {
            continue;
        }
        ++tried;
        const auto named =
            fmt::format("These books can't be taken in: the {} of row {} in the table {} holds", column, *row, table);
        for (const auto* command : {"inspect_backup", "restore_backup"}) {
            const auto answer = failure(command, as_inspected(*this, command, path.native()));
            // A date or a closed set refuses a text of another form before its characters are read.
            EXPECT_THAT(answer, AnyOf(StartsWith(named), StartsWith("That file isn't a Quorin Accounting backup")))
                << table << "." << column;
        }
        EXPECT_EQ(names_in(companies_folder()), before);
    }
    EXPECT_GT(tried, 60U);
    EXPECT_EQ(total(), 10);

    // A line break or a hidden character keeps out of a one-line text, and a text that keeps its lines keeps them.
    const std::tuple<std::string, std::string, bool> lines[] = {
        {"UPDATE accounts SET name = 'Cash' || char(10) || 'Box' WHERE number = '1010'", "name", false},
        {"UPDATE accounts SET name = 'Ca' || char(8203) || 'sh' WHERE number = '1010'", "name", false},
        // Every invisible format character, as the zero-width space already was.
        {"UPDATE accounts SET name = 'Ca' || char(8288) || 'sh' WHERE number = '1010'", "name", false},
        {"UPDATE accounts SET name = char(65279) || 'Cash' WHERE number = '1010'", "name", false},
        {"UPDATE accounts SET name = 'Cash' || char(8207) WHERE number = '1010'", "name", false},
        {"UPDATE accounts SET name = 'Cash' || char(917601) WHERE number = '1010'", "name", false},
        {"UPDATE company_info SET name = 'Acme' || char(8238) || 'Ltd'", "name", false},
        {"UPDATE journal_entries SET memo = 'Rent' || char(10) || char(9) || 'March'", "memo", true},
        {"UPDATE journal_entries SET memo = 'Rent' || char(27)", "memo", false},
    };
    for (const auto& [script, column, taken] : lines) {
        const auto path = altered_backup("lines", script);
        if (taken) {
            EXPECT_EQ(call("inspect_backup", {{"path", path.native()}})["name"], "Acme Ltd.") << script;
        } else {
            EXPECT_THAT(failure("restore_backup", as_inspected(*this, "restore_backup", path.native())),
                        StartsWith(fmt::format("These books can't be taken in: the {} of row", column)))
                << script;
        }
    }
}

/// A driver of its own with a company, and real books made from it, to forge hostile files from.
class IncomingBooks : public testing::Test {
protected:
    IncomingBooks() {
        drive.replies({create_company_request("Acme Ltd.")});
        db::Connection{companies / "acme-ltd.sqlite", Access::read_only}.execute("VACUUM INTO ?1", real.native());
    }

    /// What the companies folder holds while the driver runs and takes nothing in.
    std::uintmax_t held_at_rest() const { return drive.run({request_text("current_company")}).companies_peak_bytes; }

    const UnprivilegedDrive drive;
    const Path& home = drive.home();
    const Path companies = drive.companies_folder();
    const Path real = home / "real";
};

// A 1 MB package of a 1 GiB copy wrote out the whole of it into the companies folder before refusing it, as did a
// backup of holes, and so did forged books whose header says as much as they unpack to, and a log of holes beside real
// books. Such books are refused before any of their size is written, in little memory: at once when they are packed
// tighter than books can be, else at the first page that books don't leave empty. The driver may write no file larger
// than a megabyte, so a refusal for want of room would show that it tried.
TEST_F(IncomingBooks, ThatWouldUnpackWithoutEndAreRefusedBeforeAnyIsWritten) {
    constexpr std::uintmax_t far_more = std::uintmax_t{256} << 20;

    // Holes, and the books themselves followed by holes, each of 256 MiB: their headers say otherwise.
    const auto holes = home / "holes";
    platform::replace_file(holes, "");
    std::filesystem::resize_file(holes, far_more);
    const auto padded = home / "padded";
    std::filesystem::copy_file(real, padded);
    std::filesystem::resize_file(padded, far_more);
    // Forged, each header saying what the file holds: zeros; one page again and again; zeros that pack no tighter
    // than books may; and zeros whose header counts them as free pages.
    const auto forged = [&](const char* name, std::uintmax_t size, Filling filling) {
        forge_books(real, home / name, size, filling);
        return home / name;
    };
    const auto zeros = forged("zeros", far_more, Filling::zeros);
    const auto repeated = forged("repeated", far_more, Filling::repeated_page);
    const auto few_zeros = forged("few-zeros", std::uintmax_t{3} << 20, Filling::zeros);
    const auto all_free = forged("all-free", far_more, Filling::zeros);
    {
        const auto free_pages = (far_more >> 12) - 1;
        std::string count;
        for (int byte = 0; byte < 4; ++byte) {
            count += static_cast<char>(free_pages >> (24 - 8 * byte));
        }
        std::fstream file{all_free, std::ios::in | std::ios::out | std::ios::binary};
        file.seekp(36);
        file.write(count.data(), 4);
    }
    // Real books, with a log or a journal beside them of holes.
    const auto with_holes_beside = [&](const char* name, const char* suffix) {
        std::filesystem::copy_file(real, home / name);
        const Path side_file = (home / name).native() + suffix;
        platform::replace_file(side_file, "");
        std::filesystem::resize_file(side_file, far_more);
        UnprivilegedDrive::hand_over(side_file);
        return home / name;
    };
    const auto logged = with_holes_beside("logged", "-wal");
    const auto journaled = with_holes_beside("journaled", "-journal");
    const auto package = [&](const Path& copy) {
        auto archive = copy;
        archive += ".zip";
        package_of(copy, archive);
        UnprivilegedDrive::hand_over(archive);
        return archive.native();
    };
    for (const auto& file : {holes, padded, zeros, few_zeros, all_free, logged, journaled}) {
        UnprivilegedDrive::hand_over(file);
    }
    constexpr const char* not_a_package = "That file isn't a package of books from Quorin Accounting.";
    constexpr const char* not_a_backup = "That file isn't a Quorin Accounting backup, or it's damaged.";
    const std::pair<std::string, std::string> cases[] = {
        {package(holes), not_a_package},    {package(padded), not_a_package},    {package(zeros), not_a_package},
        {package(repeated), not_a_package}, {package(few_zeros), not_a_package}, {package(all_free), not_a_package},
        {holes.native(), not_a_backup},     {padded.native(), not_a_backup},     {zeros.native(), not_a_backup},
        {all_free.native(), not_a_backup},  {logged.native(), not_a_backup},     {journaled.native(), not_a_backup},
    };
    EXPECT_LT(std::filesystem::file_size(cases[0].first), 4U << 20);
    EXPECT_LT(std::filesystem::file_size(cases[3].first), 4U << 20);
    const auto before = names_in(companies);
    const auto at_rest = held_at_rest();
    for (const auto& [path, sentence] : cases) {
        const bool is_package = path.ends_with(".zip");
        const auto run = drive.run(
            {request_text(is_package ? "inspect_accountant_package" : "inspect_backup", {{"path", path}}),
             request_text(is_package ? "open_accountant_package" : "restore_backup", {{"path", path}, {"digest", ""}})},
            1 << 20);
        ASSERT_EQ(run.replies.size(), 2U);
        for (const auto& reply : run.replies) {
            EXPECT_THAT(error_in(reply), StartsWith(sentence)) << path;
        }
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        // The sanitizers keep freed memory, and their own records of it, beyond any limit of ours.
        EXPECT_LT(run.peak_kib, 64 << 10) << path;
#endif
        EXPECT_LE(run.companies_peak_bytes, at_rest + std::filesystem::file_size(real)) << path;
        EXPECT_EQ(names_in(companies), before);
    }

    // Books that deleting left with more free pages than twice those in use, each zeroed, are a file as large as it
    // says, and are taken.
    const auto spacious = home / "spacious";
    std::filesystem::copy_file(real, spacious);
    db::Connection{spacious, Access::read_write}.execute_script(
        "PRAGMA secure_delete = ON; CREATE TABLE scratch (data BLOB); INSERT INTO scratch VALUES (zeroblob(1500000)); "
        "DROP TABLE scratch");
    db::Connection counted{spacious, Access::read_only};
    const auto free_pages = counted.one<std::int64_t>("PRAGMA freelist_count");
    ASSERT_GT(free_pages, 2 * (counted.one<std::int64_t>("PRAGMA page_count") - free_pages));
    UnprivilegedDrive::hand_over(spacious);
    const auto taken = drive.replies({request_text("inspect_backup", {{"path", spacious.native()}})});
    EXPECT_THAT(taken.at(0), HasSubstr(R"("name":"Acme Ltd.")"));
}

// A package whose copy said it was packed 64 times looser than it was passed the check of what it said, and unpacked a
// 1 MiB archive to 1 GiB in the companies folder. The bound is of the packed bytes read: each archive below, whether
// it lies within its own size or beyond it, holds books of ours before the page repeated, and stops within a few
// megabytes of them, so the driver, which may write no file of 16 MiB, refuses it as no package rather than for want
// of room.
TEST_F(IncomingBooks, ThatSayTheyArePackedLooserThanTheyAreStopAtWhatTheirBytesUnpackTo) {
    constexpr std::uint64_t size = std::uint64_t{256} << 20;
    const auto forged = home / "repeated";
    forge_books(real, forged, size, Filling::books_then_repeated_page);
    constexpr auto said = static_cast<std::uint32_t>((size - (4 << 20)) / 64 + (4 << 10));

    const auto before = names_in(companies);
    const auto at_rest = held_at_rest();
    for (const std::uint64_t archive_size : {std::uint64_t{0}, std::uint64_t{said} + (1 << 20)}) {
        const auto archive = home / fmt::format("lying-{}.zip", archive_size);
        package_of(forged, archive, archive_size);
        state_packed_size(archive, "Acme.quorincopy", said);
        UnprivilegedDrive::hand_over(archive);
        const auto run =
            drive.run({request_text("inspect_accountant_package", {{"path", archive.native()}}),
                       request_text("open_accountant_package", {{"path", archive.native()}, {"digest", ""}})},
                      16 << 20);
        ASSERT_EQ(run.replies.size(), 2U);
        for (const auto& reply : run.replies) {
            EXPECT_THAT(error_in(reply), StartsWith("That file isn't a package of books from Quorin Accounting."))
                << archive;
        }
        // 4 MiB, and 64 times the 64 KiB of packed bytes that are read at a time.
        EXPECT_LE(run.companies_peak_bytes, at_rest + (8 << 20)) << archive;
        EXPECT_EQ(names_in(companies), before);
    }
}

// A package's copy is written by VACUUM, which names the books' tables before it writes a row, so a copy that isn't
// books of ours is refused by its first pages rather than once all of it is written: another program's database of
// 16 MiB, our header before its pages, our page 1 before them, and our header before text, each packed no tighter than
// books and said to be as large as it is. Large books of ours are taken, and the folder is seen to hold them.
TEST_F(IncomingBooks, ThatArentOursAreRefusedByTheirFirstPages) {
    const auto foreign = home / "foreign";
    db::Connection{foreign, Access::create}.execute_script(
        "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT "
        "i + 1 FROM n WHERE i < 320000) INSERT INTO notes (body) SELECT printf('Note %d, of %d: called about "
        "order %d', i, i * 7919 % 10007, i * 104729 % 99991) FROM n");
    const auto theirs = platform::read_file(foreign);
    const auto ours = platform::read_file(real);
    ASSERT_GT(theirs.size(), std::size_t{16} << 20);
    const auto counted = [&](std::string bytes) {
        const auto pages = bytes.size() / 4096;
        for (int byte = 0; byte < 4; ++byte) {
            bytes[28 + byte] = static_cast<char>(pages >> (24 - 8 * byte));
        }
        return bytes;
    };
    std::string text;
    while (text.size() < theirs.size()) {
        text += fmt::format("Entry {} of the ledger, {} dollars.\n", text.size(), text.size() % 9973);
    }
    const std::pair<const char*, std::string> copies[] = {
        {"theirs", theirs},
        {"our header", counted(ours.substr(0, 100) + theirs.substr(100))},
        {"our first page", counted(ours.substr(0, 4096) + theirs.substr(4096))},
        {"our header before text", counted(ours.substr(0, 100) + text.substr(0, theirs.size() - 100))},
    };
    const auto before = names_in(companies);
    const auto at_rest = held_at_rest();
    for (const auto& [name, copy] : copies) {
        const auto archive = home / fmt::format("{}.zip", name);
        platform::replace_file(home / name, copy);
        package_of(home / name, archive);
        ASSERT_LT(copy.size(), std::filesystem::file_size(archive) * 64 + (4 << 20)) << name;
        UnprivilegedDrive::hand_over(archive);
        const auto run =
            drive.run({request_text("inspect_accountant_package", {{"path", archive.native()}}),
                       request_text("open_accountant_package", {{"path", archive.native()}, {"digest", ""}})});
        ASSERT_EQ(run.replies.size(), 2U);
        for (const auto& reply : run.replies) {
            EXPECT_THAT(error_in(reply), StartsWith("That file isn't a package of books from Quorin Accounting."))
                << name;
        }
        EXPECT_LE(run.companies_peak_bytes, at_rest + (backups::schema_named_by - 1) * 4096) << name;
        EXPECT_EQ(names_in(companies), before);
    }

    // Another computer's books, with 40,000 entries.
    App client;
    client.open_new_company("Large Ltd.");
    client.sql().execute_script(
        "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) INSERT INTO journal_entries "
        "(id, date, memo) SELECT i, date('2026-01-01', '+' || (i % 365) || ' days'), 'Rent ' || i FROM n; "
        "INSERT INTO journal_lines (entry_id, account_id, debit_cents, credit_cents) SELECT id, (SELECT id FROM "
        "accounts WHERE number = '6100'), 500, 0 FROM journal_entries UNION ALL SELECT id, (SELECT id FROM accounts "
        "WHERE number = '1010'), 0, 500 FROM journal_entries");
    const auto large = home / "large.zip";
    client.call("make_accountant_package", {{"path", large.native()}});
    UnprivilegedDrive::hand_over(large);
    const auto inspected = drive.run({request_text("inspect_accountant_package", {{"path", large.native()}})});
    const auto digest = json::parse(inspected.replies.at(0))["ok"]["digest"];
    const auto opened =
        drive.run({request_text("open_accountant_package", {{"path", large.native()}, {"digest", digest}}),
                   request_text("open_company", {{"file", "large-ltd-accountant-copy.sqlite"}}),
                   request_text("trial_balance", {{"asOf", "2026-12-31"}})});
    EXPECT_THAT(opened.replies.at(0), StartsWith(R"({"ok":)"));
    EXPECT_THAT(opened.replies.at(2), HasSubstr(R"("totalDebitCents":20000000,)"));
    const auto size = std::filesystem::file_size(companies / "large-ltd-accountant-copy.sqlite");
    EXPECT_GT(size, std::uintmax_t{4} << 20);
    EXPECT_GE(inspected.companies_peak_bytes, size);
}

// Such a file may also be put into the companies folder by hand.
TEST_F(Restore, OpensOnlyCompanyFilesThatOurMigrationsMade) {
    const auto open = [&](const std::string& script) {
        db::Connection{file_of("hostile.sqlite", platform::read_file(backup)), Access::read_write}.execute_script(
            script);
        std::filesystem::rename(home / "hostile.sqlite", companies_folder() / "hostile.sqlite");
        return failure("open_company", {{"file", "hostile.sqlite"}});
    };
    for (const auto& script : hostile_schemas()) {
        EXPECT_EQ(open(script), "That file isn't a Quorin Accounting company file, or it's damaged.") << script;
        EXPECT_EQ(total(), 10);
    }
    for (const auto* version : {"9999", "-1"}) {
        EXPECT_THAT(open(fmt::format("PRAGMA user_version = {}", version)), StartsWith("This company file was created "
                                                                                       "by a newer version"));
        EXPECT_EQ(total(), 10);
    }

    // Books that an earlier release left, or that stopped partway through our migrations, are brought up to date.
    old_company_file(companies_folder() / "old.sqlite", 12);
    EXPECT_EQ(call("open_company", {{"file", "old.sqlite"}})["name"], "Old Books");
}

TEST_F(Restore, ReplacesNothingWithoutRoomForBothCopies) {
    const auto before = names_in(companies_folder());
    const auto on_full_disk = [&] {
        const FullDisk disk{40'000};
        return failure("restore_backup", as_inspected(*this, "restore_backup", backup.native()));
    };
    EXPECT_EQ(on_full_disk(), fmt::format("There isn't room for these books in {}, so nothing was changed. Make room "
                                          "on that disk, then try again.",
                                          companies_folder().native()));
    EXPECT_EQ(names_in(companies_folder()), before);
    // The company that was to be replaced is still open, as it was.
    EXPECT_EQ(total(), 10);

    platform::replace_file(replaced, "");
    EXPECT_THAT(failure("restore_backup", as_inspected(*this, "restore_backup", backup.native())),
                StartsWith(replaced.native() + " isn't a folder, so nothing was saved."));
    EXPECT_EQ(total(), 10);
}

TEST_F(Restore, MovesADamagedCompanyFileAsideAsItIs) {
    call("close_company");
    const std::string rubbish(9000, 'x');
    platform::replace_file(live, rubbish);
    platform::replace_file(live.native() + "-wal", "its log");

    EXPECT_EQ(restore(backup), 5);
    const auto kept = replaced / names_in(replaced).front();
    EXPECT_EQ(platform::read_file(kept), rubbish);
    EXPECT_EQ(platform::read_file(kept.native() + "-wal"), "its log");
}

TEST_F(Restore, TakesTheEntriesInACompanyFilesLog) {
    const auto rescued = file_of("rescued.sqlite", platform::read_file(live));
    file_of("rescued.sqlite-wal", platform::read_file(live.native() + "-wal"));
    EXPECT_EQ(call("inspect_backup", {{"path", live.native()}})["lastEntryDate"], "2026-03-01");
    EXPECT_EQ(restore(rescued), 10);
    EXPECT_TRUE(platform::exists(home / "rescued.sqlite-wal"));
}

TEST_F(Restore, BringsAnOldBackupUpToDateBesideTheOpenCompany) {
    old_company_file(home / "old.quorinbackup", 10).execute_script(R"(
        INSERT INTO journal_entries (id, date) VALUES (1, '2026-01-05');
        INSERT INTO journal_lines (entry_id, account_id, debit_cents, credit_cents) VALUES (1, 1, 77, 0), (1, 2, 0, 77))");
    platform::replace_file(companies_folder() / "old-books.sqlite-wal", platform::read_file(live.native() + "-wal"));

    call("restore_backup", as_inspected(*this, "restore_backup", (home / "old.quorinbackup").native()));
    EXPECT_EQ(total(), 10);
    call("open_company", {{"file", "old-books.sqlite"}});
    EXPECT_EQ(total(), 77);
}

// Made before every company had its id, it is still of the company it replaces, and takes that one's id.
TEST_F(Restore, GivesAnOldBackupTheIdOfTheBooksItReplaces) {
    const auto id = [&] { return sql().one<std::string>("SELECT books_id FROM company_info"); };
    const auto kept = id();
    old_company_file(home / "old.quorinbackup", 23).execute("UPDATE company_info SET name = 'Acme Ltd.'");
    restore(home / "old.quorinbackup");
    EXPECT_EQ(id(), kept);

    old_company_file(home / "other.quorinbackup", 23);
    call("restore_backup", as_inspected(*this, "restore_backup", (home / "other.quorinbackup").native()));
    call("open_company", {{"file", "old-books.sqlite"}});
    EXPECT_NE(id(), kept) << "another company's";
}

// A company file is known by what it is on the disk: reached by a hard link from elsewhere, it is read with its log,
// where its latest entries are, as it is when chosen in the companies folder.
TEST(RestoreFromACompanyFile, ReadsItWithItsLogByAnyPath) {
    const UnprivilegedDrive drive;
    const auto companies = drive.home() / ".local/share/ca.quorin.accounting/companies";
    const auto link = drive.home() / "hard link.sqlite";
    drive.replies({create_company_request("Acme Ltd.")});
    std::filesystem::create_hard_link(companies / "acme-ltd.sqlite", link);

    std::vector requests{request_text("open_company", {{"file", "acme-ltd.sqlite"}})};
    for (int day = 1; day <= 5; ++day) {
        requests.push_back(request_text(
            "post_journal_entry",
            {{"entry",
              json::parse(fmt::format(R"({{"date": "2026-03-0{}", "lines": [{{"accountId": 1, "debitCents": 5}},
                                                  {{"accountId": 2, "creditCents": 5}}]}})",
                                      day))}}));
    }
    requests.push_back(request_text("inspect_backup", {{"path", link.native()}}));
    const auto replies = drive.replies(requests);
    ASSERT_EQ(replies.size(), requests.size());
    EXPECT_THAT(replies[6], HasSubstr(R"("lastEntryDate":"2026-03-05")"));

    // Restored as inspected, once the log has gone into the books with the program's end.
    const auto digest = json::parse(replies[6])["ok"]["digest"];
    const auto restored = drive.replies({request_text("restore_backup", {{"path", link.native()}, {"digest", digest}}),
                                         request_text("open_company", {{"file", "acme-ltd.sqlite"}}),
                                         request_text("trial_balance", {{"asOf", "2026-12-31"}})});
    EXPECT_THAT(restored[0], StartsWith(R"({"ok":)"));
    EXPECT_THAT(restored[2], HasSubstr(R"("totalDebitCents":25,)"));
}

} // namespace
} // namespace quorin::test
