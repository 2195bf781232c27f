/*
 * Writes each input to one file in the home of a company that lasts as long as the process, and
 * has it previewed as a changes file. A preview that finds a problem ends the check there. What
 * follows runs in a transaction that is never committed, so the next input finds no journal
 * entries either.
 */
#include "accountant/bring_in.h"
#include "balance.h"
#include "support/app.h"
#include "target.h"

#include <fstream>

namespace {

using namespace quorin;

/// The books that the seed was sent from.
test::App& client() {
    static test::App app;
    if (!commands::current_company_path(app.state)) {
        app.open_new_company();
        // Changes are refused unless their file names this same id, so the seed must carry it too.
        app.sql().execute("UPDATE company_info SET books_id = 'b'");
        // An entry dated 2020-12-31 is refused as locked and one dated 2021-01-01 isn't, so inputs
        // can reach both.
        app.call("set_locked_through", {{"date", "2020-12-31"}});
    }
    return app;
}

void bring_in_twice(db::Connection& books, const Path& path) {
    const auto entry_count = [&] { return books.one<std::int64_t>("SELECT count(*) FROM journal_entries"); };
    const auto preview = accountant::preview_changes(books, path, {});
    // Zero entries shows both that this preview left nothing behind and that the last input's were
    // rolled back.
    expect(entry_count() == 0 && json::try_parse(json::to_text(preview)));
    if (!preview.can_apply) {
        return;
    }

    // So that every input meets the same books.
    const db::Transaction never_committed{books};
    try {
        expect(accountant::apply_changes(books, path, {}) == preview.new_entries);
    } catch (const AppError&) {
        expect(false);
    }
    expect(entry_count() == preview.new_entries);
    expect(every_entry_balances(books));
    const auto again = accountant::preview_changes(books, path, {});
    expect(again.can_apply && again.new_entries == 0 && again.new_accounts == 0);
}

} // namespace

void feed(std::string_view input) {
    const auto path = client().home / "fuzz.quorinchanges";
    std::ofstream{path, std::ios::binary} << input;
    client().state.with_books([&](db::Connection& books) { bring_in_twice(books, path); });
}
