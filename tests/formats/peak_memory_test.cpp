#include "quickbooks/preview.h"
#include "support/app.h"
#include "support/checks.h"
#include "support/unprivileged_drive.h"
#include "support/zip_bytes.h"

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

} // namespace
} // namespace quorin::test
