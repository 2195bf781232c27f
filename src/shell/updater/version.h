// Semantic Versioning's order of precedence.
#pragma once

#include <string_view>

namespace quorin::shell {

/// Refuses a text that isn't a version.
bool is_newer(std::string_view candidate, std::string_view running);

} // namespace quorin::shell
