#include "accountant/exchange_test.h"
#include "accountant/package.h"
#include "backups/arriving_books.h"
#include "backups/backups.h"
#include "companies/details.h"
#include "companies/files.h"
#include "demo/demo.h"
#include "formats/zip_reader.h"
#include "support/full_disk.h"
#include "support/old_company_file.h"
#include "support/zip_bytes.h"

namespace quorin::test {
namespace {

using Access = db::Connection::Access;

class Package : public ExchangeTest {
protected:
    /// Each member's name and contents.
    std::vector<std::pair<std::string, std::string>> unzip() {
        const auto archive = formats::ZipReader::open_file(package);
        std::vector<std::pair<std::string, std::string>> members;
        for (const auto& member : archive.members()) {
            members.emplace_back(member.name, archive.read(member, member.size));
        }
        return members;
    }

    /// A package whose copy has been tampered with.
    std::string altered(const std::string& script) {
        const auto copy = home / "altered";
        platform::replace_file(copy, unzip().front().second);
        db::Connection{copy, Access::read_write}.execute_script(script);
        return zip_bytes({{"Acme.quorincopy", platform::read_file(copy)}});
    }
};

TEST_F(Package, HoldsTwoYearsOfReports) {
    open_new_company("../Café\\Ltd.", 4);
    post(transfer("2024-03-31", "6100", "1010", 1500'00_cents));
    auto entry = transfer("2026-03-15", "1010", "4000", 12_cents);
    entry.memo = "=SUM(A1), \"quoted\"";
    entry.lines[0].description = "@home";
    post(entry);
    sql().execute("UPDATE accounts SET name = '+' || number, gifi_code = NULL");
    accountant::make_package(sql(), package, {2026, 3, 15});

    using testing::_;
    using testing::Pair;
    EXPECT_THAT(
        unzip(),
        ElementsAre(Pair("..-Café-Ltd..quorincopy", StartsWith("SQLite format 3")),
                    Pair("Trial Balance 2026-03-15.csv", "\xEF\xBB\xBFTrial balance as of 2026-03-15\r\n"
                                                         "Account,Name,GIFI,Debit,Credit\r\n"
                                                         "1010,'+1010,,,1499.88\r\n"
                                                         "4000,'+4000,,,0.12\r\n"
                                                         ",Earnings of earlier years,3600,1500.00,\r\n"
                                                         ",Total,,1500.00,1500.00\r\n"),
                    Pair("General Ledger 2025-04-01 to 2026-03-15.csv",
                         HasSubstr("Account,Name,Date,Entry,Memo,Description,Debit,Credit,Balance\r\n"
                                   "1010,'+1010,,,Opening balance,,,,-1500.00\r\n"
                                   "1010,'+1010,2026-03-15,2,\"'=SUM(A1), \"\"quoted\"\"\",'@home,0.12,,-1499.88\r\n"
                                   "1010,'+1010,,,Closing balance,,,,-1499.88\r\n")),
                    Pair("Trial Balance 2025-03-31.csv", _), Pair("General Ledger 2024-04-01 to 2025-03-31.csv", _),
                    Pair("Read me.txt", StartsWith("Books from ../Café\\Ltd., made with"))));
    // The first member's header: deflated, at midnight on 1980-01-01.
    EXPECT_EQ(platform::read_file(package).substr(8, 6), std::string("\x08\0\0\0\x21\0", 6));
}

TEST_F(Package, LeavesOutTheStripeKeyAndTheBackupLog) {
    // Longer than the row that takes its place, which would otherwise happen to cover it.
    const auto key = "sk_live_" + std::string(200, 'Z');
    sql().execute("UPDATE invoice_settings SET stripe_key = ?1", key);
    call("back_up_company");
    send_books();
    EXPECT_EQ(unzip().front().second.find("ZZZZZZZZ"), std::string::npos);
    EXPECT_EQ(sql().one<std::string>("SELECT stripe_key FROM invoice_settings"), key);

    open_copy();
    EXPECT_THAT(*office.call("get_backup_status")["recent"].array(), IsEmpty());
    EXPECT_EQ(office.call("current_company")["setupDone"], true);
    EXPECT_EQ(call("current_company")["setupDone"], false);
    EXPECT_TRUE(call("current_company")["accountantCopy"].is_null());
}

TEST_F(Package, IsRefusedInACopyAndInTheDemo) {
    send_books();
    open_copy();
    EXPECT_EQ(office.refusal("make_accountant_package", {{"path", package}}),
              "Sending books to an accountant isn't available in an accountant's copy.");
    sql().execute("UPDATE company_info SET is_demo = 1, books_id = NULL");
    EXPECT_EQ(refusal("make_accountant_package", {{"path", package}}),
              "Sending books to an accountant isn't available in the demo.");
}

TEST_F(Package, ReplacesNothingOnAFullDisk) {
    send_books();
    const auto before = platform::read_file(package);
    const auto on_full_disk = [&](App& app, std::string_view command) {
        const FullDisk disk{40'000};
        return app.failure(command, as_inspected(app, command, package));
    };
    EXPECT_EQ(on_full_disk(*this, "make_accountant_package"), disk_full_sentence);
    EXPECT_EQ(platform::read_file(package), before);
    EXPECT_THAT(names_in(mail.path()), ElementsAre("books.zip"));

    EXPECT_THAT(on_full_disk(office, "open_accountant_package"),
                StartsWith(fmt::format("There isn't room for these books in {}", office.companies_folder().native())));
    EXPECT_THAT(names_in(office.companies_folder()), IsEmpty());
}

// A package removed a file of the user's named as the package with ".partial" after it. What a package leaves when
// the program is ended goes at the next start, by what the program noted of it (see the tests of killed packages), so
// the files of the folder, whatever their names, are the user's and stay.
TEST_F(Package, LeavesTheUsersFilesNamedLikeItsOwn) {
    const std::vector<std::string> endings{".a1B2c3.books.partial", ".a1B2c3.books.partial-journal",
                                           ".Z9y8X7.partial",       ".partial",
                                           ".books.partial",        ".backup.tmp",
                                           "2.a1B2c3.partial",      ".backup.zip.partial"};
    for (const auto& ending : endings) {
        platform::replace_file(package + ending, ending);
    }
    send_books();
    for (const auto& ending : endings) {
        EXPECT_EQ(platform::read_file(package + ending), ending);
    }
}

// Restored as a backup, an accountant's copy left the client's own books a copy that took only an accountant's
// entries, and the real books set aside. It is refused by what it holds, both as the package holds it and once opened,
// whatever the file is called.
TEST_F(Package, IsNoBackupToRestore) {
    send_books();
    open_copy();
    adjust("2026-01-31", "6100", 5_cents);
    const auto packed = home / "Acme Ltd 2026-01-31.quorinbackup";
    platform::replace_file(packed, unzip().front().second);
    const auto opened = office.companies_folder() / "acme-ltd-accountant-copy.sqlite";
    const auto before = names_in(companies_folder());
    for (const auto& path : {packed, opened}) {
        for (const auto* command : {"inspect_backup", "restore_backup"}) {
            EXPECT_THAT(failure(command, as_inspected(*this, command, path.native())),
                        StartsWith("That file is an accountant's copy of the books, not a backup."))
                << command << " " << path;
        }
        EXPECT_EQ(names_in(companies_folder()), before);
        EXPECT_TRUE(call("current_company")["accountantCopy"].is_null());
    }
}

TEST_F(Package, ReplacesTheEarlierCopyAfterAWarning) {
    send_books();
    auto info = office.call("inspect_accountant_package", {{"path", package}});
    EXPECT_EQ(info["replaces"], false);
    EXPECT_TRUE(info["lastEntryDate"].is_null());
    EXPECT_THAT(names_in(office.companies_folder()), IsEmpty());
    open_copy();
    adjust("2026-01-31", "6100", 5_cents);

    post(transfer("2026-03-01", "6100", "1010", 7_cents));
    send_books();
    info = office.call("inspect_accountant_package", {{"path", package}});
    EXPECT_EQ(info["replaces"], true);
    EXPECT_EQ(info["unsentEntries"], 1);
    EXPECT_EQ(info["lastEntryDate"], "2026-03-01");
    EXPECT_EQ(office.call("open_accountant_package", as_inspected(office, "open_accountant_package", package)),
              R"({"file": "acme-ltd-accountant-copy.sqlite", "name": "Acme Ltd.", "accountantCopy": true,
                  "lastEntryDate": "2026-03-01"})"_json);
    EXPECT_TRUE(office.call("current_company").is_null());
    EXPECT_THAT(names_in(office.companies_folder() / "replaced"), SizeIs(1));
    office.call("open_company", {{"file", info["file"]}});
    EXPECT_EQ(office.call("trial_balance", {{"asOf", "2026-12-31"}})["totalDebitCents"], 7);
    EXPECT_EQ(office.call("accountant_changes"), R"({"accounts": [], "entries": []})"_json);
}

// A second client whose name gave the same file's name replaced the first client's copy, "your earlier copy of" the
// second's books. Each client's books have a copy of their own.
TEST_F(Package, OfAnotherClientOfTheSameSlugKeepsACopyOfItsOwn) {
    send_books();
    open_copy();
    App other_client;
    other_client.open_new_company("Acme Ltd 北京");
    const auto other_package = mail / "other.zip";
    other_client.call("make_accountant_package", {{"path", other_package.native()}});
    const auto info = office.call("inspect_accountant_package", {{"path", other_package.native()}});
    EXPECT_EQ(info["file"], "acme-ltd-2-accountant-copy.sqlite");
    EXPECT_EQ(info["replaces"], false);
    office.call("open_accountant_package", as_inspected(office, "open_accountant_package", other_package.native()));
    EXPECT_THAT(names_in(office.companies_folder()),
                testing::IsSupersetOf({"acme-ltd-2-accountant-copy.sqlite", "acme-ltd-accountant-copy.sqlite"}));

    // The first client's next package still replaces its own copy.
    EXPECT_EQ(office.call("inspect_accountant_package", {{"path", package}})["replacedName"], "Acme Ltd.");
}

// A client renamed since the first package sent a second that opened beside the earlier copy, and a backup of the
// renamed books restored as a second company beside them: each was looked for under its new name alone. Books are
// known by their id, and an accountant's copy, which has the same id, is still not the books themselves.
TEST_F(Package, OfARenamedClientReplacesItsEarlierCopyAndNotTheBooks) {
    send_books();
    open_copy();
    adjust("2026-01-31", "6100", 5_cents);
    auto details = call<companies::CompanyDetails>("current_company");
    details.name = "Acme Harbour";
    call("update_company_details", {{"details", details}});
    send_books();
    const auto info = office.call("inspect_accountant_package", {{"path", package}});
    EXPECT_EQ(info["file"], "acme-ltd-accountant-copy.sqlite");
    EXPECT_EQ(info["replacedName"], "Acme Ltd.");
    EXPECT_EQ(info["unsentEntries"], 1);

    // The client opens its own package, and restores a backup of the renamed books, on the same computer: the copy
    // comes first by name.
    EXPECT_EQ(call("open_accountant_package", as_inspected(*this, "open_accountant_package", package))["file"],
              "acme-harbour-accountant-copy.sqlite");
    call("open_company", {{"file", "acme-ltd.sqlite"}});
    const auto saved = call<backups::BackupRecord>("back_up_company");
    const auto backup = (Path{saved.folder} / saved.file_name).native();
    const auto inspected = call("inspect_backup", {{"path", backup}});
    EXPECT_EQ(inspected["file"], "acme-ltd.sqlite");
    EXPECT_EQ(inspected["replacedName"], "Acme Harbour");
    call("restore_backup", as_inspected(*this, "restore_backup", backup));
    std::vector<std::string> listed;
    for (const auto& entry : call<std::vector<companies::CompanyListEntry>>("list_companies")) {
        listed.push_back(fmt::format("{} in {}", entry.name, entry.file));
    }
    EXPECT_THAT(listed, testing::ElementsAre("Acme Harbour in acme-harbour-accountant-copy.sqlite",
                                             "Acme Harbour in acme-ltd.sqlite"));
}

// Opening read the package again, so one put in its place after the inspection was opened unseen.
TEST_F(Package, OpensOnlyTheBooksThatWereInspected) {
    send_books();
    const auto inspected = office.call("inspect_accountant_package", {{"path", package}});
    post(transfer("2026-03-01", "6100", "1010", 7_cents));
    send_books();
    EXPECT_EQ(office.failure("open_accountant_package", {{"path", package}, {"digest", inspected["digest"]}}),
              "That package has changed since it was read, so nothing was opened. Choose it again.");
    EXPECT_THAT(names_in(office.companies_folder()), IsEmpty());
}

// A copy that doesn't name the ledger's tables in its first pages is refused as no books of ours. Every package's copy
// is written by VACUUM, which names them there, in books of each version since packages began and of any size: new
// books, which hold every table and index and no entry, take half as many pages as a copy may before it names them.
TEST_F(Package, OfEveryVersionAndSizeIsTaken) {
    const auto copy_of = [&](const Path& books) {
        const auto copy = home / "copy";
        std::filesystem::remove(copy);
        db::Connection{books, Access::read_only}.execute("VACUUM INTO ?1", copy.native());
        return copy;
    };
    const auto opens = [&](const std::string& name, const std::string& bytes) {
        platform::replace_file(package, zip_bytes({{name + ".quorincopy", bytes}}));
        const auto opened =
            office.call("open_accountant_package", as_inspected(office, "open_accountant_package", package));
        EXPECT_EQ(office.call("open_company", {{"file", opened["file"]}})["name"], name);
    };
    const auto newest = db::migrations().size();
    for (const std::size_t version : {std::size_t{24}, std::size_t{35}, newest}) {
        const auto books = home / fmt::format("old-{}.sqlite", version);
        old_company_file(books, version)
            .execute("UPDATE company_info SET copy_id = 'c0ffee', copy_made_at = '2026-03-01 09:00:00'");
        const auto copy = copy_of(books);
        if (version == newest) {
            const auto pages = db::Connection{copy, Access::read_only}.one<std::uint64_t>("PRAGMA page_count");
            EXPECT_LE(pages, backups::schema_named_by / 2);
        }
        opens("Old Books", platform::read_file(copy));
    }

    // The demo's books, sent as a company's are.
    const auto demo = home / "demo.sqlite";
    demo::create_demo(demo, Date{2026, 6, 30});
    db::Connection books{demo, Access::read_write};
    books.execute("UPDATE company_info SET is_demo = 0");
    accountant::make_package(books, package, Date{2026, 6, 30});
    const auto opened =
        office.call("open_accountant_package", as_inspected(office, "open_accountant_package", package));
    EXPECT_EQ(office.call("open_company", {{"file", opened["file"]}})["name"],
              books.one<std::string>("SELECT name FROM company_info"));
}

TEST_F(Package, RefusesABadFileAndLeavesTheEarlierCopyOpen) {
    send_books();
    open_copy();
    adjust("2026-01-31", "6100", 5_cents);

    const auto whole = platform::read_file(package);
    const auto copy = unzip().front().second;
    const auto declaring = [&](std::string_view size) {
        auto bytes = zip_bytes({{"Acme.quorincopy", copy}});
        return bytes.replace(22, 4, size).replace(bytes.rfind("PK\x01\x02") + 24, 4, size);
    };
    const std::string foreign = "That file isn't a package of books from Quorin Accounting.";
    const std::pair<std::string, std::string> cases[] = {
        {"", foreign},
        {copy, foreign},
        {whole.substr(0, whole.size() / 2), foreign},
        {std::string{whole}.replace(500, 50, 50, 'x'), foreign},
        {zip_bytes({{"Acme.QUORINCOPY", copy}}), foreign},
        {declaring({"\0\x10\0\0", 4}), foreign},
        {zip_bytes({{"Acme.quorincopy", "text"}}), foreign},
        {zip_bytes({{"Acme.quorincopy", copy}, {"older/Acme.quorincopy", copy}}), foreign},
        {altered("UPDATE accounts SET name = CAST(zeroblob(40000000) AS TEXT) WHERE number = '1010'"), foreign},
        {altered("UPDATE accounts SET name = replace(printf('%201s', ''), ' ', 'm') WHERE number = '1010'"), foreign},
        // Its texts are held to the rule for typed ones.
        {altered("UPDATE accounts SET name = 'Cash' || char(27) || '[31mRED' WHERE number = '1010'"),
         "These books can't be taken in: the name of row"},
        {altered("UPDATE company_info SET name = 'Acme' || char(8238) || 'Ltd'"),
         "These books can't be taken in: the name of row 1 in the table company_info holds a tab"},
        {altered("INSERT INTO journal_entries (id, date) VALUES (900, '2026-01-05'); INSERT INTO journal_lines "
                 "(entry_id, account_id, debit_cents, credit_cents) VALUES (900, 1, 100000000000, 0), "
                 "(900, 2, 0, 100000000000)"),
         "These books can't be taken in: the debit_cents of row"},
        {altered("UPDATE company_info SET copy_id = NULL"), "That file is a backup, not a package"},
        {altered("UPDATE company_info SET name = '../'"), "The company name in that package can't be used."},
        {altered("PRAGMA user_version = 999"), "This backup was made by a newer version"},
        {altered("PRAGMA user_version = 20"), foreign},
        {altered("CREATE TRIGGER dropped BEFORE INSERT ON journal_lines BEGIN SELECT RAISE(IGNORE); END"), foreign},
        {altered("INSERT INTO journal_entries (id, date) VALUES (1, '2026-01-05'); "
                 "INSERT INTO journal_lines (entry_id, account_id, debit_cents) VALUES (1, 1, 5)"),
         foreign},
    };
    const auto before = names_in(office.companies_folder());
    for (const auto& [bytes, sentence] : cases) {
        platform::replace_file(package, bytes);
        EXPECT_THAT(office.failure("open_accountant_package", as_inspected(office, "open_accountant_package", package)),
                    StartsWith(sentence));
        EXPECT_EQ(names_in(office.companies_folder()), before);
        EXPECT_EQ(office.call("current_company")["accountantCopy"]["unsentEntries"], 1);
    }
    EXPECT_EQ(office.failure("inspect_accountant_package", {{"path", "/dev/zero"}}),
              "/dev/zero isn't a file that can be read, but a pipe, a device or the like. Choose a file.");
}

} // namespace
} // namespace quorin::test
