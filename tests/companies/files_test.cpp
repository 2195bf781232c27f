/*
 * Checks how company files are named, created, listed and opened, mostly through the commands
 * create_company, open_company and list_companies. A company's name is turned into a slug that
 * names its file, and the tests follow that name from creation to opening. The fixture already has
 * Acme Ltd. open in acme-ltd.sqlite, which serves as the existing company for duplicates, listings
 * and failed openings. Tests that refuse something also check that the folder or the open company
 * is as it was.
 */
#include "base/text.h"
#include "companies/files.h"
#include "support/books_test.h"
#include "support/old_company_file.h"

namespace quorin::test {
namespace {

using Companies = BooksTest;

TEST(Slug, KeepsOnlyAsciiLettersAndDigits) {
    EXPECT_EQ(companies::slug("Smith & Sons (2024) Inc."), "smith-sons-2024-inc");
    // Only ASCII letters count, so the È inside the word becomes a hyphen, while the É at the
    // start leaves none: a slug doesn't begin with one.
    EXPECT_EQ(companies::slug("ÉCOLE Rivière-du-Loup 2"), "cole-rivi-re-du-loup-2");
}

TEST_F(Companies, StartWithTheirSetupStillToDo) {
    // The name is stored trimmed, and é drops out of the slug, which gives caf.sqlite.
    EXPECT_EQ(call("create_company",
                   {{"name", " Café "}, {"fiscalYearStartMonth", 4}, {"modules", json::Array{"payroll", "sales"}}}),
              R"({"file": "caf.sqlite", "name": "Café", "accountantCopy": false, "lastEntryDate": null})"_json);
    // Modules come back in the program's order, not in the order they were sent: payroll, sales
    // becomes sales, payroll.
    EXPECT_EQ(call("open_company", {{"file", "caf.sqlite"}}), R"({
        "file": "caf.sqlite", "name": "Café", "legalName": null, "businessNumber": null, "gstHstNumber": null,
        "payrollNumber": null, "provincialRegistryId": null, "addressLine1": null, "addressLine2": null, "city": null,
        "province": null, "postalCode": null, "phone": null, "email": null, "website": null, "fiscalYearStartMonth": 4,
        "businessStructure": null, "modules": ["sales", "payroll"], "demo": false, "lockedThrough": null,
        "setupDone": false, "accountantCopy": null})"_json);
    call("finish_setup");
    EXPECT_EQ(call("current_company")["setupDone"], true);
}

// A name with letters of another script only was refused as having none.
TEST_F(Companies, TakeANameInAnyScript) {
    // Two characters of three bytes each, ninety times, make 540 bytes, far more than a file's
    // name can take. The file's name is cut, but the company must still open under its whole name.
    std::string long_name;
    for (int i = 0; i < 90; ++i) {
        long_name += "東京";
    }
    const std::pair<std::string, std::string> cases[] = {
        {"中文公司", "中文公司.sqlite"},
        {"株式会社 東京", "株式会社-東京.sqlite"},
        {"ДОМ", "дом.sqlite"},
        // On any disk a file's name takes 255 bytes at most, with room for the names made from it.
        {long_name, text::first_characters(long_name, 53) + ".sqlite"},
    };
    for (const auto& [name, file] : cases) {
        const auto created =
            call("create_company", {{"name", name}, {"fiscalYearStartMonth", 1}, {"modules", json::Array{}}});
        EXPECT_EQ(created["file"], file) << name;
        EXPECT_EQ(call("open_company", {{"file", file}})["name"], name);
    }
}

// The letters of another script counted for nothing beside a digit or a Latin letter, so "ДОМ 1" was refused as set
// up already when "中文公司 1" had taken 1.sqlite. Each company has a file of its own, the second of a slug with a
// number; one name however spelled or punctuated is still one company.
TEST_F(Companies, EachHaveAFileOfTheirOwn) {
    const auto create = [&](const std::string& name) {
        return call("create_company", {{"name", name}, {"fiscalYearStartMonth", 1}, {"modules", json::Array{}}});
    };
    // Apart from the first pair, which differs in its letters beside the same digit, these cover
    // an accented first letter that ASCII slugs drop (both "Élan" and "Lan" give lan), a Thai tone
    // mark, and names that share their English words.
    const std::pair<std::string, std::string> pairs[] = {
        {"中文公司 1", "ДОМ 1"},
        {"Élan", "Lan"},
        {"Ōkami Ltd", "Kami Ltd"},
        {"ไม้", "ไม"},
        {"北京 Trading Ltd", "上海 Trading Ltd"},
    };
    for (const auto& [first, second] : pairs) {
        const auto first_file = create(first)["file"];
        const auto second_file = create(second)["file"];
        EXPECT_NE(first_file, second_file) << first << " " << second;
        EXPECT_EQ(call("open_company", {{"file", first_file}})["name"], first);
        EXPECT_EQ(call("open_company", {{"file", second_file}})["name"], second);
    }
    // Two spaces instead of one don't make another company, and the refusal quotes the name as it
    // was typed.
    EXPECT_EQ(failure("create_company", {{"name", "ДОМ  1"}, {"fiscalYearStartMonth", 1}, {"modules", json::Array{}}}),
              "ДОМ  1 has already been set up on this computer.");

    // Sixty letters of four bytes each passed the 255 bytes of a file's name; they fit, in their backups too.
    std::string four_byte_letters;
    // These letters take 240 bytes, and ".sqlite" takes 7 more, so an uncut name would leave only
    // 8 of the 255 bytes for whatever a backup adds.
    for (int i = 0; i < 60; ++i) {
        four_byte_letters += "\U00020BB7";
    }
    call("open_company", {{"file", create(four_byte_letters)["file"]}});
    EXPECT_EQ(call("current_company")["name"], four_byte_letters);
    call("back_up_company");
}

TEST_F(Companies, LeaveNoFileWhenRefused) {
    // The first case has a bad month and a bad name, and the month is reported. "ACME, ltd"
    // differs from the fixture's "Acme Ltd." only in case and punctuation, so it counts as the
    // same company. Module names are matched by exact case.
    const std::tuple<std::string, int, json::Array, std::string> cases[] = {
        {"!!!", 13, {}, "Fiscal year start month must be 1-12."},
        {"!!!", 1, {}, "Company name must contain letters or numbers."},
        {"ACME, ltd", 1, {}, "ACME, ltd has already been set up on this computer."},
        {"Shop", 1, {"inventory"}, "Inventory needs Purchases & Payables to be turned on."},
        {"Shop", 1, {"Sales"}, "Unknown module: Sales"},
    };
    // Comparing the whole folder also catches a file begun and then abandoned under some other
    // name.
    const auto before = names_in(companies_folder());
    for (const auto& [name, month, modules, sentence] : cases) {
        EXPECT_EQ(failure("create_company", {{"name", name}, {"fiscalYearStartMonth", month}, {"modules", modules}}),
                  sentence);
    }
    EXPECT_EQ(names_in(companies_folder()), before);
}

TEST_F(Companies, AreListedByNameEvenWhenOldOrDamaged) {
    // The order ignores case and goes by company name: a plain byte order would put "Old Books"
    // before "beta", and an order by file would put a.sqlite first. A file that can't be read is
    // listed under its file name.
    open_new_company("beta");
    old_company_file(companies_folder() / "a.sqlite", 3);
    platform::replace_file(companies_folder() / "junk.sqlite", "This is not a database, whatever its name says.");
    platform::replace_file(companies_folder() / "other.SQLITE", "");

    std::vector<std::string> names;
    for (const auto& entry : call<std::vector<companies::CompanyListEntry>>("list_companies")) {
        names.push_back(entry.name);
    }
    EXPECT_THAT(names, ElementsAre("Acme Ltd.", "beta", "junk.sqlite", "Old Books"));
}

TEST_F(Companies, StayOpenWhenAnotherFailsToOpen) {
    platform::replace_file(companies_folder() / "junk.sqlite", "This is not a database, whatever its name says.");
    platform::replace_file(companies_folder() / "empty.sqlite", "");
    // The first five are turned down for their names. The one with a zero byte needs its length of
    // 23 (15 + 1 + 7), or the string would end at that byte and name the open company's own file.
    // An empty file counts as an empty database to SQLite, so it gets a different sentence from
    // junk.
    const std::pair<std::string, std::string> cases[] = {
        {"../acme-ltd.sqlite", "Invalid company file name."},
        {"a\\b.sqlite", "Invalid company file name."},
        {std::string{"acme-ltd.sqlite\0.sqlite", 23}, "Invalid company file name."},
        {".sqlite", "Invalid company file name."},
        {"acme.db", "Invalid company file name."},
        {"missing.sqlite", "Company file missing.sqlite was not found."},
        {"junk.sqlite", "That file isn't a Quorin Accounting company file, or it's damaged."},
        {"empty.sqlite", "This file is missing its company details."},
    };
    for (const auto& [file, sentence] : cases) {
        EXPECT_EQ(refusal("open_company", {{"file", file}}), sentence);
    }
    // A failed opening must not close or replace the company that was open before it.
    EXPECT_EQ(call("current_company")["file"], "acme-ltd.sqlite");
}

} // namespace
} // namespace quorin::test
