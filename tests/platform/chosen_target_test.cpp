#include "accountant/changes_file.h"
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

// A package, changes or a CSV saved over a company file or its log would be books lost for good.
TEST(ChosenTarget, NothingIsSavedAmongTheCompanyFiles) {
    const UnprivilegedDrive drive;
    const auto companies = drive.home() / ".local/share/ca.quorin.accounting/companies";
    const auto link = drive.home() / "link to books.csv";
    const auto folder_link = drive.home() / "link to folder";
    const auto create = [](const char* name) {
        return request_text("create_company",
                            {{"name", name}, {"fiscalYearStartMonth", 1}, {"modules", std::vector<std::string>{}}});
    };
    // The first request creates the folder, so that the links lead to something.
    drive.replies({create("Acme Ltd.")});
    std::filesystem::create_symlink(companies / "acme-ltd.sqlite", link);
    std::filesystem::create_symlink(companies, folder_link);

    const std::vector<Path> targets{
        companies / "acme-ltd.sqlite",
        companies / "acme-ltd.sqlite-wal",
        companies / "acme-ltd.sqlite-shm",
        companies / "acme-ltd.sqlite-journal",
        companies / "other-co.sqlite",
        companies / "new.csv",
        companies / "replaced/old.csv",
        link,
        folder_link / "acme-ltd.sqlite",
        drive.home() / ".local/share/ca.quorin.accounting/../ca.quorin.accounting/companies/other-co.sqlite",
    };
    std::vector requests{create("Other Co"), request_text("open_company", {{"file", "acme-ltd.sqlite"}}),
                         request_text("set_accountant_profile", {{"profile", accountant::Sender{.name = "Pat"}}})};
    for (const auto& target : targets) {
        for (const char* command : {"make_accountant_package", "export_accountant_changes"}) {
            requests.push_back(request_text(command, {{"path", target.native()}}));
        }
        requests.push_back(request_text("save_csv", {{"path", target.native()}, {"contents", "a,b"}}));
    }
    for (const char* file : {"other-co.sqlite", "acme-ltd.sqlite"}) {
        requests.push_back(request_text("open_company", {{"file", file}}));
        requests.push_back(request_text("list_accounts"));
    }

    const auto replies = drive.replies(requests);
    ASSERT_EQ(replies.size(), requests.size());
    const auto sentence = fmt::format("Quorin Accounting keeps its own books in {}, so nothing is saved there. Choose "
                                      "another place for the file.",
                                      companies.native());
    for (std::size_t index = 0; index < 3 * targets.size(); ++index) {
        EXPECT_EQ(error_in(replies[3 + index]), sentence) << targets[index / 3] << " " << requests[3 + index];
    }
    for (std::size_t index = 3 + 3 * targets.size(); index < replies.size(); ++index) {
        EXPECT_TRUE(replies[index].starts_with("{\"ok\":")) << replies[index];
    }
    EXPECT_FALSE(std::filesystem::exists(companies / "new.csv"));
    EXPECT_FALSE(std::filesystem::exists(companies / "replaced"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

} // namespace
} // namespace quorin::test
