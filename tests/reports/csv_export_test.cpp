/*
 * Saves a CSV over an existing file and checks that refused or failed saves leave the first one
 * whole.
 */
#include "support/app.h"
#include "support/checks.h"
#include "support/full_disk.h"

namespace quorin::test {
namespace {

TEST(CsvExport, ReplacesAFileOnlyWithAWholeOne) {
    App app;
    const TemporaryFolder folder;
    const auto path = (folder / "Report.CSV").native();
    app.call("save_csv", {{"path", path}, {"contents", "Café\r\n"}});

    EXPECT_EQ(app.failure("save_csv", {{"path", path + ".txt"}, {"contents", ""}}), "Save the export as a .csv file.");
    EXPECT_THAT(app.failure("save_csv", {{"path", path + '\0' + ".csv"}, {"contents", ""}}), HasSubstr("NUL"));
    const auto on_full_disk = [&] {
        const FullDisk disk{100};
        return app.failure("save_csv", {{"path", path}, {"contents", std::string(200, 'x')}});
    };
    EXPECT_EQ(on_full_disk(), "The disk is full, so this wasn't saved. Make room on it, then try again.");

    // A partial file left behind by the failed save would show up here.
    EXPECT_THAT(names_in(folder.path()), ElementsAre("Report.CSV"));
    // The save adds the byte order mark; the contents passed in had none.
    EXPECT_EQ(platform::read_file(path), "\uFEFFCafé\r\n");
}

} // namespace
} // namespace quorin::test
