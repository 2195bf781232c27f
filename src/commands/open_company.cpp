#include "commands/open_company.h"

#include "backups/foreign_books.h"
#include "companies/files.h"
#include "db/company_file.h"

namespace quorin::commands {

companies::CompanySummary open_company_flow(AppState& state, const std::string& file) {
    const auto files = state.lock_company_files();
    const auto path = companies::resolve_file(companies::companies_folder(state.folders.app), file);
    // A file put into the folder by hand is checked before anything else reads it.
    backups::check_company_file(path);
    // Without the open company's lock, so that a long migration doesn't hold up the company that is still open.
    auto books = db::open_company_file(path);
    auto summary = companies::current(books, file);
    if (summary.accountant_copy) {
        companies::install_copy_authorizer(books);
    }
    const auto on_disk = platform::identity_of(path);
    state.with_company([&](auto& company) { company = OpenCompany{file, std::move(books), path, on_disk}; });
    return summary;
}

void close_company(AppState& state) {
    state.with_company([](auto& company) { company.reset(); });
}

void install_company(AppState& state, backups::IncomingBooks& incoming, const std::string& file) {
    incoming.migrate();
    const auto files = state.lock_company_files();
    state.with_company([&](auto& company) {
        incoming.move_into_place(file, [&] {
            if (company && company->file == file) {
                company.reset();
            }
        });
    });
}

} // namespace quorin::commands
