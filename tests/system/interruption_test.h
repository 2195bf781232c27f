// The fixture of the tests that cut work short: a company with some months behind it, which can be put back as it was.
#pragma once

#include "backups/backups.h"
#include "commands/dispatch.h"
#include "support/business.h"
#include "support/checks.h"
#include "system/contents.h"

namespace quorin::test {

class InterruptionTest : public testing::Test, public App {
protected:
    InterruptionTest() { keep_books(120); }

    /// Two a day.
    std::string next_request() { return business.next_request(Date{Business::year, 1, 1}.plus_days(requests_++ / 2)); }

    void keep_books(int requests) {
        while (requests-- > 0) {
            commands::dispatch(state, next_request());
        }
    }

    Path back_up() {
        const auto backup = call<backups::BackupRecord>("back_up_company");
        return Path{backup.folder} / backup.file_name;
    }

    Contents contents() const { return contents_of(companies_folder() / file); }

    /// Of every file in the folder, which must all be whole.
    static std::vector<Contents> contents_in(const Path& folder) {
        std::vector<Contents> found;
        for (const auto& name : platform::exists(folder) ? names_in(folder) : std::vector<std::string>{}) {
            EXPECT_THAT(Path{name}.extension(), testing::AnyOf(".sqlite", ".quorinbackup")) << name;
            found.push_back(contents_of(folder / name));
        }
        return found;
    }

    static void expect_nothing_unfinished(const Path& companies) {
        EXPECT_THAT(names_in(companies), testing::Each(testing::MatchesRegex("replaced|[a-z-]+\\.sqlite(-wal|-shm)?")));
    }

    /// No company may be open in either.
    static void copy_folder(const Path& from, const Path& to) {
        std::filesystem::remove_all(to);
        std::filesystem::create_directories(to);
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
    }

    const std::string file = open_new_company();
    Business business{*this, chosen_seed()};

private:
    int requests_ = 0;
};

} // namespace quorin::test
