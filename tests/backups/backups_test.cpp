#include "backups/backups.h"
#include "support/books_test.h"
#include "support/full_disk.h"

#include <thread>

namespace quorin::test {
namespace {

class Backups : public BooksTest {
protected:
    backups::BackupFolderInfo status() { return call<backups::BackupFolderInfo>("get_backup_status"); }
    backups::BackupRecord back_up() { return call<backups::BackupRecord>("back_up_company"); }

    const Path folder = home / "Documents/Quorin Accounting Backups";
};

TEST_F(Backups, AreSingleFilesThatNeverReplaceEachOther) {
    post(transfer("2026-03-01", "6100", "1010", 500'00_cents));
    const auto first = back_up();
    const auto second = back_up();
    EXPECT_THAT(first.file_name, testing::MatchesRegex(R"(acme-ltd [0-9-]{10} [0-9]{4}\.quorinbackup)"));
    EXPECT_THAT(names_in(folder), testing::UnorderedElementsAre(first.file_name, second.file_name));
    EXPECT_EQ(status().recent.at(0).file_name, second.file_name);

    db::Connection backup{folder / first.file_name, db::Connection::Access::read_only};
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
    platform::replace_file(drive, "");
    EXPECT_EQ(refusal("back_up_company"),
              drive + " isn't a folder, so nothing was saved. Choose another place, then try again.");
    call("set_backup_folder", {{"folder", " "}});
    EXPECT_TRUE(status().default_folder);
}

TEST_F(Backups, LeaveNothingBehindWhenTheyFail) {
    const auto on_full_disk = [&] {
        const FullDisk disk{40'000};
        return failure("back_up_company");
    };
    EXPECT_THAT(on_full_disk(), HasSubstr("disk"));

    sql().execute("UPDATE company_info SET copy_id = 'c', copy_made_at = '2026-03-14 09:00:00'");
    call("open_company", {{"file", "acme-ltd.sqlite"}});
    EXPECT_THAT(refusal("back_up_company"), StartsWith("This is an accountant's copy"));

    EXPECT_THAT(names_in(folder), IsEmpty());
    EXPECT_THAT(status().recent, IsEmpty());
}

TEST_F(Backups, KeepTheirOwnCompanysNameThroughASwitch) {
    open_new_company("Birch");
    const std::jthread switching{[&](const std::stop_token& stop) {
        for (int n = 0; !stop.stop_requested(); ++n) {
            send("open_company", {{"file", n % 2 == 0 ? "acme-ltd.sqlite" : "birch.sqlite"}});
        }
    }};
    for (int n = 0; n < 10; ++n) {
        const auto name = back_up().file_name;
        const auto file = call("inspect_backup", {{"path", (folder / name).native()}})["file"];
        EXPECT_THAT(name, StartsWith(Path{*file.string()}.stem().native()));
    }
}

} // namespace
} // namespace quorin::test
