/*
 * Turns the system time into a local date, undoing tm's 1900-based year and zero-based month.
 */
#include "platform/clock.h"

#include <fmt/chrono.h>

namespace quorin::platform {

Date today() {
    const std::tm now = fmt::localtime(std::time(nullptr));
    return {now.tm_year + 1900, now.tm_mon + 1, now.tm_mday};
}

} // namespace quorin::platform
