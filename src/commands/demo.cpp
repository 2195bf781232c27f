/*
 * Opens the demo company, building its file first if there is none, or resets it to a freshly
 * built one. Both commands prepare the file under the company files lock, let go of it on return,
 * and then call `open_company_flow`, which takes that lock itself.
 */
#include "demo/demo.h"

#include "commands/areas.h"
#include "commands/open_company.h"
#include "companies/demo_guards.h"
#include "companies/files.h"
#include "db/pending_database.h"
#include "platform/clock.h"

namespace quorin::commands {
namespace {

Path demo_path(const AppState& state) {
    return companies::companies_folder(state.folders.app) / demo::file_name;
}

void make_demo_if_absent(AppState& state) {
    const auto files = state.lock_company_files();
    if (const auto path = demo_path(state); !platform::is_file(path)) {
        db::PendingDatabase built{path};
        demo::create_demo(built.path(), platform::today());
        built.commit_if_absent();
    }
}

void replace_demo(AppState& state) {
    const auto files = state.lock_company_files();
    const auto path = demo_path(state);
    state.with_company([&](std::optional<OpenCompany>& company) {
        // A missing demo file is accepted, but one that is there must itself be a demo.
        require(company && companies::is_demo(company->conn) && (!platform::exists(path) || demo::is_demo_file(path)),
                "Only the demo company can be reset.");
        db::PendingDatabase built{path};
        demo::create_demo(built.path(), platform::today(), demo::kept_by_a_reset(company->conn));
        // Closed only now, as the line above still reads from its books, and a failed build leaves
        // it open.
        company.reset();
        built.commit_as(path);
    });
}

auto open_demo(AppState& state) {
    make_demo_if_absent(state);
    return open_company_flow(state, demo::file_name);
}

auto reset_demo(AppState& state) {
    replace_demo(state);
    return open_company_flow(state, demo::file_name);
}

} // namespace

void add_demo_commands(Table& table) {
    table.add("open_demo", {}, on_state(open_demo));
    table.add("reset_demo", {}, on_state(reset_demo));
}

} // namespace quorin::commands
