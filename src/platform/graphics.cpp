/*
 * Looks in /dev/dri for a renderD entry that this user may read and write; a folder that can't be
 * listed gives false.
 */
#include "platform/graphics.h"

#include <unistd.h>

#include <filesystem>

namespace quorin::platform {

bool can_draw_on_graphics_card() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator{"/dev/dri", error}) {
        if (entry.path().filename().native().starts_with("renderD") && access(entry.path().c_str(), R_OK | W_OK) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace quorin::platform
