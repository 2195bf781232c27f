// Included once by each target, which defines `feed`. An `AppError` is a proper answer; anything else is a fault.
#pragma once

#include "base/error.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

void feed(std::string_view input);

inline void expect(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// NOLINTNEXTLINE(readability-identifier-naming, misc-definitions-in-headers): libFuzzer looks for this name
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) try {
    feed({reinterpret_cast<const char*>(data), size});
    return 0;
} catch (const quorin::AppError&) {
    return 0;
}
