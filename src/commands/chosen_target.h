// Where the user chose to save a file that a command writes.
#pragma once

#include "commands/app_state.h"
#include "companies/files.h"

namespace quorin::commands {

/// A whole path to a file that may be replaced, and that isn't one of the company files or their logs. Any of those
/// replaced by a package or a CSV would be books lost for good.
inline Path chosen_target(const AppState& state, std::string_view path) {
    return platform::checked_target(path, companies::companies_folder(state.folders.app));
}

} // namespace quorin::commands
