/*
 * Exercises the saving of backups through the program's commands: their names and contents, when
 * one falls due, where they may go and what a failure leaves. Tests on the fixture work on the
 * open company, call back_up_company, then compare views that must agree: the files in the folder,
 * the list in get_backup_status, and the books read back through SQLite or inspect_backup. The
 * last test sends batches of requests to a separate driver instead, where the books can be given a
 * second path, and matches replies to requests by position.
 */
#include "backups/backups.h"
#include "support/books_test.h"
#include "support/full_disk.h"
#include "support/unprivileged_drive.h"

#include <thread>

namespace quorin::test {
namespace {

class Backups : public BooksTest {
protected:
    backups::BackupFolderInfo status() { return call<backups::BackupFolderInfo>("get_backup_status"); }
    backups::BackupRecord back_up() { return call<backups::BackupRecord>("back_up_company"); }

    // Where backups go while no folder has been chosen. It must match the program's default, since
    // the tests that look here never set one.
    const Path folder = home / "Documents/Quorin Accounting Backups";
};

TEST_F(Backups, AreSingleFilesThatNeverReplaceEachOther) {
    post(transfer("2026-03-01", "6100", "1010", 500'00_cents));
    const auto first = back_up();
    // Taken straight after the first, usually within the same minute, so the date and four digits
    // in the name can't be relied on to tell the two apart.
    const auto second = back_up();
    EXPECT_THAT(first.file_name, testing::MatchesRegex(R"(acme-ltd [0-9-]{10} [0-9]{4}\.quorinbackup)"));
    EXPECT_THAT(names_in(folder), testing::UnorderedElementsAre(first.file_name, second.file_name));
    EXPECT_EQ(status().recent.at(0).file_name, second.file_name);

    db::Connection backup{folder / first.file_name, db::Connection::Access::read_only};
    // SQLite keeps WAL mode in the file itself, so "delete" shows that the backup can be read
    // without a log beside it.
    EXPECT_EQ(backup.one<std::string>("PRAGMA journal_mode"), "delete");
    EXPECT_EQ(backup.one<Cents>("SELECT sum(debit_cents) FROM journal_lines"), 500'00_cents);
}

TEST_F(Backups, KeepTheLettersOfANameWithAccents) {
    open_new_company("Maple Café Ltée");
    EXPECT_THAT(back_up().file_name, StartsWith("maple-cafe-ltee "));
}

TEST_F(Backups, AreDueWeeklyOnceThereIsSomethingToLose) {
    EXPECT_FALSE(status().due);
    post(transfer("2026-03-01", "6100", "1010", 500'00_cents));
    EXPECT_TRUE(status().due);

    back_up();
    // 167 hours is 6 days and 23 hours, which counts as 6 whole days and isn't due; 169 hours is
    // past the 168 of a full week, and is.
    sql().execute("UPDATE backups SET made_at = datetime('now', '-167 hours')");
    EXPECT_EQ(status().days_since, 6);
    EXPECT_FALSE(status().due);
    sql().execute("UPDATE backups SET made_at = datetime('now', '-169 hours')");
    EXPECT_TRUE(status().due);
}

TEST_F(Backups, GoToTheChosenFolder) {
    const auto drive = (home / "usb").native();
    EXPECT_EQ(failure("set_backup_folder", {{"folder", drive}}), "The folder " + drive + " wasn't found.");
    platform::create_private_folder(drive);
    call("set_backup_folder", {{"folder", " " + drive + " "}});
    EXPECT_EQ(back_up().folder, drive);

    std::filesystem::remove_all(drive);
    // A plain file now stands at the path chosen while it was a folder, so the setting is
    // unchanged and back_up_company has to find this out itself.
    platform::replace_file(drive, "");
    EXPECT_EQ(refusal("back_up_company"),
              drive + " isn't a folder, so nothing was saved. Choose another place, then try again.");
    // A blank folder clears the choice and brings back the default.
    call("set_backup_folder", {{"folder", " "}});
    EXPECT_TRUE(status().default_folder);
}

TEST_F(Backups, LeaveNothingBehindWhenTheyFail) {
    const auto on_full_disk = [&] {
        // Lives until the lambda returns, so the shortage covers this one command and not the
        // steps after it.
        const FullDisk disk{40'000};
        return failure("back_up_company");
    };
    EXPECT_THAT(on_full_disk(), HasSubstr("disk"));

    sql().execute("UPDATE company_info SET copy_id = 'c', copy_made_at = '2026-03-14 09:00:00'");
    call("open_company", {{"file", "acme-ltd.sqlite"}});
    EXPECT_THAT(refusal("back_up_company"), StartsWith("This is an accountant's copy"));

    // Checked after both failures, so a partial file or a logged row left by either would show.
    EXPECT_THAT(names_in(folder), IsEmpty());
    EXPECT_THAT(status().recent, IsEmpty());
}

TEST_F(Backups, KeepTheirOwnCompanysNameThroughASwitch) {
    open_new_company("Birch");
    // Declared before the loop and joined by its destructor, so companies keep switching through
    // all ten backups.
    const std::jthread switching{[&](const std::stop_token& stop) {
        for (int n = 0; !stop.stop_requested(); ++n) {
            send("open_company", {{"file", n % 2 == 0 ? "acme-ltd.sqlite" : "birch.sqlite"}});
        }
    }};
    for (int n = 0; n < 10; ++n) {
        const auto name = back_up().file_name;
        // Which company is open at each backup is left to chance, so the expected name comes from
        // the books inside: a file named "birch ..." that held Acme's books would be inspected as
        // acme-ltd.sqlite and fail.
        const auto file = call("inspect_backup", {{"path", (folder / name).native()}})["file"];
        EXPECT_THAT(name, StartsWith(Path{*file.string()}.stem().native()));
    }
}

// Backups kept among the books would be lost with them, and a relative folder would mean wherever the program was
// started. The folder is known by what it is on the disk, so a second path to the books is refused too.
TEST(BackupFolder, IsAWholePathApartFromTheBooks) {
    UnprivilegedDrive drive;
    const auto& home = drive.home();
    const auto app = home / ".local/share/ca.quorin.accounting";
    const auto companies = app / "companies";
    const auto open = request_text("open_company", {{"file", "acme-ltd.sqlite"}});
    drive.replies({create_company_request("Acme Ltd.")});
    std::filesystem::create_directories(companies / "replaced");
    std::filesystem::create_directories(home / "books");
    std::filesystem::create_directories(home / "Backups");
    for (const auto& folder : {companies / "replaced", home / "Backups"}) {
        UnprivilegedDrive::hand_over(folder);
    }
    // The same folder under a path that doesn't begin with the program's own, so comparing the
    // text of paths wouldn't recognise it.
    drive.bind(companies, home / "books");

    const auto among_books = fmt::format(
        "Quorin Accounting keeps its own books in {}, so backups can't be kept there. Choose a folder outside it.",
        app.native());
    // The accepted folder stands last, so it is the one in force when the backup is requested
    // after these cases.
    const std::pair<std::string, std::string> cases[] = {
        {companies.native(), among_books},
        {(companies / "replaced").native(), among_books},
        {app.native(), among_books},
        {(home / "books").native(), among_books},
        {"Documents", "Choose the backup folder by its full path, such as /home/you/Backups: Documents isn't one."},
        {".", "Choose the backup folder by its full path, such as /home/you/Backups: . isn't one."},
        {(home / "Backups").native(), "No failure"},
    };
    std::vector requests{open};
    for (const auto& [folder, sentence] : cases) {
        requests.push_back(request_text("set_backup_folder", {{"folder", folder}}));
    }
    requests.push_back(request_text("back_up_company"));
    const auto replies = drive.replies(requests);
    ASSERT_EQ(replies.size(), requests.size());
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        // Reply 0 answers the opening of the company, so case 0 is answered by reply 1.
        EXPECT_THAT(error_in(replies[1 + index]), StartsWith(cases[index].second)) << cases[index].first;
    }
    EXPECT_THAT(replies.back(), HasSubstr(fmt::format("\"folder\":\"{}\"", (home / "Backups").native())));

    // A folder set by hand among the books, or through a second path to them, takes no backup either.
    for (const auto& folder : {companies, home / "books"}) {
        // Written straight to the settings, this folder never passes the checks of
        // set_backup_folder, so the backup itself must refuse it.
        platform::replace_file(app / "settings.json",
                               fmt::format(R"({{"backup_folder": {}}})", json::to_text(folder.native())));
        UnprivilegedDrive::hand_over(app / "settings.json");
        const auto backed_up = drive.replies({open, request_text("back_up_company")});
        EXPECT_EQ(error_in(backed_up.back()),
                  fmt::format("Quorin Accounting keeps its own books in {}, so backups aren't saved there. Choose "
                              "another backup folder in Settings.",
                              app.native()))
            << folder;
    }
    // One sweep serves both paths, as they lead to the same folder.
    for (const auto& entry : std::filesystem::directory_iterator{companies}) {
        EXPECT_NE(entry.path().extension(), ".quorinbackup") << entry.path();
    }
}

} // namespace
} // namespace quorin::test
