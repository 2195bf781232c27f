#include "accountant/changes_file.h"
#include "books.h"

namespace quorin::bench {
namespace {

Work make_package(test::App& app) {
    return command(app, "make_accountant_package", {{"path", (app.home / "books.zip").native()}});
}

/// A preview posts every entry and rolls back, so it costs what bringing them in does.
Work preview_changes(test::App& app) {
    make_package(app)();
    accountant::ChangesFile changes{.books_id = app.sql().one<std::string>("SELECT books_id FROM company_info")};
    for (int n = 0; n < 500; ++n) {
        changes.entries.push_back({std::to_string(n),
                                   "2026-12-31",
                                   "Adjustment",
                                   {{"6100", "", "", 5_cents}, {"1010", "", "", {}, 5_cents}}});
    }
    const auto path = app.home / "year-end.quorinchanges";
    accountant::write_changes(path, changes);
    return command(app, "preview_accountant_changes", {{"path", path.native()}});
}

const Timing small_package{"accountant/package, small books", [] { return make_package(small_books()); }};
const Timing large_package{"accountant/package, large books", [] { return make_package(large_books()); }};
const Ratio package_row{large_package.name, small_package.name, 12};

const Timing small_preview{"accountant/500 changes, small books", [] { return preview_changes(small_books()); }};
const Timing large_preview{"accountant/500 changes, large books", [] { return preview_changes(large_books()); }};
const Ratio preview_row{large_preview.name, small_preview.name, 2};

} // namespace
} // namespace quorin::bench
