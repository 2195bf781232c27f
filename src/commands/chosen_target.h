// Where the user chose to save a file that a command writes.
#pragma once

#include "backups/kept_places.h"
#include "commands/app_state.h"

namespace quorin::commands {

/// A whole path to a file that may be replaced, and that is nothing the program keeps for itself. A company file or
/// its log replaced by a package or a CSV would be books lost for good. Write through `inside()`.
inline platform::ChosenFile chosen_target(const AppState& state, std::string_view path) {
    return backups::chosen_target(state.folders, path);
}

} // namespace quorin::commands
