// How a reader gives up on a file. The description goes inside its caller's sentence: "Couldn't read x.csv: …".
#pragma once

#include "base/error.h"

namespace quorin::formats {

[[noreturn]] inline void fail(const std::string& description) {
    throw AppError{AppError::Kind::Io, description};
}

inline void require_intact(bool is_intact) {
    if (!is_intact) {
        fail("the file is damaged or incomplete");
    }
}

} // namespace quorin::formats
