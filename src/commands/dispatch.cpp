/*
 * Turns a request's text into its reply: `read_request` parses it, a route runs the command, and
 * `answer` wraps the result or the error's text as JSON. `dispatch` supplies the route that runs
 * commands from the one shared table.
 */
#include "commands/dispatch.h"

#include "commands/areas.h"

namespace quorin::commands {
namespace {

Table bind_every_area() {
    Table table;
    add_accountant_commands(table);
    add_backup_commands(table);
    add_company_commands(table);
    add_demo_commands(table);
    add_gst_hst_commands(table);
    add_import_commands(table);
    add_inventory_commands(table);
    add_ledger_commands(table);
    add_recurring_commands(table);
    add_payables_commands(table);
    add_payroll_commands(table);
    add_reconciliation_commands(table);
    add_report_commands(table);
    add_sales_commands(table);
    add_scanning_commands(table);
    return table;
}

Request read_request(std::string_view text) {
    const auto document = json::parse(text);
    const auto* command = document["cmd"].string();
    require(command != nullptr, "A request names its command under the key \"cmd\".");
    return {*command, document["args"]};
}

std::string failure(std::string_view text) {
    return json::to_text(json::Object{{"error", text}});
}

} // namespace

const Table& command_table() {
    // Built on the first call and kept for the rest of the run; the language makes sure of one
    // initialization even if threads arrive together.
    static const Table table = bind_every_area();
    return table;
}

std::string answer(std::string_view request_text, const std::function<std::string(const Request&)>& route) {
    try {
        // The route's text goes in unquoted, so it must already be JSON: a route that returns 3
        // gives {"ok":3}.
        return "{\"ok\":" + route(read_request(request_text)) + "}";
    } catch (const AppError& error) {
        return failure(error.text());
    } catch (const std::filesystem::filesystem_error& error) {
        // This type derives from `std::exception`, so its handler has to stand before the general
        // one to be reached.
        return failure(AppError::io(error.code().value()).text());
    } catch (const std::exception& fault) {
        return failure(fmt::format("Something went wrong inside the program: {}", fault.what()));
    }
}

std::string dispatch(AppState& state, std::string_view request_text) {
    return answer(request_text, [&](const Request& request) { return command_table().run(state, request); });
}

} // namespace quorin::commands
