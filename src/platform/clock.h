// The computer's idea of the day. Commands are usually told it by the page, which keeps them testable.
#pragma once

#include "base/date.h"

namespace quorin::platform {

/// In the local time zone.
Date today();

} // namespace quorin::platform
