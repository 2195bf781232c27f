// Commands sent at once, as the window's workers send them. scripts/test also runs these under the thread sanitizer.

#include "backups/backups.h"
#include "companies/files.h"
#include "support/books_test.h"

#include <atomic>
#include <thread>

namespace quorin::test {
namespace {

// Repeats commands on several threads while the test's own thread does its work a set number of
// times, then compares the files on disk with what the commands answered. Each posting that
// succeeds is counted in `answered`, so a posting that was lost or written twice shows as a
// difference from the journal entries found. Commands that may arrive while no company is open go
// through call_if_open(), which accepts that one refusal and fails the test on another.
class AtOnce : public BooksTest {
protected:
    /// Does the work so many times, while each of the others is repeated on a thread of its own.
    static void alongside(const std::vector<std::function<void()>>& others, int times,
                          const std::function<void()>& work) {
        // Destroying these on the way out asks each thread to stop and joins it, so nothing is
        // still posting when the caller counts entries.
        std::vector<std::jthread> threads;
        for (const auto& other : others) {
            // The stop is checked only after a round, so each of the others runs at least once
            // even if the work ends first.
            threads.emplace_back([&](const std::stop_token& stop) {
                do {
                    EXPECT_NO_THROW(other());
                    // The lock isn't fair, so a thread that never paused could starve the rest.
                    std::this_thread::sleep_for(std::chrono::milliseconds{1});
                } while (!stop.stop_requested());
            });
        }
        // A failure on any thread ends the rounds early.
        while (times-- > 0 && !HasFailure()) {
            work();
        }
    }

    /// Nothing when it came between one company and the next.
    std::optional<json::Value> call_if_open(std::string_view command, const Arguments& arguments = {}) {
        const auto reply = json::parse(send(command, arguments));
        if (const auto* error = reply["error"].string()) {
            EXPECT_EQ(*error, "No company is open") << command;
            return std::nullopt;
        }
        return reply["ok"];
    }

    // A refusal because no company was open adds nothing, since no entry was promised.
    void post_rent() { answered += call_if_open("post_journal_entry", {{"entry", rent}}) ? 1 : 0; }

    void read_trial_balance() {
        if (const auto found = call_if_open("trial_balance", {{"asOf", "2026-12-31"}})) {
            // Unequal totals would mean that the report had seen half of an entry.
            EXPECT_EQ((*found)["totalDebitCents"], (*found)["totalCreditCents"]);
        }
    }

    void list_companies() {
        for (const auto& company : call<std::vector<companies::CompanyListEntry>>("list_companies")) {
            EXPECT_NE(company.name, company.file) << "It couldn't be read.";
        }
    }

    // Opens the file directly rather than through a command, so the count is of what the file
    // itself holds.
    static std::int64_t entries_in(const Path& file) {
        db::Connection books{file, db::Connection::Access::read_write};
        EXPECT_EQ(books.one<std::string>("PRAGMA integrity_check"), "ok");
        return books.one<std::int64_t>("SELECT count(*) FROM journal_entries");
    }

    const ledger::NewJournalEntry rent = transfer("2026-03-01", "6100", "1010", 500'00_cents);
    std::atomic<std::int64_t> answered = 0;
};

TEST_F(AtOnce, EveryAnsweredPostingLandsOnceWhileCompaniesAreSwitched) {
    const auto other = open_new_company("Other Ltd.");
    const auto poster = [&] { post_rent(); };
    // The others reopen one company while the work closes it and opens another, so a posting may
    // land in either file.
    alongside({poster, poster, [&] { read_trial_balance(); }, [&] { list_companies(); },
               [&] { call_if_open("set_backup_folder", {{"folder", home.path().native()}}); },
               [&] { call_if_open("get_backup_status"); }, [&] { call("current_company"); },
               [&] { call("open_company", {{"file", other}}); }},
              25, [&] {
                  call("close_company");
                  call("open_company", {{"file", "acme-ltd.sqlite"}});
                  post_rent();
                  call("back_up_company");
              });
    // Only the sum is certain: 30 entries in one file and 20 in the other must go with 50 answered
    // postings.
    EXPECT_EQ(entries_in(companies_folder() / "acme-ltd.sqlite") + entries_in(companies_folder() / other), answered);
}

TEST_F(AtOnce, NoPostingGoesToAFileThatARestoreHasReplaced) {
    const auto file = open_new_company("Other Ltd.");
    const auto backup = call<backups::BackupRecord>("back_up_company");
    std::int64_t set_aside = 0;
    // Each round puts the same early backup in place of the books, so the entries posted since the
    // last restore are found only in the file set aside.
    alongside({[&] { post_rent(); }, [&] { call("open_company", {{"file", file}}); }, [&] { list_companies(); },
               [&] { call("inspect_backup", {{"path", (companies_folder() / file).native()}}); }},
              25, [&] {
                  call("restore_backup",
                       as_inspected(*this, "restore_backup", (Path{backup.folder} / backup.file_name).native()));
                  const auto replaced = companies_folder() / "replaced";
                  // Counted straight after the restore, so a posting that reached the replaced
                  // file later would be answered but missing from the sum. The folder is removed
                  // each round, which leaves one file to find at index 0.
                  set_aside += entries_in(replaced / names_in(replaced).at(0));
                  std::filesystem::remove_all(replaced);
                  post_rent();
              });
    call("close_company");
    // Replaced files with 3 and 2 entries and 4 in the current one must go with 9 answered
    // postings.
    EXPECT_EQ(entries_in(companies_folder() / file) + set_aside, answered);
}

TEST_F(AtOnce, TheDemoIsMadeOnceAndResetWhileItIsBeingOpened) {
    const auto open_demo = [&] { call("open_demo"); };
    alongside({open_demo, open_demo, [&] { read_trial_balance(); }, [&] { list_companies(); }}, 3, [&] {
        open_demo();
        call("reset_demo");
    });
    // Reading the path relies on a company being open once the threads have ended.
    EXPECT_GT(entries_in(companies_folder() / *commands::current_company_path(state)), 0);
}

} // namespace
} // namespace quorin::test
