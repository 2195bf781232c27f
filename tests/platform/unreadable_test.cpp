/*
 * Sends the program one batch of requests that name unreadable files or hold malformed text, and
 * compares each reply with the exact sentence expected. The files are made first, then the
 * requests are queued, then the replies are read through a single iterator. Replies are matched by
 * position alone, so a request added or moved needs its check added or moved to the same place.
 */
#include "support/app.h"
#include "support/checks.h"
#include "support/unprivileged_drive.h"

#include <sys/stat.h>

#include <fstream>

namespace quorin::test {
namespace {

// Whatever is chosen to be read, the answer says in the program's words what is wrong with it and what to do.
TEST(Unreadable, FilesAreRefusedInWordsThatNameThem) {
    const UnprivilegedDrive drive;
    const auto& home = drive.home();
    const auto at = [&](const std::string& name) { return (home / name).native(); };
    // Nothing writes to this pipe, so an ordinary open for reading would block; the reply can come
    // only if the program avoids that wait.
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(at("folder"));
    {
        // Past the largest changes file, without taking the room.
        std::ofstream{at("huge.quorinchanges")};
        // 64 << 20 is 67,108,864 bytes, and the one added makes the file a single byte too large.
        std::filesystem::resize_file(at("huge.quorinchanges"), (std::uintmax_t{64} << 20) + 1);
    }
    for (const char* made : {"pipe", "folder", "huge.quorinchanges"}) {
        UnprivilegedDrive::hand_over(at(made));
    }
    // Common Linux file systems allow 255 bytes in a name, so 300 can't even be looked up.
    const auto long_name = at(std::string(300, 'x'));

    // Each sentence starts with a space because the check puts the path in front of it.
    // /proc/self/mem can be opened, but reading it from the start fails, which tests an error that
    // comes after the open.
    const std::pair<std::string, std::string> cases[] = {
        {at("pipe"), " isn't a file that can be read, but a pipe, a device or the like. Choose a file."},
        {"/dev/null", " isn't a file that can be read, but a pipe, a device or the like. Choose a file."},
        {at("folder"), " is a folder. Choose a file in it."},
        {at("missing"), " doesn't exist. Choose another file."},
        {long_name, " has a name too long for this computer. Choose a file with a shorter name."},
        {"/proc/self/mem", " couldn't be read (Input/output error). Copy it to another place, then try again."},
    };
    std::vector requests{create_company_request("Acme Ltd."),
                         request_text("open_company", {{"file", "acme-ltd.sqlite"}})};
    const char* readers[] = {"inspect_backup", "inspect_accountant_package", "preview_accountant_changes"};
    for (const auto& [path, sentence] : cases) {
        for (const char* command : readers) {
            requests.push_back(request_text(command, {{"path", path}}));
        }
    }
    requests.push_back(request_text("preview_accountant_changes", {{"path", at("huge.quorinchanges")}}));
    // This path is for writing, so the same long name gets a different ending: nothing was saved.
    requests.push_back(request_text("make_accountant_package", {{"path", long_name}}));
    // Half of a character, as pasted text can hold, and bytes that are no character.
    requests.push_back(
        R"({"cmd": "create_account", "args": {"account": {"number": "6280", "name": "Fees \ud83d", "type": "expense"}}})");
    // An ordinary literal, because a raw one would send a backslash and three letters instead of
    // the single byte 0xFF.
    requests.push_back("{\"cmd\": \"create_account\", \"args\": {\"account\": {\"number\": \"6280\", \"name\": "
                       "\"Fees \xff\", \"type\": \"expense\"}}}");

    const auto replies = drive.replies(requests);
    // 2 to set up, 6 paths times 3 readers, and 4 single requests make 24. Stopping here on a
    // mismatch keeps the iterator below from running past the end.
    ASSERT_EQ(replies.size(), requests.size());
    // Skips the replies to creating and opening the company.
    auto reply = replies.begin() + 2;
    for (const auto& [path, sentence] : cases) {
        for (const char* command : readers) {
            const auto said = error_in(*reply++);
            // The package reader can only say that what it read is no package.
            const bool is_no_package = path == "/proc/self/mem" && command == std::string_view{readers[1]};
            EXPECT_EQ(said, is_no_package
                                ? "That file isn't a package of books from Quorin Accounting. Ask your client "
                                  "to send it again."
                                : path + sentence)
                << command;
        }
    }
    EXPECT_EQ(error_in(*reply++), at("huge.quorinchanges") + " is larger than any such file, so it wasn't read. Choose "
                                                             "the file itself, as it was made.");
    EXPECT_EQ(error_in(*reply++),
              long_name + " has a name too long for this computer, so nothing was saved. Choose a shorter name, then "
                          "try again.");
    EXPECT_EQ(error_in(*reply++), "A text holds half of a character (a lone surrogate), so it can't be read. Type or "
                                  "paste the text again.");
    EXPECT_EQ(error_in(*reply++),
              "A text holds bytes that are no UTF-8 character, so it can't be read. Send it again as UTF-8.");
}

} // namespace
} // namespace quorin::test
