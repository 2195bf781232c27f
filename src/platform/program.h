// The running program's own file.
#pragma once

#include "platform/files.h"

#include <vector>

namespace quorin::platform {

/// Ask at start-up: once the file has been replaced, the system names the old one.
Path program_path();

bool is_program(std::string_view bytes);

/// In one step, keeping its permissions. The running process carries on with the old file.
void replace_program(const Path& path, std::string_view bytes);

/// Turns this process into a new run of the program. It returns only by throwing.
[[noreturn]] void restart_as(const Path& path, const std::vector<std::string_view>& arguments);

} // namespace quorin::platform
