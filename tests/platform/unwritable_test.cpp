/*
 * Makes one place after another impossible to write to and checks that the program names that
 * place, says nothing was saved and goes on answering. Each test first creates a company while all
 * is writable, then spoils a folder or limits file size, then sends requests through the fixture.
 * The first test is a chain: each step undoes the fault before it, so that the next fault is the
 * one reported. Its steps can't be reordered freely.
 */
#include "support/app.h"
#include "support/checks.h"
#include "support/unprivileged_drive.h"

namespace quorin::test {
namespace {

namespace fs = std::filesystem;

// Gives the bare sentence when the reply holds an error, and otherwise the whole reply, so a test
// can still match a success by its {"ok": prefix.
std::string answer_of(const std::string& reply) {
    const auto document = json::parse(reply);
    return document["error"].string() != nullptr ? *document["error"].string() : reply;
}

class Unwritable : public testing::Test {
protected:
    /// The answers to the requests after the company is opened.
    std::vector<std::string> answers(const std::vector<std::string>& requests,
                                     std::optional<std::int64_t> file_size_limit = {}) {
        std::vector all{request_text("open_company", {{"file", "acme-ltd.sqlite"}})};
        all.insert(all.end(), requests.begin(), requests.end());
        auto replies = drive.run(all, file_size_limit).replies;
        EXPECT_EQ(replies.size(), all.size());
        EXPECT_THAT(replies.front(), StartsWith(R"({"ok":)"));
        std::vector<std::string> found;
        // Starts at 1 to leave out the reply to opening the company, checked just above, so that
        // the answers line up with the requests passed in.
        for (std::size_t index = 1; index < replies.size(); ++index) {
            found.push_back(answer_of(replies[index]));
        }
        return found;
    }

    static std::string not_writable(const Path& folder) {
        return folder.native() + " can't be written to, so nothing was saved. Choose another place, or get the right "
                                 "to write there, then try again.";
    }

    // The paths below are built from this member and from each other, so the order of declaration
    // matters.
    const UnprivilegedDrive drive;
    const Path app = drive.home() / ".local/share/ca.quorin.accounting";
    const Path documents = drive.home() / "Documents";
    const Path backups = documents / "Quorin Accounting Backups";
};

// A folder that can't be written says which it is, and that nothing was saved, as a full disk does.
TEST_F(Unwritable, FoldersAnswerInASentenceThatNamesThem) {
    drive.run(
        {request_text("create_company",
                      {{"name", "Acme Ltd."}, {"fiscalYearStartMonth", 1}, {"modules", std::vector<std::string>{}}})});
    fs::create_directory(documents);
    // The folder can be listed and entered, but nothing can be created in it.
    fs::permissions(documents, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THAT(answers({request_text("back_up_company")}), ElementsAre(not_writable(documents)));

    UnprivilegedDrive::hand_over(documents);
    fs::permissions(documents, fs::perms::owner_all);
    // Unlike Documents a moment ago, this folder isn't handed over, so the refusal moves one level
    // down and names it.
    fs::create_directory(backups);
    EXPECT_THAT(answers({request_text("back_up_company")}), ElementsAre(not_writable(backups)));

    // fs::remove throws on a folder that isn't empty, so this also shows that the refused backup
    // left nothing behind. An empty file then takes the folder's name.
    fs::remove(backups);
    platform::replace_file(backups, "");
    EXPECT_THAT(answers({request_text("back_up_company")}),
                ElementsAre(backups.native() + " isn't a folder, so nothing was saved. Choose another place, then try "
                                               "again."));

    // A folder now stands where the settings file has to go, so saving the setting fails although
    // the chosen backup folder itself is fine.
    fs::create_directory(app / "settings.json");
    EXPECT_THAT(answers({request_text("set_backup_folder", {{"folder", drive.home().native()}})}),
                ElementsAre((app / "settings.json").native() +
                            " is a folder, so nothing was saved. Choose another name, then try again."));

    fs::remove(app / "settings.json");
    fs::permissions(app / "companies", fs::perms::owner_read | fs::perms::owner_exec);
    // Sent without answers(), which expects the company to open; here opening is refused as well
    // as creating, with the same sentence.
    const auto replies = drive.replies(
        {request_text("create_company",
                      {{"name", "Beta Co"}, {"fiscalYearStartMonth", 1}, {"modules", std::vector<std::string>{}}}),
         request_text("open_company", {{"file", "acme-ltd.sqlite"}})});
    EXPECT_THAT(replies, ElementsAre(R"({"error":")" + not_writable(app / "companies") + R"("})",
                                     R"({"error":")" + not_writable(app / "companies") + R"("})"));
    // Deleting what a folder holds takes the right to write to it, so that right is given back
    // before the drive is destroyed.
    fs::permissions(app / "companies", fs::perms::owner_all);
}

// A file that may grow no bigger fails like a full disk, and the program carries on.
TEST_F(Unwritable, AFileSizeLimitIsAFullDisk) {
    drive.run(
        {request_text("create_company",
                      {{"name", "Acme Ltd."}, {"fiscalYearStartMonth", 1}, {"modules", std::vector<std::string>{}}})});
    const auto csv = (drive.home() / "export.csv").native();
    const auto full = std::string{disk_full_sentence};
    // The limit is 100,000 bytes and the CSV is 200,000, so its write fails partway. The accounts
    // are listed last, in the same run, to show that the program outlived both failures.
    EXPECT_THAT(answers({request_text("back_up_company"),
                         request_text("save_csv", {{"path", csv}, {"contents", std::string(200'000, 'x')}}),
                         request_text("list_accounts")},
                        100'000),
                ElementsAre(full, full, StartsWith(R"({"ok":[)")));
    // What was written before the limit must not be left under the chosen name.
    EXPECT_FALSE(fs::exists(csv));
}

} // namespace
} // namespace quorin::test
