/*
 * Checks the readers of CSV, zip and Excel files on bytes held in memory, for what they return and
 * for the sentence they refuse with. Small helpers build the input: zip archives and workbooks are
 * put together part by part, and stored workbooks made by several writers come from the test
 * files. The damaged input starts as valid bytes that are then cut short or patched in place.
 */
#include "formats/csv_reader.h"
#include "formats/workbook.h"
#include "formats/zip_reader.h"
#include "support/checks.h"
#include "support/zip_bytes.h"

namespace quorin::test {
namespace {

using namespace formats;
using namespace std::string_literals;
using Rows = std::vector<std::vector<std::string>>;

Rows read_csv(std::string_view bytes) {
    Rows rows;
    CsvReader reader{bytes};
    // The same vector is handed to each call of next, so a row has to be copied out before the
    // following call refills it.
    for (std::vector<std::string> fields; reader.next(fields);) {
        rows.push_back(fields);
    }
    return rows;
}

TEST(Csv, ReadsWhatSpreadsheetsWrite) {
    // The byte order mark is dropped, and the blank line gives no row, but a lone pair of quotes
    // gives a row of one empty field. The quote in 5" nails is plain text, since its field doesn't
    // begin with one, and a bare carriage return ends a row.
    EXPECT_EQ(read_csv("\uFEFF\"a\",\"b,\r\n\"\"c\"\"\"\r\n\r\n5\" nails\r,\n\"\""),
              (Rows{{"a", "b,\r\n\"c\""}, {"5\" nails"}, {"", ""}, {""}}));
    EXPECT_EQ(error_of([] { read_csv("a,\"cut sh"); }), "the file ends inside a quoted field");
}

TEST(Zip, NeverInflatesPastALimitOrADeclaredSize) {
    auto bytes = zip_bytes({{"big.txt", std::string(100'000, 'x')}});
    // The archive is opened anew on each call and bytes is captured by reference, so the last read
    // sees the patched size.
    const auto read = [&](std::uint64_t limit) {
        const auto archive = ZipReader::open_bytes(bytes);
        return archive.read(archive.members().at(0), limit);
    };
    // The limit is inclusive: 100,000 bytes pass a limit of 100,000 and fail one of 99,999.
    EXPECT_THAT(read(100'000), SizeIs(100'000));
    EXPECT_EQ(error_of([&] { read(99'999); }), "big.txt is too large");

    constexpr std::size_t declared_size = 24;
    // The last central directory header now declares one byte, in little-endian order, while the
    // data still inflates to 100,000.
    bytes.replace(bytes.rfind("PK\1\2") + declared_size, 4, "\1\0\0\0"s);
    EXPECT_THROW(read(100'000), AppError);
}

std::string fixture(const char* name) {
    return platform::read_file(Path{QUORIN_TEST_FILES} / "formats/workbooks" / name);
}

TEST(Workbook, ReadsTheSameFromEveryWriter) {
    std::string wide(5000, 'y');
    for (int n = 0; n < 5000; ++n) {
        wide += "☕";
    }
    for (const auto* name : {"openpyxl-1904.xlsx", "xlwt.xls", "libreoffice.xlsx", "libreoffice.xls"}) {
        SCOPED_TRACE(name);
        const auto grid = read_first_sheet(fixture(name));
        // An assertion that stops the test, because the rows are indexed without a check below.
        ASSERT_GE(grid.size(), 4U);
        EXPECT_THAT(grid[0],
                    ElementsAre(Cell{"Café ☕"s}, Cell{DayCount{45000.75}}, testing::AnyOf(Cell{true}, Cell{1.0})));
        EXPECT_THAT(grid[1],
                    ElementsAre(Cell{12.0}, Cell{-1234.5}, testing::VariantWith<double>(testing::DoubleEq(0.3))));
        EXPECT_THAT(grid[2], ElementsAre(Cell{7.0}, Cell{8.25}, Cell{-9.0}));
        EXPECT_TRUE(grid[3] == (std::vector<Cell>{std::string(9000, 'x') + "é", wide, "last"s}));
        if (std::string_view{name}.starts_with("libreoffice")) {
            EXPECT_THAT(grid.at(4), ElementsAre(Cell{24.0}, Cell{"last!"s}, Cell{false}));
        }
    }
}

// The sheet is reached by an absolute target spelled Sheet.xml, though the member is sheet.xml, so
// tests built on this also need names matched without regard to case.
std::string xlsx_with(std::string_view rows) {
    return zip_bytes({
        {"_rels/.rels",
         R"(<Relationships><Relationship Type="a/officeDocument" Target="xl/book.xml"/></Relationships>)"},
        {"xl/book.xml", R"(<x:workbook><x:sheets><x:sheet r:id="s"/></x:sheets></x:workbook>)"},
        {"xl/_rels/book.xml.rels", R"(<Relationships><Relationship Id="s" Target="/xl/Sheet.xml"/></Relationships>)"},
        {"xl/sheet.xml", fmt::format("<x:worksheet><x:sheetData>{}</x:sheetData></x:worksheet>", rows)},
    });
}

TEST(Workbook, ReadsTheRarerFormsOfXlsx) {
    const auto grid = read_first_sheet(xlsx_with(R"(<x:row>
        <x:c t="inlineStr"><x:is><x:r><x:t>a_x0009_b</x:t></x:r><x:r><x:t> </x:t></x:r><x:rPh><x:t>no</x:t></x:rPh></x:is></x:c>
        <x:c t="e"><x:v>#N/A</x:v></x:c>
        <x:c t="d"><x:v>2025-03-04T10:00:00</x:v></x:c>
        <x:c><x:f>-12.50</x:f><x:v>0.0</x:v></x:c></x:row>)"));
    // Runs are joined and the phonetic text is left out, an error becomes an empty cell, and a
    // formula that is just a number wins over its stored 0.0.
    EXPECT_EQ(grid, (Grid{{"a\tb "s, {}, IsoDateTime{"2025-03-04T10:00:00"}, -12.5}}));
}

TEST(Workbook, SaysWhyItCannotBeRead) {
    const auto xls = fixture("xlwt.xls");
    // The offset of 20 below passes the opening record: 4 bytes of header and 16 of content.
    auto encrypted = xls;
    // The record after the opening one becomes the mark of a password.
    encrypted.replace(encrypted.find("\x09\x08\x10\x00"s) + 20, 2, "\x2F\0"s);

    // The shared string 0 is damage because this workbook has no string table. The last case fills
    // two cells, but a grid reaching XFD1048576 would have 16,384 columns by 1,048,576 rows.
    const std::pair<std::string, std::string> cases[] = {
        {"Date,Amount", "it isn't an Excel workbook"},
        {zip_bytes({{"accounting.csv", ""}}), "it isn't an Excel workbook"},
        {xls.substr(0, xls.size() / 2), "the file is damaged or incomplete"},
        {encrypted, "the workbook is protected by a password"},
        {xlsx_with(R"(<row><c t="s"><v>0</v></c></row>)"), "the file is damaged or incomplete"},
        {xlsx_with(R"(<row><c><v>1</v></c></row><row r="1048576"><c r="XFD1048576"><v>1</v></c></row>)"),
         "the sheet is too large"},
    };
    for (const auto& [bytes, description] : cases) {
        EXPECT_EQ(error_of([&bytes = bytes] { read_first_sheet(bytes); }), description);
    }
}

} // namespace
} // namespace quorin::test
