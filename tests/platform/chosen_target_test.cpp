#include "support/app.h"
#include "support/checks.h"
#include "support/unprivileged_drive.h"

#include <sys/stat.h>

namespace quorin::test {
namespace {

std::string error_in(const std::string& reply) {
    const auto document = json::parse(reply);
    return document["error"].string() != nullptr ? *document["error"].string() : "No failure, but " + reply;
}

// Whatever stands at a chosen path that isn't a file is still there afterwards, and nothing was written.
TEST(ChosenTarget, OnlyAFileIsReplaced) {
    const UnprivilegedDrive drive;
    const auto& home = drive.home();
    const auto at = [&](const char* name) { return (home / name).native(); };
    ASSERT_EQ(mkfifo(at("pipe.csv").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", at("device.csv"));
    std::filesystem::create_symlink(at("pipe.csv"), at("to pipe.csv"));
    std::filesystem::create_symlink(at("loop.csv"), at("loop.csv"));
    std::filesystem::create_symlink(at("nowhere"), at("dangling.csv"));

    const std::pair<std::string, std::string> cases[] = {
        {"books.csv", "Choose where to save the file: books.csv isn't a full path."},
        {at("pipe.csv"), at("pipe.csv") + " isn't a file that can be replaced. Choose another name."},
        {at("device.csv"), at("device.csv") + " isn't a file that can be replaced. Choose another name."},
        {at("to pipe.csv"), at("to pipe.csv") + " isn't a file that can be replaced. Choose another name."},
        {at("loop.csv"), at("loop.csv") + " isn't a file that can be replaced. Choose another name."},
        {at("dangling.csv"), "No failure, but {\"ok\":null}"},
    };
    std::vector requests{
        request_text("create_company",
                     {{"name", "Acme Ltd."}, {"fiscalYearStartMonth", 1}, {"modules", std::vector<std::string>{}}}),
        request_text("open_company", {{"file", "acme-ltd.sqlite"}})};
    for (const auto& [path, sentence] : cases) {
        requests.push_back(request_text("make_accountant_package", {{"path", path}}));
        requests.push_back(request_text("save_csv", {{"path", path}, {"contents", "a,b"}}));
    }

    const auto replies = drive.replies(requests);
    ASSERT_EQ(replies.size(), requests.size());
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const auto& [path, sentence] = cases[index];
        EXPECT_EQ(error_in(replies[2 + 2 * index]), sentence) << path;
        EXPECT_EQ(error_in(replies[3 + 2 * index]), sentence) << path;
    }
    EXPECT_EQ(std::filesystem::symlink_status(at("pipe.csv")).type(), std::filesystem::file_type::fifo);
    for (const char* link : {"device.csv", "to pipe.csv", "loop.csv"}) {
        EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(at(link)))) << link;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(at("dangling.csv"))));
}

} // namespace
} // namespace quorin::test
