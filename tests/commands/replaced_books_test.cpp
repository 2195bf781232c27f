#include "support/books_test.h"

#include <unistd.h>

namespace quorin::test {
namespace {

using ReplacedBooks = BooksTest;

// A company file replaced or removed behind the program's back would take every later write and lose it with the
// file, while each save answered as done.
TEST_F(ReplacedBooks, AreClosedBeforeAnythingIsWrittenToThem) {
    const auto file = current_company_path(state).value();
    const auto path = companies_folder() / file;
    const auto kept = home.path() / "kept.sqlite";
    post(transfer("2026-03-01", "6100", "1010", 500'00_cents));

    const std::pair<const char*, std::function<void()>> cases[] = {
        {"replaced by another file",
         [&] { std::filesystem::copy_file(path, kept), std::filesystem::rename(kept, path); }},
        {"removed", [&] { std::filesystem::remove(path); }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        if (!current_company_path(state)) {
            call("open_company", {{"file", file}});
        }
        change();
        EXPECT_EQ(failure("post_journal_entry", {{"entry", transfer("2026-03-02", "6100", "1010", 5'00_cents)}}),
                  "The company file " + file +
                      " was replaced or removed outside Quorin Accounting, so nothing was saved, and the company was "
                      "closed. Open it again from the list of companies.");
        EXPECT_EQ(current_company_path(state), std::nullopt);
        EXPECT_EQ(failure("list_accounts"), "No company is open");
        if (std::filesystem::exists(path)) {
            // The file that now stands there is as it was put: the refused posting isn't in it.
            db::Connection books{path, db::Connection::Access::read_only};
            EXPECT_EQ(books.one<std::int64_t>("SELECT count(*) FROM journal_entries"), 1);
        }
    }
}

} // namespace
} // namespace quorin::test
