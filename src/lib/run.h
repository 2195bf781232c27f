// Starts the program.
#pragma once

#include "shell/release.h"

#include <string_view>
#include <vector>

namespace quorin {

/// Ends the process when the window is closed. Returns, with the exit status, only if the window never opens.
int run(const shell::Release& release, const std::vector<std::string_view>& arguments);

} // namespace quorin
