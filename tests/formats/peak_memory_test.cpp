#include "quickbooks/preview.h"
#include "support/app.h"
#include "support/checks.h"
#include "support/unprivileged_drive.h"
#include "support/zip_bytes.h"

#include <functional>

namespace quorin::test {
namespace {

constexpr std::int64_t most_kib = 300 * 1024;

std::string repeated(std::string_view text, std::size_t total_size) {
    std::string bytes;
    bytes.reserve(total_size);
    while (bytes.size() + text.size() <= total_size) {
        bytes += text;
    }
    return bytes;
}

/// A workbook whose every part the reader loads is a document of millions of empty elements.
std::string xlsx_of_bombs(std::size_t part_size) {
    const auto bomb = [&](std::string_view root, std::string_view element) {
        return fmt::format("<{0}>{1}</{0}>", root, repeated(element, part_size));
    };
    const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    return zip_bytes({
        {"_rels/.rels", fmt::format(R"(<Relationships><Relationship Id="rId1" Type="{}/officeDocument" )"
                                    R"(Target="xl/workbook.xml"/></Relationships>)",
                                    relationships)},
        {"xl/workbook.xml",
         fmt::format(R"(<workbook xmlns:r="{}"><sheets><sheet r:id="rId1"/></sheets></workbook>)", relationships)},
        {"xl/_rels/workbook.xml.rels",
         fmt::format(R"(<Relationships><Relationship Id="rId1" Type="{0}/worksheet" Target="sheet.xml"/>)"
                     R"(<Relationship Id="rId2" Type="{0}/styles" Target="styles.xml"/>)"
                     R"(<Relationship Id="rId3" Type="{0}/sharedStrings" Target="strings.xml"/></Relationships>)",
                     relationships)},
        {"xl/styles.xml", bomb("styleSheet", "<cellXfs/>")},
        {"xl/strings.xml", bomb("sst", "<si/>")},
        {"xl/sheet.xml",
         fmt::format("<worksheet><sheetData>{}</sheetData></worksheet>", repeated("<row/>", part_size))},
    });
}

// Each file is a few hundred kilobytes, and is refused before it can make the program large. The peak is measured in
// a driver of its own, since a test can't tell its own use of memory from the reader's.
TEST(PeakMemory, StaysSmallForSmallFiles) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers keep freed memory, and their own records of it, beyond any limit of ours.";
#endif
    const auto wave_bombs = [] {
        const auto text = repeated(",\n", std::size_t{200} << 20);
        return zip_bytes({{"accounting.csv", text}, {"vendors.csv", text}, {"customers.csv", text}});
    };
    const std::pair<std::string, std::string> cases[] = {
        {"bombs.xlsx", xlsx_of_bombs(std::size_t{40} << 20)},
        {"wave.zip", wave_bombs()},
    };
    const UnprivilegedDrive drive;
    for (const auto& [name, bytes] : cases) {
        const auto path = drive.home() / name;
        platform::replace_file(path, bytes);
        UnprivilegedDrive::hand_over(path);
        const auto reading = name.ends_with(".zip")
                                 ? request_text("wave_preview", {{"path", path.native()}})
                                 : request_text("quickbooks_preview",
                                                {{"files", quickbooks::ImportFiles{.account_list = path.native()}}});
        const auto run = drive.run({request_text("create_company", {{"name", "Acme Ltd."},
                                                                    {"fiscalYearStartMonth", 1},
                                                                    {"modules", std::vector<std::string>{}}}),
                                    request_text("open_company", {{"file", "acme-ltd.sqlite"}}), reading});
        EXPECT_LT(bytes.size(), std::size_t{1} << 20) << name;
        EXPECT_LT(run.peak_kib, most_kib) << name << ": " << run.replies.back();
        EXPECT_THAT(run.replies.back(), HasSubstr("is too large")) << name;
        std::filesystem::remove_all(drive.home() / "app");
    }
}

/// The peak of the driver, and its answer, for one file read by one command.
UnprivilegedDrive::Run reading(const UnprivilegedDrive& drive, const std::string& name, std::string_view bytes,
                               const std::function<std::string(const Path&)>& request) {
    const auto path = drive.home() / name;
    platform::replace_file(path, bytes);
    UnprivilegedDrive::hand_over(path);
    auto run = drive.run(
        {request_text("create_company",
                      {{"name", "Acme Ltd."}, {"fiscalYearStartMonth", 1}, {"modules", std::vector<std::string>{}}}),
         request_text("open_company", {{"file", "acme-ltd.sqlite"}}), request(path)});
    std::filesystem::remove_all(drive.home() / ".local");
    return run;
}

std::string vendor_list(int count) {
    std::string csv = "Vendor,Company,Full Name,Email,Phone,Billing Address,City,Province,Postal Code,Notes\n";
    for (int n = 0; n < count; ++n) {
        csv += fmt::format("Vendor {0},Vendor {0} Limited,Pat Lee,pat{0}@example.com,902-555-0100,{0} Main Street,"
                           "Halifax,NS,B3H 1A1,Calls before delivering\n",
                           n);
    }
    return csv;
}

// The largest report that is read, and one too large to be, each keep the program within its bound.
TEST(PeakMemory, StaysWithinItsBoundForTheLargestReports) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers keep freed memory, and their own records of it, beyond any limit of ours.";
#endif
    const auto vendors = [](const Path& path) {
        return request_text("quickbooks_preview", {{"files", quickbooks::ImportFiles{.vendors = path.native()}}});
    };
    const UnprivilegedDrive drive;
    const auto largest = reading(drive, "largest.csv", vendor_list(99'998), vendors);
    EXPECT_LT(largest.peak_kib, most_kib);
    EXPECT_THAT(largest.replies.back(), StartsWith(R"({"ok":)"));

    // Two columns, so that a million rows fit the limit on the size of a file.
    std::string vast_list = "Vendor,Notes\n";
    for (int n = 0; n < 999'998; ++n) {
        vast_list += fmt::format("Vendor {0} of many,Pays on time {0}\n", n);
    }
    const auto vast = reading(drive, "vast.csv", vast_list, vendors);
    EXPECT_LT(vast.peak_kib, most_kib);
    EXPECT_EQ(vast.replies.back(), R"({"error":"Couldn't read vast.csv: it has too many rows"})");
}

/// One line each keeps the most in memory for the rows that a file may hold; two make entries that can be posted.
std::string wave_export(int transactions, int lines_each) {
    std::string csv = "Transaction ID,Transaction Date,Transaction Description,Account Name,Account Group,Account Type,"
                      "Debit Amount,Credit Amount,Transaction Line Description\n";
    for (int n = 0; n < transactions; ++n) {
        for (int line = 0; line < lines_each; ++line) {
            csv += fmt::format("{},2025-01-01,Sold {} widgets,{},{},{},Line {}\n",
                               1'000'000'000'000'000'000 + std::int64_t{n} * 7'919, n,
                               line == 0 ? "Bank,Asset,Cash and Bank" : "Sales,Income,Income", line == 0 ? "1.00" : "",
                               line == 0 ? "" : "1.00", n);
        }
    }
    return zip_bytes({{"accounting.csv", csv}});
}

// The largest Wave export that is read, its import, and one with too many rows each keep within the bound.
TEST(PeakMemory, StaysWithinItsBoundForTheLargestWaveExports) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers keep freed memory, and their own records of it, beyond any limit of ours.";
#endif
    const auto preview = [](const Path& path) { return request_text("wave_preview", {{"path", path.native()}}); };
    const UnprivilegedDrive drive;
    const auto largest = reading(drive, "largest.zip", wave_export(399'990, 1), preview);
    EXPECT_LT(largest.peak_kib, most_kib);
    EXPECT_THAT(largest.replies.back(), StartsWith(R"({"ok":)"));

    // Rows as short as can be, so that a million fit the limit on text.
    std::string rows = "Transaction ID,Transaction Date,Account Name,Debit Amount,Credit Amount\n";
    for (int n = 0; n < 499'000; ++n) {
        rows += fmt::format("{0},2025-01-01,Bank,1.00,\n{0},2025-01-01,Sales,,1.00\n", 1'000'000 + n);
    }
    const auto vast = reading(drive, "vast.zip", zip_bytes({{"accounting.csv", rows}}), preview);
    EXPECT_LT(vast.peak_kib, most_kib);
    EXPECT_EQ(vast.replies.back(), R"({"error":"Couldn't read the Wave export: it has too many rows"})");

    // The import reads the export again, and posts each entry.
    const auto path = drive.home() / "posted.zip";
    platform::replace_file(path, wave_export(199'990, 2));
    UnprivilegedDrive::hand_over(path);
    const std::vector<std::string> opening{
        request_text("create_company",
                     {{"name", "Acme Ltd."}, {"fiscalYearStartMonth", 1}, {"modules", std::vector<std::string>{}}}),
        request_text("open_company", {{"file", "acme-ltd.sqlite"}})};
    auto requests = opening;
    requests.push_back(preview(path));
    const auto plan = json::parse(drive.replies(requests).back())["ok"]["plan"];
    const auto import = drive.run({opening[1], request_text("wave_import", {{"plan", plan}})});
    EXPECT_LT(import.peak_kib, most_kib);
    EXPECT_THAT(import.replies.back(), HasSubstr(R"("entriesPosted":199990)"));
}

} // namespace
} // namespace quorin::test
