// Each write and each sync of an operation fails in its turn.

#include "system/failing_disk.h"
#include "system/interruption_test.h"

#include <set>

namespace quorin::test {
namespace {

class DiskFails : public InterruptionTest, public testing::WithParamInterface<DiskFault> {
protected:
    /// From the same books every time, with an answered change that is still only in the log. `check` is given the
    /// books as they were, and whether the request succeeded.
    template <class Check>
    void at_every_write_of(const std::string& request, Check check) {
        call("close_company");
        copy_folder(companies_folder(), home / "saved");
        start_over();
        const auto before = contents();
        ASSERT_THAT(commands::dispatch(state, request), StartsWith(R"({"ok")"));
        const auto after = contents();

        int failures = 0;
        for (int nth = 1; !HasFailure(); ++nth) {
            start_over();
            disk.fail_at(nth, GetParam());
            const auto reply = commands::dispatch(state, request);
            if (!disk.mend()) {
                break;
            }
            SCOPED_TRACE(fmt::format("{} failed at write {}: {}", request, nth, reply));
            const bool succeeded = reply.starts_with(R"({"ok")");
            failures += succeeded ? 0 : 1;
            // The user learns what became of the work, in words of the program's own.
            if (!succeeded) {
                EXPECT_THAT(*json::parse(reply)["error"].string(),
                            testing::AnyOf(disk_full_sentence, disk_failed_sentence,
                                           StartsWith("The disk failed, so this may or may not have been saved."),
                                           StartsWith("There isn't room for these books in "),
                                           StartsWith("The backup was saved as ")));
            }
            // Only a disk that stays dead may leave the outcome unsure, and then the user is told so.
            const bool is_unsure = GetParam() == DiskFault::dead && reply.find("may or may not") != std::string::npos;
            EXPECT_THAT(contents_after_a_crash(),
                        testing::AnyOf(succeeded ? after : before, succeeded || is_unsure ? after : before));
            EXPECT_EQ(contents(), succeeded ? after : before);
            expect_nothing_unfinished(companies_folder());
            check(before, succeeded);

            if (!succeeded) {
                if (!commands::current_company_path(state)) {
                    call("open_company", {{"file", file}});
                }
                EXPECT_THAT(commands::dispatch(state, request), StartsWith(R"({"ok")")) << "on trying again";
                EXPECT_EQ(contents(), after);
            }
        }
        EXPECT_GT(failures, 0);
    }

    bool would_be_accepted(const std::string& request) {
        std::optional<db::Transaction> never_committed;
        state.with_books([&](db::Connection& books) { never_committed.emplace(books); });
        return commands::dispatch(state, request).starts_with(R"({"ok")");
    }

    FailingDisk disk;
    const Path backup_folder = home / "Documents/Quorin Accounting Backups";

private:
    void start_over() {
        call("close_company");
        copy_folder(home / "saved", companies_folder());
        std::filesystem::remove_all(backup_folder);
        call("open_company", {{"file", file}});
        call("set_gst_hst_frequency", {{"frequency", "annual"}});
    }

    /// The log alone says what a program that starts afresh will find.
    Contents contents_after_a_crash() {
        copy_folder(companies_folder(), home / "crashed");
        platform::remove_quietly(home / "crashed" / (file + "-shm"));
        return contents_of(home / "crashed" / file);
    }
};

TEST_P(DiskFails, DuringAPosting) {
    std::set<std::string> untried{"post_journal_entry", "save_invoice", "create_bill_payment", "post_pay_run"};
    while (!untried.empty() && !HasFailure()) {
        const auto request = next_request();
        const auto command = *json::parse(request)["cmd"].string();
        if (untried.contains(command) && would_be_accepted(request)) {
            untried.erase(command);
            at_every_write_of(request, [](const Contents&, bool) {});
        } else {
            commands::dispatch(state, request);
        }
    }
}

TEST_P(DiskFails, DuringABackup) {
    at_every_write_of(request_text("back_up_company"), [&](const Contents& before, bool succeeded) {
        // A whole backup is kept even when it couldn't be added to the list.
        const auto backups = contents_in(backup_folder);
        EXPECT_THAT(backups, testing::Each(before));
        EXPECT_TRUE(!succeeded || backups.size() == 1);
        EXPECT_EQ(call<backups::BackupFolderInfo>("get_backup_status").recent.size(), succeeded ? 1 : 0);
    });
}

TEST_P(DiskFails, DuringARestore) {
    const auto backup = home / "chosen.quorinbackup";
    std::filesystem::rename(back_up(), backup);
    keep_books(20);
    at_every_write_of(request_text("restore_backup", as_inspected(*this, "restore_backup", backup.native())),
                      [&](const Contents& before, bool succeeded) {
                          EXPECT_EQ(contents_in(companies_folder() / "replaced"),
                                    std::vector(succeeded ? 1 : 0, before));
                      });
}

INSTANTIATE_TEST_SUITE_P(Faults, DiskFails, testing::Values(DiskFault::glitch, DiskFault::full, DiskFault::dead));

} // namespace
} // namespace quorin::test
