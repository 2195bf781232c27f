// What the page may call. The program's own commands need no grant; the shell's, named "plugin:module|command", do.
#pragma once

#include <string_view>

namespace quorin::shell {

bool is_shell_command(std::string_view name);

/// Refuses a shell command that the table doesn't grant.
void check_access(std::string_view name);

} // namespace quorin::shell
