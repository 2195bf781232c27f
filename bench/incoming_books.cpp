/*
 * Measures what it costs to inspect packages and backups, sound ones and forged ones that claim 1
 * GiB. `files` makes them all on its first call, from the large recent books. The timings send the
 * command to the app in this process through `inspect`, while `peak_kib` sends it to a separate
 * driver, so that its memory is counted alone. Each forged file is held against the real one of
 * its kind: a tenth of its time, and 1.2 times its memory.
 */
#include "backups/backup_file.h"
#include "books.h"
#include "support/forged_books.h"
#include "support/unprivileged_drive.h"

namespace quorin::bench {
namespace {

/// What a forged copy says that it holds: as large as the program reads one, far beyond any books.
constexpr std::uint64_t forged_size = std::uint64_t{1} << 30;

/// The large books' own package and backup, and forged ones: packages as large on the disk as the real one, and a
/// backup of holes. Made once, in the large books' home.
struct Files {
    // Its size on the disk is the one that the forged packages are made to.
    Path package;
    // Also what the forged copies are made from, except the one that starts with new books.
    Path backup;
    Path zeros_package;
    Path repeated_package;
    /// Of one page too, but saying that it is packed no tighter than books are.
    Path lying_package;
    /// The same, after the whole of new books, whose first pages are ours.
    Path lying_after_books_package;
    // Not packed: the forged file itself, under a backup's name.
    Path holes_backup;
};

const Files& files() {
    // Built by whichever caller comes first. The timings call this while they prepare, so making
    // the files isn't timed.
    static const Files made = [] {
        auto& app = large_recent_books();
        // In the order of the fields. All are paths, so two that were swapped would still compile.
        Files files{app.home / "real.zip",          app.home / "real.quorinbackup", app.home / "zeros.zip",
                    app.home / "repeated.zip",      app.home / "lying.zip",         app.home / "lying-after-books.zip",
                    app.home / "holes.quorinbackup"};
        const auto reply = app.send("make_accountant_package", {{"path", files.package.native()}});
        require(reply.starts_with(R"({"ok")"), "The package failed: {}", reply);
        app.state.with_books([&](db::Connection& books) { backups::vacuum_into(books, files.backup); });
        const auto size = std::filesystem::file_size(files.package);
        // One scratch file, forged anew for each filling and then packaged, so the order of the
        // steps below matters.
        const auto forged = app.home / "forged.quorincopy";
        for (const auto& [filling, package] : {std::pair{test::Filling::zeros, files.zeros_package},
                                               std::pair{test::Filling::repeated_page, files.repeated_package}}) {
            test::forge_books(files.backup, forged, forged_size, filling);
            test::package_of(forged, package, size);
        }
        const auto lying = [&](const Path& package) {
            test::package_of(forged, package, size);
            // For 1 GiB this comes to 16,711,680 + 4,096 = 16,715,776 bytes, a little over 64 to
            // 1, which fits in 32 bits.
            test::state_packed_size(package, "Acme.quorincopy",
                                    static_cast<std::uint32_t>((forged_size - (4 << 20)) / 64 + (4 << 10)));
        };
        // Must follow the loop directly, while `forged` still holds the repeated page that the
        // loop made last.
        lying(files.lying_package);
        {
            // A second app, so that the large books stay as they are. It is gone at the end of
            // this block.
            test::App fresh;
            fresh.open_new_company();
            // In the large books' home, beside the other files, and removed once the forged copy
            // has been made from it.
            const auto new_books = app.home / "new.quorinbackup";
            fresh.state.with_books([&](db::Connection& books) { backups::vacuum_into(books, new_books); });
            test::forge_books(new_books, forged, forged_size, test::Filling::books_then_repeated_page);
            // `forged` now holds the new books and then the repeated page, so the same lambda
            // makes a different package.
            lying(files.lying_after_books_package);
            std::filesystem::remove(new_books);
        }
        std::filesystem::remove(forged);
        // Forged straight to its final place, as a backup needs no package around it.
        test::forge_books(files.backup, files.holes_backup, forged_size, test::Filling::zeros);
        return files;
    }();
    return made;
}

/// A refusal is what the forged files must get, and quickly; sound ones must be taken.
Work inspect(const std::string& command, const Path& path, bool taken) {
    auto& app = large_recent_books();
    return [&app, command, path, taken] {
        const auto reply = app.send(command, {{"path", path.native()}});
        // Fails both ways: when a sound file is refused and when a forged one is taken. With
        // `taken` false, a reply that doesn't begin with ok passes.
        require(reply.starts_with(R"({"ok")") == taken, "{} of {}: {}", command, path.native(), reply);
    };
}

const Timing real_package{"incoming/inspect a package of the large books",
                          [] { return inspect("inspect_accountant_package", files().package, true); }};
const Timing zeros_package{"incoming/inspect a package as large, of 1 GiB of zeros",
                           [] { return inspect("inspect_accountant_package", files().zeros_package, false); }};
const Timing repeated_package{"incoming/inspect a package as large, of 1 GiB of one page",
                              [] { return inspect("inspect_accountant_package", files().repeated_package, false); }};
const Timing lying_package{"incoming/inspect a package as large, of 1 GiB of one page said to pack 64 to 1",
                           [] { return inspect("inspect_accountant_package", files().lying_package, false); }};
const Timing lying_after_books_package{
    "incoming/inspect a package as large, of new books then 1 GiB of one page said to pack 64 to 1",
    [] { return inspect("inspect_accountant_package", files().lying_after_books_package, false); }};
const Timing real_backup{"incoming/inspect a backup of the large books",
                         [] { return inspect("inspect_backup", files().backup, true); }};
const Timing holes_backup{"incoming/inspect a backup of 1 GiB of holes",
                          [] { return inspect("inspect_backup", files().holes_backup, false); }};
// If the real package takes 500 ms, a forged one has 50 ms to be refused.
const Ratio zeros_row{zeros_package.name, real_package.name, 0.1};
const Ratio repeated_row{repeated_package.name, real_package.name, 0.1};
const Ratio lying_row{lying_package.name, real_package.name, 0.1};
const Ratio lying_after_books_row{lying_after_books_package.name, real_package.name, 0.1};
// Against the real backup, since the two share a command that the packages don't use.
const Ratio holes_row{holes_backup.name, real_backup.name, 0.1};

/// The peak of a driver of its own that inspects the file, copied into its home.
std::int64_t peak_kib(const std::string& command, const Path& path, bool taken) {
    const test::UnprivilegedDrive drive;
    const auto copy = drive.home() / path.filename();
    // Forged again with the same arguments as in `files`, because copying a file doesn't promise
    // to keep its holes, and they could take up 1 GiB on the disk.
    if (path == files().holes_backup) {
        test::forge_books(files().backup, copy, forged_size, test::Filling::zeros);
    } else {
        std::filesystem::copy_file(path, copy);
    }
    test::UnprivilegedDrive::hand_over(copy);
    // The only request: no company is opened first, so the peak is that of a driver that does
    // nothing but inspect.
    const auto run = drive.run({test::request_text(command, {{"path", copy.native()}})});
    // Checked as in `inspect`, so a peak counts only if the file got the answer it should. `at`
    // throws if there was no reply.
    require(run.replies.at(0).starts_with(R"({"ok")") == taken, "{} of {}: {}", command, copy.native(),
            run.replies.at(0));
    return run.peak_kib;
}

// `files` runs in this process, so the memory spent making the files isn't in the driver's peak.
const Peak real_package_peak{"incoming/package memory, large books",
                             [] { return peak_kib("inspect_accountant_package", files().package, true); }};
const Peak zeros_package_peak{"incoming/package memory, 1 GiB of zeros",
                              [] { return peak_kib("inspect_accountant_package", files().zeros_package, false); }};
const Peak repeated_package_peak{"incoming/package memory, 1 GiB of one page", [] {
                                     return peak_kib("inspect_accountant_package", files().repeated_package, false);
                                 }};
const Peak lying_package_peak{"incoming/package memory, 1 GiB of one page said to pack 64 to 1",
                              [] { return peak_kib("inspect_accountant_package", files().lying_package, false); }};
const Peak lying_after_books_package_peak{
    "incoming/package memory, new books then 1 GiB of one page said to pack 64 to 1",
    [] { return peak_kib("inspect_accountant_package", files().lying_after_books_package, false); }};
const Peak real_backup_peak{"incoming/backup memory, large books",
                            [] { return peak_kib("inspect_backup", files().backup, true); }};
const Peak holes_backup_peak{"incoming/backup memory, 1 GiB of holes",
                             [] { return peak_kib("inspect_backup", files().holes_backup, false); }};
// A real package that peaks at 50 MiB allows a forged one 60 MiB, though it claims to hold 1 GiB.
const PeakRatio zeros_peak_row{zeros_package_peak.name, real_package_peak.name, 1.2};
const PeakRatio repeated_peak_row{repeated_package_peak.name, real_package_peak.name, 1.2};
const PeakRatio lying_peak_row{lying_package_peak.name, real_package_peak.name, 1.2};
const PeakRatio lying_after_books_peak_row{lying_after_books_package_peak.name, real_package_peak.name, 1.2};
const PeakRatio holes_peak_row{holes_backup_peak.name, real_backup_peak.name, 1.2};

} // namespace
} // namespace quorin::bench
