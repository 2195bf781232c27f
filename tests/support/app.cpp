/*
 * Sends commands to the dispatcher as JSON requests and reads the ok or error of the reply. Every
 * command goes through send; the other helpers differ in what they make of the answer. Beside the
 * commands, sql keeps a connection of the test's own to the open company's file, and opens it
 * again when another file takes its place.
 */
#include "support/app.h"

#include "commands/dispatch.h"
#include "companies/files.h"
#include "platform/target.h"

#include <stdexcept>

namespace quorin::test {

// The values are JSON text already and go in as they are. The command and the keys aren't escaped,
// so they have to be plain names.
std::string request_text(std::string_view command, const Arguments& arguments) {
    std::string members;
    for (const auto& [key, text] : arguments) {
        members += fmt::format("{}\"{}\":{}", members.empty() ? "" : ",", key, text);
    }
    return fmt::format(R"({{"cmd":"{}","args":{{{}}}}})", command, members);
}

App::App()
    : state({.app = home / "app", .documents = home / "Documents"},
            // A closed port, so that a test without a StandIn never leaves the machine.
            {.secrets = platform::memory_secret_store(), .stand_in = "http://127.0.0.1:1"}) {}

std::string App::send(std::string_view command, const Arguments& arguments) {
    // The test's own connection would hold on to a file that these replace, and share its log with the new one.
    if (command == "restore_backup" || command == "reset_demo") {
        observer_.reset();
    }
    return commands::dispatch(state, request_text(command, arguments));
}

json::Value App::result_of(std::string_view command, const Arguments& arguments) {
    const auto reply = json::parse(send(command, arguments));
    if (const auto* error = reply["error"].string()) {
        // Thrown so that a test stops at the command that was refused, with its name and reason.
        throw std::runtime_error{fmt::format("{} was refused: {}", command, *error)};
    }
    return reply["ok"];
}

// These two commands also take the digest that an inspection of the same file gives, so the
// inspection is run first.
Arguments as_inspected(App& app, std::string_view command, const std::string& path) {
    if (command != "restore_backup" && command != "open_accountant_package") {
        return {{"path", path}};
    }
    const auto inspection =
        json::parse(app.send(command == "restore_backup" ? "inspect_backup" : "inspect_accountant_package",
                             {{"path", path}}))["ok"]["digest"];
    return {{"path", path}, {"digest", inspection.string() != nullptr ? *inspection.string() : std::string{}}};
}

std::string App::failure(std::string_view command, const Arguments& arguments) {
    const auto reply = send(command, arguments);
    const auto document = json::parse(reply);
    // A reply without an error gives text that matches no expected sentence, and shows what came
    // back.
    return document["error"].string() != nullptr ? *document["error"].string() : "No failure, but " + reply;
}

std::string App::refusal(std::string_view command, const Arguments& arguments) {
    // SQLite changes this number whenever another connection commits.
    const auto data_version = [&] { return sql().one<std::int64_t>("PRAGMA data_version"); };
    // Read before the command is sent, on the same connection as afterwards, since the number
    // can't be compared between connections.
    const auto before = data_version();
    const auto text = failure(command, arguments);
    return data_version() == before ? text : "The books were changed by: " + text;
}

std::string App::open_new_company(std::string_view name, int fiscal_year_start_month) {
    std::vector<Module> every_module;
    for (const auto& enumerator : enumerators<Module>) {
        every_module.push_back(enumerator.first);
    }
    const auto created = call<companies::CompanyListEntry>(
        "create_company",
        {{"name", name}, {"fiscalYearStartMonth", fiscal_year_start_month}, {"modules", every_module}});
    call("open_company", {{"file", created.file}});
    return created.file;
}

db::Connection& App::sql() {
    const auto file = required(commands::current_company_path(state), "The test has no company open.");
    // A restore or a reset puts another file under the same name. One that is gone is still read as it was.
    const auto identity = platform::identity_of(companies_folder() / file);
    if (!observer_ || observer_->file != file || (identity && observed_ != identity)) {
        // The old connection is closed before the new one is opened.
        observer_.reset();
        observer_ = commands::OpenCompany{file, {companies_folder() / file, db::Connection::Access::read_write}};
        observed_ = identity;
    }
    // The reference is good until the connection is next dropped or reopened, so callers ask for
    // it afresh.
    return observer_->conn;
}

Path App::companies_folder() const {
    return companies::companies_folder(state.folders.app);
}

} // namespace quorin::test
