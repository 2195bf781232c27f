// quorin-drive is killed in the middle of its work. The test's own books are its twin, to which nothing happens.

#include "formats/zip_reader.h"
#include "platform/identity.h"
#include "support/unprivileged_drive.h"
#include "system/driver.h"
#include "system/interruption_test.h"

namespace quorin::test {
namespace {

using testing::AnyOf;
using testing::Contains;
using testing::Each;
using testing::EndsWith;

// Works with three sets of books: the test's own, the copy in "saved" that a round starts from,
// and those in its_home, which only the killed program opens.
class Killed : public InterruptionTest {
protected:
    /// Starts the program, as the user would after a crash, and opens the company.
    Driver& restart() {
        // emplace destroys the earlier Driver first, so the old process is dead before a new one
        // opens the same home.
        driver.emplace(its_home.path());
        driver->call(request_text("open_company", {{"file", file}}));
        expect_nothing_unfinished(its_companies);
        return *driver;
    }

    void copy_books_to(const Path& folder) {
        // copy_folder needs the company closed. It is opened again at once, so that the test can
        // go on using its own books.
        call("close_company");
        copy_folder(companies_folder(), folder);
        call("open_company", {{"file", file}});
    }

    /// Kills the request at each of its changes in turn, from the same books every time. What was answered just before
    /// it is still only in the log. `check` is given the books as they were then, and as they are after the restart.
    template <class Check>
    void at_every_moment_of(const std::string& request, Check check) {
        // Saved before the earlier request, which each round then sends to the program itself. A
        // copy taken later would already hold it.
        copy_books_to(home / "saved");
        const auto earlier_request = request_text("set_gst_hst_frequency", {{"frequency", "annual"}});
        commands::dispatch(state, earlier_request);
        // The twin carries out both requests undisturbed, which gives the only two states that the
        // killed program's books may be found in.
        const auto before = contents();
        ASSERT_THAT(commands::dispatch(state, request), StartsWith(R"({"ok")"));
        const auto after = contents();

        int moment = 0;
        // The moment grows until the program answers before its nth change. With 9 changes counted
        // up to the reply, moments 1 to 9 kill it unanswered, and the tenth is answered and ends
        // the loop.
        for (bool answered = false; !answered && !HasFailure();) {
            SCOPED_TRACE(fmt::format("killed at change {}", ++moment));
            // The program must be gone before its companies folder is removed and copied afresh.
            driver.reset();
            copy_folder(home / "saved", its_companies);
            restart().call(earlier_request);
            answered = driver->kill_during(request, moment);
            restart();
            const auto found = contents_of(its_companies / file);
            // Once answered, the change must be there. Unanswered, it may be there or not, since
            // it can be complete before the reply is sent, but nothing in between is accepted.
            EXPECT_THAT(found, AnyOf(answered ? after : before, after));
            check(before, found, answered);
        }
        // Guards against a request that is answered almost at once, with hardly a moment to be
        // killed at.
        EXPECT_GT(moment, 3);
    }

    // Books found after an answer have already been matched with those of the twin. This adds that
    // they differ from the old ones, so an import that brings in nothing can't pass.
    static void expect_a_change_once_answered(const Contents& before, const Contents& found, bool answered) {
        EXPECT_TRUE(!answered || found != before);
    }

    TemporaryFolder its_home;
    const Path its_companies = its_home / ".local/share" / platform::identifier / "companies";
    // Declared after its_home and so destroyed before it: the program is killed while its folder
    // still exists.
    std::optional<Driver> driver;
};

// The books aren't put back between kills here, so whatever one recovery got wrong would carry
// over into the next.
TEST_F(Killed, DuringPostingsLosesNoneThatWasAnsweredAndLeavesNoneHalfDone) {
    copy_books_to(its_companies);
    restart();
    Dice dice{chosen_seed()};
    std::map<std::string, int> outcomes;
    for (int kills = 0; kills < 80 && !HasFailure();) {
        const auto request = next_request();
        SCOPED_TRACE(request);
        const auto before = contents();
        commands::dispatch(state, request);
        const auto after = contents();
        // A request that changes nothing, such as a refused one, is neither sent to the program
        // nor counted as a kill. Done and undone would look the same.
        if (after == before) {
            continue;
        }

        ++kills;
        const bool answered = driver->kill_during(request, dice.between(1, 8));
        restart();
        // An answered request found undone is deliberately not sent again, so that the comparison
        // with the twin fails.
        const bool is_undone = !answered && contents_of(its_companies / file) == before;
        if (is_undone) {
            // Brings the program level with the twin, as the next request has to start from the
            // same books in both.
            driver->call(request);
        }
        EXPECT_EQ(contents_of(its_companies / file), after);
        ++outcomes[answered ? "answered" : is_undone ? "undone" : "done but unanswered"];
    }
    // All three outcomes must have come up, or the random moments missed one of the cases.
    EXPECT_THAT(outcomes, SizeIs(3));
}

TEST_F(Killed, DuringABackupLeavesAWholeOneOrNone) {
    const auto folder = its_home / "Documents/Quorin Accounting Backups";
    at_every_moment_of(request_text("back_up_company"), [&](const Contents& before, const Contents&, bool answered) {
        // Starting again cleared away what this one left unfinished, one a whole copy of the books.
        for (const auto& name : platform::exists(folder) ? names_in(folder) : std::vector<std::string>{}) {
            EXPECT_THAT(name, EndsWith(".quorinbackup"));
        }
        // Counted before the next backup is made, which shows that the program can still make one.
        const auto listed = driver->call(request_text("get_backup_status"))["recent"].array()->size();
        driver->call(request_text("back_up_company"));
        const auto backups = contents_in(folder);
        EXPECT_THAT(backups, Each(before));
        // The new backup makes at least one file more than were listed: with 1 listed there must
        // be 2 or more. A finished file that the list lacks is accepted.
        EXPECT_GT(backups.size(), listed);
        EXPECT_TRUE(listed == 1 || !answered);
        // Each moment has to start without backups, or the count of 1 after an answer wouldn't
        // hold.
        std::filesystem::remove_all(folder);
    });
}

TEST_F(Killed, DuringAPackageLeavesNothingOnceTheProgramStartsAgain) {
    const auto documents = its_home / "Documents";
    const auto package_at = [](const Path& path) {
        return request_text("make_accountant_package", {{"path", path.native()}});
    };
    const auto expect_whole = [](const Path& package) {
        const auto archive = formats::ZipReader::open_file(package);
        const auto members = archive.members();
        // A failed ASSERT leaves only this lambda, and the test itself goes on.
        ASSERT_THAT(members, SizeIs(6));
        EXPECT_THAT(members.front().name, EndsWith(".quorincopy"));
        for (const auto& member : members) {
            archive.read(member, member.size);
        }
    };

    // The folder as the user keeps it: what another company's packages left, killed at each of their moments, and
    // files of the user's whose names look like leftovers.
    const auto kept = home / "kept";
    std::filesystem::create_directories(kept);
    {
        const TemporaryFolder other_home;
        const auto other_documents = other_home / "Documents";
        std::filesystem::create_directories(other_documents);
        std::optional<Driver> other{other_home.path()};
        const auto other_file = other->call(create_company_request("Other Co"))["file"];
        for (int moment = 1, answered = 0; !answered; ++moment) {
            // The moment is part of the name, as in "other 3.zip", so that leftovers of different
            // moments can lie side by side in one folder.
            answered = other->kill_during(package_at(other_documents / fmt::format("other {}.zip", moment)), moment);
            // Taken before the other program starts again, which removes what it left.
            for (const auto& name : names_in(other_documents)) {
                std::filesystem::rename(other_documents / name, kept / name);
            }
            other.emplace(other_home.path());
            other->call(request_text("open_company", {{"file", other_file}}));
        }
    }
    // Without a leftover of this kind the test would not show that another company's are spared.
    ASSERT_THAT(names_in(kept), Contains(EndsWith(".books.partial")));
    for (const auto* name : {"Budget.zip.Q1w2E3.partial", "Budget.zip.Q1w2E3.books.partial", "Taxes.books.partial",
                             "Books 2025.zip.partial"}) {
        // Each file holds its own name as its text, so a mix-up would show when the bytes are
        // compared.
        platform::replace_file(kept / name, name);
    }
    std::map<std::string, std::string> kept_files;
    for (const auto& name : names_in(kept)) {
        kept_files[name] = platform::read_file(kept / name);
    }

    copy_books_to(home / "saved");
    int moment = 0;
    int links = 0;
    for (bool answered = false; !answered && !HasFailure();) {
        SCOPED_TRACE(fmt::format("killed at change {}", ++moment));
        driver.reset();
        copy_folder(home / "saved", its_companies);
        // Replaces the whole folder, so the packages and links of the round before are gone.
        copy_folder(kept, documents);
        restart();
        answered = driver->kill_during(package_at(documents / "first.zip"), moment);

        auto expected = names_in(kept);
        const auto left = names_in(documents);
        // A link named like one of them leads to a file of the user's. It is no leftover, and is neither removed nor
        // followed.
        for (const auto& name : left) {
            // Picks a leftover of this round that has no companion file, one named like it with a
            // dash and more, as SQLite names its logs and journals.
            if (!kept_files.contains(name) && name.starts_with("first.zip.") && name.ends_with(".partial") &&
                std::ranges::none_of(left, [&](const auto& other) { return other.starts_with(name + "-"); })) {
                // The link takes the leftover's exact name. At most one is swapped in a round, and
                // the others stay for the program to remove.
                std::filesystem::remove(documents / name);
                std::filesystem::create_symlink("Budget.zip.Q1w2E3.partial", documents / name);
                expected.push_back(name);
                ++links;
                break;
            }
        }

        // Starting again removes what the package left, before any other package is made, and nothing of the user's.
        restart();
        // The package may be in place although the program never answered, but then it must be
        // whole.
        if (platform::exists(documents / "first.zip")) {
            expect_whole(documents / "first.zip");
            expected.emplace_back("first.zip");
        }
        std::ranges::sort(expected);
        EXPECT_EQ(names_in(documents), expected);

        // A second package must succeed in spite of the first one's end, and leave nothing but
        // itself.
        driver->call(package_at(documents / "second.zip"));
        expect_whole(documents / "second.zip");
        expected.emplace_back("second.zip");
        std::ranges::sort(expected);
        EXPECT_EQ(names_in(documents), expected);
        for (const auto& [name, bytes] : kept_files) {
            // Also shows that the link wasn't followed, as it leads to one of these files.
            EXPECT_EQ(platform::read_file(documents / name), bytes) << name;
        }
    }
    // Enough rounds must have had a leftover to swap for a link, or that case was hardly tried.
    EXPECT_GT(links, 3);
}

TEST_F(Killed, DuringARestoreLeavesTheOldBooksInPlaceOrSetAside) {
    const auto backup = back_up();
    // Moves the books on from the backup, so that restored books can be told from the old ones.
    keep_books(20);
    at_every_moment_of(request_text("restore_backup", as_inspected(*this, "restore_backup", backup.native())),
                       [&](const Contents& before, const Contents& found, bool) {
                           const auto set_aside = contents_in(its_companies / "replaced");
                           EXPECT_THAT(set_aside, Each(before));
                           // An old copy may already be set aside while the old books are still in
                           // place. Once other books are there, it must be.
                           EXPECT_TRUE(found == before || !set_aside.empty());
                       });
}

TEST_F(Killed, DuringAWaveImportBringsInAllOrNothing) {
    std::string history = "Transaction ID,Transaction Date,Transaction Description,Account Name,Account Group,"
                          "Account Type,Debit Amount (Two Column Approach),Credit Amount (Two Column Approach),"
                          "Customer,Vendor\n";
    for (int id = 1; id <= 60; ++id) {
        // Each transaction is a balanced pair of lines. Number 7 debits 7.50 to Accounts
        // Receivable and credits 7.50 to Consulting, for Customer 2, and the 60 of them share five
        // customers.
        history += fmt::format("{0},2026-11-02,Sale,Accounts Receivable,Asset,,{0}.50,,Customer {1},\n"
                               "{0},2026-11-02,Sale,Consulting,Income,,,{0}.50,,\n",
                               id, id % 5);
    }
    platform::replace_file(home / "accounting.csv", history);
    // The plan is made once from the test's own company, and the same one is sent to the program
    // at every moment.
    const auto preview = call("wave_preview", {{"path", (home / "accounting.csv").native()}});
    at_every_moment_of(request_text("wave_import", {{"plan", preview["plan"]}}), expect_a_change_once_answered);
}

TEST_F(Killed, DuringAQuickBooksImportBringsInAllOrNothing) {
    const auto report = [&](const char* name, std::string_view rows) {
        // The name serves twice: "vendors" is written to vendors.csv and is also the key under
        // which the path is passed.
        const auto path = (home / name).replace_extension("csv");
        platform::replace_file(path, rows);
        return json::Member{name, path.native()};
    };
    const json::Value files = json::Object{
        report("accountList", "Account,Type\nSavings,Bank\nConsulting,Income\n"),
        report("trialBalance",
               "Trial Balance\n\"As of November 30, 2026\"\n,Debit,Credit\nSavings,75\nConsulting,,75\n"),
        report("vendors", "Vendor,City\nPaper Co,Halifax\n"),
        report("employees", "Employee,Email\nSam Rivers,sam@example.com\n"),
    };
    const auto preview = call("quickbooks_preview", {{"files", files}});
    at_every_moment_of(request_text("quickbooks_import", {{"plan", preview["plan"]}, {"today", "2026-12-01"}}),
                       expect_a_change_once_answered);
}

} // namespace
} // namespace quorin::test
