// From a request's text to its reply's: {"cmd": name, "args": {...}} is answered by {"ok": result} or
// {"error": text}. The window and quorin-drive both speak this.
#pragma once

#include "commands/table.h"

namespace quorin::commands {

/// Every command of the program.
const Table& command_table();

/// Reads the request and has `route` run it. Whatever goes wrong becomes the reply: this is where errors are caught.
std::string answer(std::string_view request_text, const std::function<std::string(const Request&)>& route);

/// Answers from the program's own commands.
std::string dispatch(AppState& state, std::string_view request_text);

} // namespace quorin::commands
