#include "accountant/changes_file.h"
#include "backups/backup_file.h"
#include "books.h"
#include "support/unprivileged_drive.h"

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

// The package's reports cover last year and this year, where the books' entries all are.
const Timing small_package{"accountant/package, small books", [] { return make_package(small_recent_books()); }};
const Timing large_package{"accountant/package, large books", [] { return make_package(large_recent_books()); }};
const Ratio package_row{large_package.name, small_package.name, 12};

const Timing small_preview{"accountant/500 changes, small books", [] { return preview_changes(small_books()); }};
const Timing large_preview{"accountant/500 changes, large books", [] { return preview_changes(large_books()); }};
const Ratio preview_row{large_preview.name, small_preview.name, 2};

/// The peak of a driver of its own that opens a copy of the books and runs the command, so that nothing else counts.
/// A package goes into the driver's home.
std::int64_t peak_kib(test::App& books, const std::string& command) {
    const test::UnprivilegedDrive drive;
    const auto app_folder = drive.home() / ".local/share/ca.quorin.accounting";
    std::filesystem::create_directories(app_folder / "companies");
    books.state.with_books(
        [&](db::Connection& open) { backups::vacuum_into(open, app_folder / "companies/books.sqlite"); });
    for (const auto& made : {drive.home() / ".local", drive.home() / ".local/share", app_folder,
                             app_folder / "companies", app_folder / "companies/books.sqlite"}) {
        test::UnprivilegedDrive::hand_over(made);
    }
    const auto arguments = command == "make_accountant_package"
                               ? test::Arguments{{"path", (drive.home() / "books.zip").native()}}
                               : test::Arguments{};
    const auto run = drive.run(
        {test::request_text("open_company", {{"file", "books.sqlite"}}), test::request_text(command, arguments)});
    for (const auto& reply : run.replies) {
        require(reply.starts_with(R"({"ok")"), "{} failed: {}", command, reply);
    }
    return run.peak_kib;
}

// A package is written as it is made, reports included, so its memory doesn't grow with the books, and is about a
// backup's.
const Peak small_package_peak{"accountant/package memory, small books",
                              [] { return peak_kib(small_recent_books(), "make_accountant_package"); }};
const Peak large_package_peak{"accountant/package memory, large books",
                              [] { return peak_kib(large_recent_books(), "make_accountant_package"); }};
const Peak large_backup_peak{"accountant/backup memory, large books",
                             [] { return peak_kib(large_recent_books(), "back_up_company"); }};
const PeakRatio package_growth{large_package_peak.name, small_package_peak.name, 1.3};
const PeakRatio package_against_backup{large_package_peak.name, large_backup_peak.name, 2};

} // namespace
} // namespace quorin::bench
