// One installation of the program in a temporary home, driven through its commands as the page drives it.
#pragma once

#include "base/json_codec.h"
#include "commands/app_state.h"
#include "platform/target.h"
#include "support/temporary_folder.h"

namespace quorin::test {

/// One argument of a command. The value is anything that can be written as JSON, records included.
struct Argument {
    template <class T>
    Argument(std::string_view name, const T& value) : key(name), text(json::to_text(value)) {}

    std::string key;
    std::string text;
};
using Arguments = std::vector<Argument>;

/// What the page sends to restore a backup or open a package once `app` has inspected it and the user has seen what
/// it holds: the path, and the digest of what the inspection read. An inspection that is refused gives no digest, and
/// leaves the command to refuse the file in its own words. Any other command is given the path alone.
Arguments as_inspected(class App& app, std::string_view command, const std::string& path);

/// One line, as the page or quorin-drive's caller writes it.
std::string request_text(std::string_view command, const Arguments& arguments = {});

class App {
public:
    App();

    /// The command's result. A refusal is thrown, and so fails the test with its sentence.
    template <class Result = json::Value>
    Result call(std::string_view command, const Arguments& arguments = {}) {
        return json::read<Result>(result_of(command, arguments));
    }

    /// The text that the command fails with.
    std::string failure(std::string_view command, const Arguments& arguments = {});
    /// The same, for a command that must also leave the open company's file as it was.
    std::string refusal(std::string_view command, const Arguments& arguments = {});

    /// The reply as the page receives it.
    std::string send(std::string_view command, const Arguments& arguments = {});

    /// Creates and opens a company with every module on, and returns its file name.
    std::string open_new_company(std::string_view name = "Acme Ltd.", int fiscal_year_start_month = 1);

    /// A connection of the test's own to the open company's file: to see what is stored, or to set up what no
    /// command can. Opening another company ends it.
    db::Connection& sql();

    Path companies_folder() const;

    TemporaryFolder home;
    commands::AppState state;

private:
    json::Value result_of(std::string_view command, const Arguments& arguments);

    std::optional<commands::OpenCompany> observer_;
    std::optional<platform::Identity> observed_;
};

} // namespace quorin::test
