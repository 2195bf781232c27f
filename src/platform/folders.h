// Where this user's files belong, by the XDG conventions.
#pragma once

#include "platform/files.h"

#include <optional>

namespace quorin::platform {

struct Folders {
    Path app; ///< Holds the settings and the company files. It may not exist yet.
    std::optional<Path> documents;
};

/// Throws `AppError::Kind::Shell` when the user has no home folder.
Folders user_folders();

} // namespace quorin::platform
