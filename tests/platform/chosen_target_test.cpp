/*
 * Sends the program batches of requests to save files at awkward paths, then checks its replies
 * and the disk to see that its own books and backups are untouched. A batch gets one reply for
 * each request in the same order, so a reply is found by the position of its request, and the
 * sizes are compared before that is relied on. Files last from one batch to the next, while later
 * batches that work on a company open it again. The last two tests keep changing where a folder's
 * name leads, from a second thread, while a batch runs.
 */
#include "accountant/changes_file.h"
#include "support/app.h"
#include "support/checks.h"
#include "support/unprivileged_drive.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace quorin::test {
namespace {

// Whatever stands at a chosen path that isn't a file is still there afterwards, and nothing was written.
TEST(ChosenTarget, OnlyAFileIsReplaced) {
    const UnprivilegedDrive drive;
    const auto& home = drive.home();
    const auto at = [&](const char* name) { return (home / name).native(); };
    // Opening a named pipe for writing normally waits for a reader, so a program that opened the
    // path before asking what it is would hang here and never answer.
    ASSERT_EQ(mkfifo(at("pipe.csv").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", at("device.csv"));
    std::filesystem::create_symlink(at("pipe.csv"), at("to pipe.csv"));
    // A link to itself has no end to arrive at, so looking it up gives an error, which mustn't be
    // taken to mean that nothing is there.
    std::filesystem::create_symlink(at("loop.csv"), at("loop.csv"));
    std::filesystem::create_symlink(at("nowhere"), at("dangling.csv"));

    // The dangling link is the one path here that is accepted, as nothing stands at its end. The
    // text beside it is what error_in gives for a reply without an error.
    const std::pair<std::string, std::string> cases[] = {
        {"books.csv", "Choose where to save the file: books.csv isn't a full path."},
        {at("pipe.csv"), at("pipe.csv") + " isn't a file that can be replaced. Choose another name."},
        {at("device.csv"), at("device.csv") + " isn't a file that can be replaced. Choose another name."},
        {at("to pipe.csv"), at("to pipe.csv") + " isn't a file that can be replaced. Choose another name."},
        {at("loop.csv"), at("loop.csv") + " isn't a file that can be replaced. Choose another name."},
        {at("dangling.csv"), "No failure, but {\"ok\":null}"},
        {"/proc/self/mem", "/proc/self/mem isn't a file that can be replaced. Choose another name."},
        {"/proc/self/fd/77", "/proc/self/fd/77 isn't a file that can be replaced. Choose another name."},
    };
    std::vector requests{create_company_request("Acme Ltd."),
                         request_text("open_company", {{"file", "acme-ltd.sqlite"}})};
    for (const auto& [path, sentence] : cases) {
        requests.push_back(request_text("make_accountant_package", {{"path", path}}));
        requests.push_back(request_text("save_csv", {{"path", path}, {"contents", "a,b"}}));
    }

    const auto replies = drive.replies(requests);
    ASSERT_EQ(replies.size(), requests.size());
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const auto& [path, sentence] = cases[index];
        // Two replies for the setup come first, then two for each path: case 5, the dangling link,
        // is answered at 12 and 13.
        EXPECT_EQ(error_in(replies[2 + 2 * index]), sentence) << path;
        EXPECT_EQ(error_in(replies[3 + 2 * index]), sentence) << path;
    }
    // symlink_status looks at the link itself and not at what it leads to, so it shows whether the
    // link was replaced. It also works on the loop, where following would fail.
    EXPECT_EQ(std::filesystem::symlink_status(at("pipe.csv")).type(), std::filesystem::file_type::fifo);
    for (const char* link : {"device.csv", "to pipe.csv", "loop.csv"}) {
        EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(at(link)))) << link;
    }
    // The save put a file in the place of the link and didn't follow it.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(at("dangling.csv"))));
}

// A package, changes or a CSV saved over a company file or its log would be books lost for good.
TEST(ChosenTarget, NothingIsSavedAmongTheCompanyFiles) {
    const UnprivilegedDrive drive;
    const auto companies = drive.home() / ".local/share/ca.quorin.accounting/companies";
    const auto link = drive.home() / "link to books.csv";
    const auto folder_link = drive.home() / "link to folder";
    const auto create = [](const char* name) { return create_company_request(name); };
    // The first request creates the folder, so that the links lead to something.
    drive.replies({create("Acme Ltd.")});
    std::filesystem::create_symlink(companies / "acme-ltd.sqlite", link);
    std::filesystem::create_symlink(companies, folder_link);
    // Links whose end doesn't exist yet: a print would make the file that they name.
    const auto leads_nowhere_yet = drive.home() / "printed.pdf";
    const auto relative = drive.home() / "relative.pdf";
    const auto chain = drive.home() / "chain.pdf";
    std::filesystem::create_symlink(companies / "printed.sqlite", leads_nowhere_yet);
    // A relative link is read from the folder it stands in, here the home folder. The folder "new"
    // doesn't exist, so this path can't be resolved to its end, and the chain reaches the
    // companies folder only through a second link.
    std::filesystem::create_symlink(".local/share/ca.quorin.accounting/companies/new/printed.pdf", relative);
    std::filesystem::create_symlink("printed.pdf", chain);

    // SQLite keeps recent changes in -wal and what it needs to undo an unfinished one in -journal,
    // so a file saved over either can cost data just as one saved over the database can. Names
    // that nothing uses yet are refused too, because the rule covers the whole folder and not a
    // list of files.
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
        leads_nowhere_yet,
        relative,
        chain,
    };
    std::vector requests{create("Other Co"), request_text("open_company", {{"file", "acme-ltd.sqlite"}}),
                         request_text("set_accountant_profile", {{"profile", accountant::Sender{.name = "Pat"}}})};
    for (const auto& target : targets) {
        for (const char* command : {"make_accountant_package", "export_accountant_changes"}) {
            requests.push_back(request_text(command, {{"path", target.native()}}));
        }
        requests.push_back(request_text("save_csv", {{"path", target.native()}, {"contents", "a,b"}}));
    }
    // Opening both companies and reading their accounts after the attempts would fail if a
    // database had been overwritten.
    for (const char* file : {"other-co.sqlite", "acme-ltd.sqlite"}) {
        requests.push_back(request_text("open_company", {{"file", file}}));
        requests.push_back(request_text("list_accounts"));
    }

    const auto replies = drive.replies(requests);
    ASSERT_EQ(replies.size(), requests.size());
    const auto sentence = fmt::format("Quorin Accounting keeps its own books in {}, so nothing is saved there. Choose "
                                      "another place for the file.",
                                      companies.parent_path().native());
    // Three setup requests come first and each target has three of its own. Index 4, for example,
    // is reply 7: targets[1], the -wal file, with the second command.
    for (std::size_t index = 0; index < 3 * targets.size(); ++index) {
        EXPECT_EQ(error_in(replies[3 + index]), sentence) << targets[index / 3] << " " << requests[3 + index];
    }
    for (std::size_t index = 3 + 3 * targets.size(); index < replies.size(); ++index) {
        EXPECT_TRUE(replies[index].starts_with("{\"ok\":")) << replies[index];
    }
    EXPECT_FALSE(std::filesystem::exists(companies / "new.csv"));
    // The refusal has to come before missing parent folders are made, or an empty folder would be
    // left among the books.
    EXPECT_FALSE(std::filesystem::exists(companies / "replaced"));
    for (const auto& kept_link : {link, leads_nowhere_yet, relative, chain}) {
        EXPECT_TRUE(std::filesystem::is_symlink(kept_link)) << kept_link;
    }
    EXPECT_FALSE(std::filesystem::exists(companies / "printed.sqlite"));
    EXPECT_FALSE(std::filesystem::exists(companies / "new"));
}

// Gives two requests for each file, so the answer for file i is at 2i + 1 within the group. A
// command acts on the company opened last, so each file is opened right before its command, and
// the last file is still open afterwards.
std::vector<std::string> in_each_company(const std::vector<std::string>& files, const std::string& command) {
    std::vector<std::string> requests;
    for (const auto& file : files) {
        requests.push_back(request_text("open_company", {{"file", file}}));
        requests.push_back(request_text(command, {{"asOf", "2026-12-31"}}));
    }
    return requests;
}

// Reads the databases directly and not through the program, with read-only access so that the
// check doesn't write to the books. SQLite answers with the single word "ok" when it finds nothing
// wrong.
void expect_sound(const Path& companies, const std::vector<std::string>& files) {
    for (const auto& file : files) {
        db::Connection books{companies / file, db::Connection::Access::read_only};
        EXPECT_EQ(books.one<std::string>("PRAGMA integrity_check"), "ok") << file;
    }
}

// The books are known by what is on the disk: a second path to the program's folder, by a mount or a hard link,
// leads to the same files. Whatever is kept there, and a backup in the backup folder, is never replaced.
TEST(ChosenTarget, NothingIsSavedOverWhatTheProgramKeepsByAnyPath) {
    UnprivilegedDrive drive;
    const auto& home = drive.home();
    const auto app = home / ".local/share/ca.quorin.accounting";
    const auto companies = app / "companies";
    const std::vector<std::string> files{"self-co.sqlite", "other-co.sqlite"};
    const auto create = [](const char* name) { return create_company_request(name); };
    const auto backups = home / "Backups";
    std::filesystem::create_directory(backups);
    UnprivilegedDrive::hand_over(backups);
    const auto first = drive.replies(
        {create("Self Co"), create("Other Co"), request_text("set_backup_folder", {{"folder", backups.native()}}),
         request_text("open_company", {{"file", "self-co.sqlite"}}), request_text("back_up_company")});
    // The program chooses the name of a backup, so it has to be taken from the reply.
    const auto backup = backups / *json::parse(first.back())["ok"]["fileName"].string();

    for (const char* mount_point : {"books", "elsewhere"}) {
        std::filesystem::create_directory(home / mount_point);
    }
    // The first batch has to run before this, as it makes the folders that are mounted. A bind
    // mount isn't a link, so resolving a path through it doesn't lead back to the original name,
    // and comparing paths would miss it.
    drive.bind(companies, home / "books");
    drive.bind(home / ".local", home / "elsewhere");
    // A second name for the same file, outside the program's folder. Neither its path nor its type
    // tells it from an ordinary file; its identity on the disk does.
    std::filesystem::create_hard_link(companies / "other-co.sqlite", home / "hard link.sqlite");
    UnprivilegedDrive::hand_over(home / "hard link.sqlite");

    const std::vector<Path> own_files{
        home / "books/other-co.sqlite",
        home / "books/other-co.sqlite-wal",
        home / "books/new.csv",
        home / "elsewhere/share/ca.quorin.accounting/companies/other-co.sqlite",
        home / "elsewhere/share/ca.quorin.accounting/settings.json",
        app / "settings.json",
        app / "running.lock",
        app / "new.csv",
        home / "hard link.sqlite",
    };
    auto requests = in_each_company(files, "trial_balance");
    requests.push_back(request_text("set_accountant_profile", {{"profile", accountant::Sender{.name = "Pat"}}}));
    // Into Other Co, the company left open.
    requests.push_back(request_text("post_journal_entry",
                                    {{"entry", R"({"date": "2026-03-01", "lines": [{"accountId": 1, "debitCents": 5},
                                                  {"accountId": 2, "creditCents": 5}]})"_json}}));
    // 6 at this point: two requests for each company, the profile and the posting. Nine targets
    // with three commands each come next, then three for the backup, so "after" is 36 and the
    // backup is answered at 33 to 35.
    const auto first_target = requests.size();
    for (const auto& target : own_files) {
        for (const char* command : {"make_accountant_package", "export_accountant_changes"}) {
            requests.push_back(request_text(command, {{"path", target.native()}}));
        }
        requests.push_back(request_text("save_csv", {{"path", target.native()}, {"contents", "a,b"}}));
    }
    for (const char* command : {"make_accountant_package", "export_accountant_changes"}) {
        requests.push_back(request_text(command, {{"path", backup.native()}}));
    }
    requests.push_back(request_text("save_csv", {{"path", backup.native()}, {"contents", "a,b"}}));
    const auto after = requests.size();
    for (const auto& request : in_each_company(files, "trial_balance")) {
        requests.push_back(request);
    }
    requests.push_back(request_text("accountant_profile"));

    const auto replies = drive.replies(requests);
    ASSERT_EQ(replies.size(), requests.size());
    const auto own_sentence = fmt::format(
        "Quorin Accounting keeps its own books in {}, so nothing is saved there. Choose another place for the file.",
        app.native());
    for (std::size_t index = first_target; index < after; ++index) {
        const bool is_backup = index >= after - 3;
        EXPECT_EQ(error_in(replies[index]),
                  is_backup ? fmt::format("That file is one of the backups in {}, and a backup is never replaced. "
                                          "Choose another name for the file.",
                                          backups.native())
                            : own_sentence)
            << requests[index];
    }
    // Self Co holds what it held, and the posting that Other Co answered before the attempts is still in it.
    for (std::size_t index = 0; index < after; ++index) {
        EXPECT_TRUE(index >= first_target || replies[index].starts_with("{\"ok\":")) << replies[index];
    }
    // Self Co's trial balance from before the attempts must come back word for word. Other Co's
    // was empty at reply 3, ahead of the posting, and has to show the 5 cents afterwards.
    EXPECT_EQ(replies[after + 1], replies[1]);
    EXPECT_THAT(replies[3], HasSubstr("\"lines\":[]"));
    EXPECT_THAT(replies[after + 3], HasSubstr("\"totalDebitCents\":5,"));
    EXPECT_THAT(replies.back(), HasSubstr("\"Pat\""));
    EXPECT_FALSE(std::filesystem::exists(companies / "new.csv"));
    EXPECT_FALSE(std::filesystem::exists(app / "new.csv"));
    expect_sound(companies, files);
}

// A link along the path that is flipped between a harmless folder and the companies folder, while packages are made
// through it, never leads one there: the folder that was checked is the folder that is written in.
TEST(ChosenTarget, TheFolderCheckedIsTheFolderWrittenIn) {
    const UnprivilegedDrive drive;
    const auto& home = drive.home();
    const auto companies = home / ".local/share/ca.quorin.accounting/companies";
    const auto harmless = home / "harmless";
    std::filesystem::create_directory(harmless);
    UnprivilegedDrive::hand_over(harmless);
    std::vector requests{create_company_request("Other Co"), create_company_request("Self Co")};
    drive.replies(requests);

    const auto flip = home / "flip";
    std::filesystem::create_directory_symlink(harmless, flip);
    std::atomic<bool> done = false;
    std::thread flipper{[&] {
        // The new link is made under another name and renamed over the old one. A rename replaces
        // its target in one step, so flip leads somewhere at each moment, while removing and
        // remaking it would leave gaps with no folder at that path.
        for (bool to_books = true; !done; to_books = !to_books) {
            const auto next = home / "flip.next";
            std::filesystem::create_directory_symlink(to_books ? companies : harmless, next);
            std::filesystem::rename(next, flip);
        }
    }};
    // The file is named like a real company. If the link were followed again after the check, just
    // when it leads to the companies folder, a package of Self Co would land on Other Co's books.
    const auto package = request_text("make_accountant_package", {{"path", (flip / "other-co.sqlite").native()}});
    // The replies to these aren't checked one by one, because whether a package is made or refused
    // depends on where the link led at that moment. What counts is the state of Other Co at the
    // end.
    requests.assign(300, package);
    requests.insert(requests.begin(), request_text("open_company", {{"file", "self-co.sqlite"}}));
    requests.push_back(request_text("open_company", {{"file", "other-co.sqlite"}}));
    const auto replies = drive.replies(requests);
    // The thread is stopped and joined before the assertions: a failed ASSERT returns from the
    // test, and destroying a thread that is still joinable ends the whole process.
    done = true;
    flipper.join();

    ASSERT_EQ(replies.size(), requests.size());
    EXPECT_TRUE(replies.back().starts_with("{\"ok\":")) << replies.back();
    db::Connection books{companies / "other-co.sqlite", db::Connection::Access::read_only};
    EXPECT_EQ(books.one<std::string>("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(books.one<std::string>("SELECT name FROM company_info"), "Other Co");
}

// The chosen folder itself, renamed in a loop between a real folder and a link to the companies folder while each
// writer of a chosen folder writes there, leads none of them into the companies folder: SQLite read the held folder's
// link back into its name and made the copy of the books by that name, wherever it led by then.
TEST(ChosenTarget, AFolderSwappedDuringAWriteKeepsEveryFileOutOfTheCompaniesFolder) {
    const UnprivilegedDrive drive;
    const auto& home = drive.home();
    const auto companies = home / ".local/share/ca.quorin.accounting/companies";
    const auto chosen = home / "bk";
    std::filesystem::create_directory(chosen);
    UnprivilegedDrive::hand_over(chosen);
    // An accountant's copy with an entry of its own, for the changes file.
    const auto package = (home / "books.zip").native();
    const auto inspected =
        drive.replies({create_company_request("Acme Ltd."), request_text("open_company", {{"file", "acme-ltd.sqlite"}}),
                       request_text("make_accountant_package", {{"path", package}}),
                       request_text("inspect_accountant_package", {{"path", package}})});
    // Opening a package needs the digest from the reply to its inspection, so it can't go in the
    // same batch.
    const auto made = drive.replies({request_text(
        "open_accountant_package", {{"path", package}, {"digest", json::parse(inspected.back())["ok"]["digest"]}})});
    ASSERT_TRUE(made.back().starts_with("{\"ok\":")) << made.back();
    const auto copy = *json::parse(made.back())["ok"]["file"].string();
    const auto adjusted =
        drive.replies({request_text("open_company", {{"file", copy}}),
                       request_text("set_accountant_profile", {{"profile", accountant::Sender{.name = "Pat"}}}),
                       request_text("post_journal_entry", {{"entry", R"({"date": "2026-03-01", "lines": [
                          {"accountId": 1, "debitCents": 5}, {"accountId": 2, "creditCents": 5}]})"_json}})});
    ASSERT_TRUE(adjusted.back().starts_with("{\"ok\":")) << adjusted.back();
    // Taken once the accountant's copy exists, so that its file is among the names expected later.
    const auto before = names_in(companies);

    const auto link = home / "bk.link";
    std::filesystem::create_directory_symlink(companies, link);
    std::atomic<bool> done = false;
    // Exchanged in one step, so that the name is never free for the program to make a folder there.
    std::thread swapper{[&] {
        while (!done) {
            // bk and bk.link trade places: after an odd number of exchanges bk is the link to the
            // companies folder, and after an even number it is the real folder again. The link
            // holds a full path, so it leads to the same place under either name.
            ASSERT_EQ(renameat2(AT_FDCWD, chosen.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE), 0);
        }
    }};
    const auto in_chosen = [&](const char* name) { return (chosen / name).native(); };
    // The backup request has no path and goes to the folder set at the start of each batch. The
    // changes are exported from the accountant's copy, which holds the entry posted above; the
    // other three writers work from Acme's books.
    const std::tuple<const char*, std::string, std::string> writers[] = {
        {"package", "acme-ltd.sqlite", request_text("make_accountant_package", {{"path", in_chosen("p.zip")}})},
        {"backup", "acme-ltd.sqlite", request_text("back_up_company")},
        {"CSV", "acme-ltd.sqlite", request_text("save_csv", {{"path", in_chosen("r.csv")}, {"contents", "a,b\n"}})},
        {"changes", copy, request_text("export_accountant_changes", {{"path", in_chosen("c.quorinchanges")}})},
    };
    for (const auto& [writer, company, request] : writers) {
        std::vector requests{request_text("open_company", {{"file", company}}),
                             request_text("set_backup_folder", {{"folder", chosen.native()}})};
        // The two requests ahead of these can succeed without any writer having run, so the search
        // for a success below starts after them.
        requests.insert(requests.end(), 150, request);
        const auto replies = drive.replies(requests);
        ASSERT_EQ(replies.size(), requests.size());
        for (const auto& reply : replies) {
            // On Linux, a folder held open can have its name read back through /proc, and the name
            // of one since removed ends in "(deleted)". Neither should reach a reply, where the
            // folder is known by the path that was chosen.
            EXPECT_THAT(reply, Not(HasSubstr("/proc/"))) << writer;
            EXPECT_THAT(reply, Not(HasSubstr("(deleted)"))) << writer;
        }
        // Each writer met the folder as it was chosen too, so that the swap was raced and not simply refused.
        EXPECT_TRUE(std::ranges::any_of(replies.begin() + 2, replies.end(), [](const std::string& reply) {
            return reply.starts_with("{\"ok\":");
        })) << writer;
        // A file that went astray would show as an extra name, even a temporary one left behind.
        EXPECT_EQ(names_in(companies), before) << writer;
    }
    done = true;
    swapper.join();
    expect_sound(companies, {"acme-ltd.sqlite", copy});
}

} // namespace
} // namespace quorin::test
