// Keeps to one running copy of the program per app folder. Linux lets a process replace a file that another has
// open, so a restore in one copy could otherwise pull the books from under the other.
#pragma once

#include "platform/descriptor.h"
#include "platform/files.h"

namespace quorin::platform {

/// What a second copy says, and then does nothing else.
inline constexpr std::string_view already_running =
    "Quorin Accounting is already running. Switch to its window to carry on.";

class InstanceLock {
public:
    explicit InstanceLock(const Path& app_folder);

    /// False when another copy is running. The lock ends with the process, however that ends.
    bool acquire() const;

private:
    Descriptor file_;
};

} // namespace quorin::platform
