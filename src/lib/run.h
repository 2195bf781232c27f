// Starts the program.
#pragma once

#include <string_view>
#include <vector>

namespace quorin {

/// Ends the process when the window is closed. Returns, with the exit status, only if the window never opens.
int run(const std::vector<std::string_view>& arguments);

} // namespace quorin
