/*
 * Lists, creates, opens and closes companies, and changes the details and modules of the open one.
 * Listing and creating work on the companies folder under the company files lock, while the
 * commands bound with `on_books` work on the open company's books.
 */
#include "commands/areas.h"
#include "commands/open_company.h"
#include "companies/files.h"

namespace quorin::commands {
namespace {

auto list_companies(AppState& state) {
    const auto files = state.lock_company_files();
    return companies::list(companies::companies_folder(state.folders.app));
}

auto create_company(AppState& state, const std::string& name, std::uint32_t fiscal_year_start_month,
                    const std::vector<std::string>& modules) {
    const auto files = state.lock_company_files();
    // Creating doesn't open the new company: the one that is open, if any, stays as it was.
    return companies::create(companies::companies_folder(state.folders.app), name, fiscal_year_start_month, modules);
}

auto current_company(AppState& state) {
    return state.with_company([](auto& company) {
        // With no company open the answer is an empty optional, not an error.
        return company ? std::optional{companies::current(company->conn, company->file)} : std::nullopt;
    });
}

} // namespace

void add_company_commands(Table& table) {
    table.add("list_companies", {}, on_state(list_companies));
    table.add("create_company", {"name", "fiscalYearStartMonth", "modules"}, on_state(create_company));
    table.add("open_company", {"file"}, on_state(open_company_flow));
    table.add("close_company", {}, on_state(close_company));
    table.add("current_company", {}, on_state(current_company));
    table.add("update_company_details", {"details"}, on_books(companies::validate_details));
    table.add("finish_setup", {}, on_books(companies::finish_setup));
    table.add("set_modules", {"modules"}, on_books(modules::set_modules));
}

} // namespace quorin::commands
