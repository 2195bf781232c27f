/*
 * Writes each input to one file in the home of a company opened once, previews it, imports it and
 * previews it again. The import is never committed, so the second preview sees it but the next
 * input doesn't.
 */
#include "balance.h"
#include "support/app.h"
#include "target.h"
#include "wave/import.h"

#include <fstream>

namespace {

using namespace quorin;

void import_twice(db::Connection& books, const Path& path) {
    const auto preview = wave::preview(books, path);
    expect(json::try_parse(json::to_text(preview)).has_value());

    // So that every input meets the same books.
    const db::Transaction never_committed{books};
    // The plan goes in just as the preview made it, so the two counts must agree.
    expect(wave::import(books, preview.plan).entries_posted == preview.new_transactions);
    expect(every_entry_balances(books));
    const auto again = wave::preview(books, path);
    expect(again.new_transactions == 0 && again.already_imported == preview.new_transactions);
    expect(again.new_vendors.empty() && again.new_customers.empty());
}

} // namespace

/// The input is an export's accounting file.
void feed(std::string_view input) {
    static test::App app;
    // Static, so the company is opened for the first input only.
    [[maybe_unused]] static const auto file = app.open_new_company();
    const auto path = app.home / "accounting.csv";
    std::ofstream{path, std::ios::binary} << input;
    app.state.with_books([&](db::Connection& books) { import_twice(books, path); });
}
