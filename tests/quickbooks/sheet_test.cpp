/*
 * Checks the lowest layer of the import: turning single cells into amounts, dates or text, loading
 * a sheet from disk and finding its header row. Values that can't be read come back empty from the
 * cell parsers, while a file that can't be loaded raises an error that names it. Most cases sit
 * right at a limit, so a small change to rounding or ranges shows up here.
 */
#include "quickbooks/cells.h"
#include "quickbooks/sheet.h"
#include "quickbooks/wording.h"
#include "support/checks.h"
#include "support/temporary_folder.h"

#include <sys/stat.h>

namespace quorin::test {
namespace {

using namespace quickbooks::sheet;

TEST(ReportCells, AmountsAreExactAndHalvesGoToTheEvenCent) {
    // 0.125 is 12.5 cents and goes to 12, while 0.135 is 13.5 and goes to 14; 0.1251 is past the
    // half and rounds away to 13. A minus inside brackets cancels them, so (-5) is plus 5.00.
    // Commas are dropped wherever they stand, so "12,50" is 1,250 dollars.
    const std::pair<std::string, std::int64_t> amounts[] = {
        {"$1,234.56", 123456}, {"(1,234.56)", -123456}, {"1\u00a0234.56-", -123456},
        {"(5-)", -500},        {"(-5)", 500},           {"0.125", 12},
        {"0.135", 14},         {"-0.1251", -13},        {"1.5e3", 150000},
        {"25E-3", 2},          {"12,50", 125000},       {"92233720368547758.07", INT64_MAX},
    };
    for (const auto& [text, cents] : amounts) {
        EXPECT_EQ(parse_amount(text), Cents{cents}) << text;
    }
    // The last two are one cent beyond the largest amount. In the second the signs cancel, so it
    // is too large as well, although the same figure with a single minus would fit in 64 bits.
    for (const auto* text : {"", "-", "(", "()", "n/a", "1\t0", "1e", "1e1.5", "1e99", "9e28", "92233720368547758.08",
                             "(-92233720368547758.08)"}) {
        EXPECT_EQ(parse_amount(text), std::nullopt) << text;
    }
    EXPECT_EQ(money::format_dollars(-5_cents), "-$0.05");
    EXPECT_EQ(money::format_dollars(-100'000'000'00_cents), "-$100,000,000.00");
}

TEST(ReportCells, DatesAreReadInEachForm) {
    // The flag says whether the month comes first. It matters only for dates made of numbers
    // alone, so the ISO form and the named months read the same with either value.
    for (const auto* text :
         {"2025-03-04", " 2025-03-04T10:00:00", "04/03/2025", "4.3.25", "MARCH 4, 2025", "4 Mar 2025"}) {
        EXPECT_EQ(parse_date(text, false), Date(2025, 3, 4)) << text;
    }
    EXPECT_EQ(parse_date("03/04/2025", true), Date(2025, 3, 4));
    // "12/31/2024" isn't retried with the month first: the caller chooses the order, and a date
    // that doesn't fit it is refused. Two-digit years pass in "4.3.25" but not after a month's
    // name.
    for (const auto* text : {"", "2025-3-4", "2025/03/04", "15-Mar-2025", "29/02/2023", "01/01/1899", "Dec 31, 24",
                             "12/31/2024", "1/99999999999/2024", "Ma 4 2025"}) {
        EXPECT_EQ(parse_date(text, false), std::nullopt) << text;
    }
}

TEST(ReportCells, WorkbookCellsBecomeText) {
    // The time of day is cut off, so 45000.75 is the date of day 45000. Day 0 and the day after
    // 9999-12-31 have no date and give empty text. Large numbers are written out without an
    // exponent.
    const std::pair<formats::Cell, std::string> cases[] = {
        {100.0, "100"},
        {1e21, "1000000000000000000000"},
        {-1234.56, "-1234.56"},
        {formats::DayCount{45000.75}, "2023-03-15"},
        {formats::DayCount{0.5}, ""},
        {formats::DayCount{2958465.5}, "9999-12-31"},
        {formats::DayCount{2958466}, ""},
        {formats::IsoDateTime{"2023-03-15T18:00:00"}, "2023-03-15"},
    };
    for (const auto& [cell, text] : cases) {
        EXPECT_EQ(cell_text(cell), text);
    }
}

TEST(ReportSheets, AreLoadedWithTidyFieldsAndSearchedForTheirHeader) {
    const TemporaryFolder folder;
    // The byte order mark goes even in the middle of the file, the empty line is dropped, and a
    // lone E9 byte, which isn't valid UTF-8, still becomes é.
    platform::replace_file(folder / "Report.CSV",
                           "\uFEFFDate\r\n\r\n \uFEFFName,Open Balance (CAD),OPEN \u00a0BALANCE,open balance\nCaf\xe9");
    auto rows = load_sheet(folder / "Report.CSV");
    ASSERT_THAT(rows, SizeIs(3));
    EXPECT_THAT(rows[2], ElementsAre("Caf\u00e9"));

    // The first row has a date but lacks the required balance column, so the second is the header.
    // There "Open Balance (CAD)" isn't an exact match, and the first of the two that are, at index
    // 2, wins.
    const std::vector<Column> wanted{{{"open balance"}, true}, {{"date"}}, {{"vendor", "name"}}};
    EXPECT_THAT(find_header(rows, wanted).value().columns, ElementsAre(2, std::nullopt, 0));
    // Pushes the header from the second row to the 31st, which is beyond the rows searched.
    rows.insert(rows.begin(), 29, Row{});
    EXPECT_FALSE(find_header(rows, wanted));
}

TEST(ReportSheets, ThatCannotBeReadAreNamed) {
    const TemporaryFolder folder;
    platform::replace_file(folder / "cut.xlsx", "PK\x03\x04");
    platform::replace_file(folder / "huge.csv", "");
    std::filesystem::resize_file(folder / "huge.csv", 65 << 20);
    // Opening a pipe that has no writer would wait forever, so load_sheet must turn it away before
    // reading; otherwise the test hangs here.
    mkfifo((folder / "pipe.csv").c_str(), S_IRWXU);
    for (const std::string name : {"cut.xlsx", "huge.csv", "pipe.csv", "missing.xls"}) {
        EXPECT_THAT(error_of([&] { load_sheet(folder / name); }), StartsWith("Couldn't read " + name + ": "));
    }
    // No such file was written, so the refusal rests on the ending of the name alone.
    EXPECT_EQ(error_of([&] { load_sheet(folder / "report.xlsm"); }),
              "report.xlsm isn't an Excel (.xlsx) or CSV file. Export it from QuickBooks again.");
}

} // namespace
} // namespace quorin::test
