#include "accountant/package.h"

#include "accountant/report_files.h"
#include "backups/backup_file.h"
#include "companies/books_id.h"
#include "companies/copy_mode.h"
#include "companies/demo_guards.h"
#include "db/pending_database.h"
#include "formats/zip_writer.h"

#include <algorithm>

namespace quorin::accountant {
namespace {

constexpr std::string_view operation = "Sending books to an accountant";

void mark_as_copy(const Path& path) {
    // Without secure_delete the Stripe key would stay readable in the file's free space.
    db::Connection{path, db::Connection::Access::read_write}.execute_script(R"(
        PRAGMA secure_delete = ON;
        BEGIN;
        UPDATE company_info SET
            copy_id = lower(hex(randomblob(16))),
            copy_made_at = datetime('now', 'localtime'),
            copy_base_entry_id = (SELECT COALESCE(max(id), 0) FROM journal_entries),
            copy_base_account_id = (SELECT COALESCE(max(id), 0) FROM accounts),
            setup_done = 1
        WHERE id = 1;
        UPDATE invoice_settings SET stripe_key = NULL;
        DELETE FROM backups;
        COMMIT)");
}

/// A slash of either kind would lead out of the folder that the package is unzipped into, and a NUL would cut the
/// extension off.
std::string copy_member_name(std::string company) {
    std::ranges::replace_if(company, [](char c) { return c == '/' || c == '\\' || c == '\0'; }, '-');
    return company.append(copy_extension);
}

/// Adds the reports of the fiscal year that holds `end`, up to that day. Returns the year's first day. The ledger is
/// written into a scratch file beside the package first, and read from there as the archive is written.
Date add_reports(formats::ZipWriter& package, db::Connection& books, Date end, const platform::ScratchFile& ledger) {
    const auto balance = reports::trial_balance(books, end.iso());
    const auto start = balance.fiscal_year_start;
    package.add(fmt::format("Trial Balance {}.csv", end), trial_balance_csv(balance));
    write_general_ledger_csv(books, start.iso(), end.iso(), ledger);
    package.add_file(fmt::format("General Ledger {} to {}.csv", start, end), ledger.path());
    return start;
}

/// Names these books in the names of the files that a package is made in, so that a later package into the same
/// folder, under any name, clears what a crash left of this one, and nothing of another company's. A digest (32-bit
/// FNV-1a) rather than the id itself, which books restored from elsewhere may hold as any text.
std::string leftover_mark(db::Connection& books) {
    std::uint32_t digest = 2166136261U;
    for (const unsigned char c : companies::books_id(books)) {
        digest = (digest ^ c) * 16777619U;
    }
    return fmt::format("{:08x}", digest);
}

std::string read_me(std::string_view company) {
    return fmt::format("Books from {}, made with Quorin Accounting.\r\n"
                       "\r\n"
                       "The CSV files open in Excel: a trial balance and general ledger for this fiscal year so far, "
                       "and for last fiscal year.\r\n"
                       "\r\n"
                       "To work in the books themselves, install Quorin Accounting from\r\n"
                       "{}, then choose \"Open a client's books\" and pick this zip file.\r\n"
                       "You can add journal entries and accounts in your copy, then click \"Send changes to client\" "
                       "to make a file your client brings in.\r\n",
                       company, QUORIN_DOWNLOAD_ADDRESS);
}

} // namespace

void make_package(db::Connection& books, const Path& path, Date today) {
    companies::refuse_in_copy(books, operation);
    companies::refuse_in_demo(books, operation);
    const auto mark = leftover_mark(books);

    // What a crash left of a package of these books, here or made elsewhere and copied here. What it left of one made
    // here goes at the next start; any other file, however it is named, is the user's.
    db::remove_marked(path.parent_path(), mark);
    const db::PendingDatabase copy{path, platform::PendingFile::marked(mark, ".books.partial")};
    backups::vacuum_into(books, copy.path());
    mark_as_copy(copy.path());
    const auto company = backups::check_backup(copy.path());

    // The copy and the ledgers go into the archive as it is written, so the package costs no more memory than a
    // backup does. The reports are read from the copy, whose sorts may spill to a temporary file as the open books'
    // can't, and which holds just what the package does.
    formats::ZipWriter package;
    package.add_file(copy_member_name(company), copy.path());
    const platform::ScratchFile this_year{path, platform::PendingFile::marked(mark)};
    const platform::ScratchFile last_year{path, platform::PendingFile::marked(mark)};
    {
        db::Connection copied{copy.path(), db::Connection::Access::read_only};
        const auto year_start = add_reports(package, copied, today, this_year);
        add_reports(package, copied, year_start.plus_days(-1), last_year);
    }
    package.add("Read me.txt", read_me(company));
    platform::PendingFile written{path, platform::PendingFile::marked(mark)};
    package.finish_into(written.path());
    written.commit();
}

} // namespace quorin::accountant
