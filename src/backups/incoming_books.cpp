#include "backups/incoming_books.h"

#include "backups/backup_file.h"
#include "backups/kept_places.h"
#include "companies/books_id.h"
#include "companies/files.h"
#include "companies/summary.h"
#include "db/company_file.h"
#include "platform/digest.h"

namespace quorin::backups {
namespace {

using Access = db::Connection::Access;

constexpr const char* replaced_folder = "replaced";

/// Whatever can still be rescued from a damaged file may be in its log, so that goes too.
void move_with_side_files(const Path& from, const Path& to) {
    std::filesystem::rename(from, to);
    for (const char* suffix : db::side_file_suffixes) {
        if (platform::exists(from.native() + suffix)) {
            std::filesystem::rename(from.native() + suffix, to.native() + suffix);
        }
    }
}

/// Sound books are copied and stay where they are, so that there is no moment without a company file, and they are
/// closed only once the copy is whole. Damaged ones are closed, then moved as they are.
void set_aside_replaced(const Path& folder, const Path& target, const std::function<void()>& close) {
    platform::create_private_folder(folder / replaced_folder);
    // The company files lock is held, so the name stays free until the copy takes it.
    const auto kept = unused_path(folder / replaced_folder,
                                  fmt::format("{} replaced {}", target.stem().native(), time_for_file_name()),
                                  companies::file_extension);
    if (!is_intact(target)) {
        close();
        move_with_side_files(target, kept);
        return;
    }

    db::PendingDatabase copy{kept};
    db::Connection books{target, Access::read_write};
    vacuum_into(books, copy.path());
    require(copy.commit_if_absent(), "Something else was saved as {} meanwhile. Try again.", kept.native());
}

/// Earlier books may have no column for it yet.
bool has_books_id(db::Connection& books) {
    return books.exists("SELECT 1 FROM pragma_table_info('company_info') WHERE name = 'books_id'") &&
           books.exists("SELECT 1 FROM company_info WHERE id = 1 AND books_id IS NOT NULL");
}

/// A backup made before books had their id from the start is of the company it replaces, whose id it keeps: what the
/// accountant sends for that company still comes in.
void keep_books_id(const Path& replaced, const Path& incoming) {
    if (!is_intact(replaced)) {
        return;
    }
    db::Connection books{replaced, Access::read_only};
    if (const auto id = companies::find_books_id(books)) {
        db::Connection{incoming, Access::read_write}.execute("UPDATE company_info SET books_id = ?1 WHERE id = 1", *id);
    }
}

} // namespace

IncomingBooks::IncomingBooks(Path companies_folder, std::string_view suffix)
    : folder_(std::move(companies_folder)), pending_(folder_ / "", suffix) {}

std::string IncomingBooks::digest() const {
    platform::Digest digest;
    for (const char* suffix : {"", "-wal", "-journal"}) {
        const Path file = path().native() + suffix;
        if (*suffix == '\0' || platform::exists(file)) {
            digest.add(fmt::format("{}:{}:", suffix, std::filesystem::file_size(file)));
            platform::read_in_blocks(file, [&](std::string_view block) { digest.add(block); });
        }
    }
    return digest.finish();
}

BooksFacts IncomingBooks::check(std::string_view refusal) const {
    const auto facts = read_foreign_books(path(), refusal);
    bool earlier = false;
    {
        db::Connection books{path(), Access::read_only};
        earlier = books.one<std::int64_t>("PRAGMA user_version") < std::ssize(db::migrations());
        arrived_without_id_ = earlier && !has_books_id(books);
    }
    // What taking the books in would refuse is refused now, in the same words, and what our migrations make of
    // earlier books must pass as well.
    refusing_as_foreign(refusal, [&] { migrate(); });
    return earlier ? read_foreign_books(path(), refusal) : facts;
}

void IncomingBooks::migrate() const {
    if (!is_intact(path())) {
        throw damaged_backup_error();
    }
    {
        auto books = db::open_company_file(path());
        companies::current(books, path().filename());
    }
    pending_.require_whole();
}

void IncomingBooks::move_into_place(const std::string& file, const std::function<void()>& close) {
    const auto target = folder_ / file;
    if (platform::exists(target)) {
        if (arrived_without_id_) {
            keep_books_id(target, path());
        }
        set_aside_replaced(folder_, target, close);
    }
    close();
    pending_.commit_as(target);
}

void remove_unfinished_books(const platform::Folders& folders) try {
    // Made now rather than at the first write, so that a write adds nothing to the app folder that stays.
    platform::create_private_folder(unfinished_notes(folders));
    platform::remove_cut_short_writes(unfinished_notes(folders));
    const auto folder = companies::companies_folder(folders.app);
    db::remove_abandoned(folder);
    db::remove_abandoned(folder / replaced_folder);
} catch (const std::exception&) {
    // No reason not to start: the chooser says what is wrong with the folder.
}

} // namespace quorin::backups
