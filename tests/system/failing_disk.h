// While it lives, the files that SQLite opens are on a disk that can be made to fail.
#pragma once

#include "base/record.h"

#include <ostream>

namespace quorin::test {

enum class DiskFault {
    glitch, ///< One write or sync fails.
    full,   ///< From then on every write fails, half done.
    dead,   ///< From then on every write and sync fails.
};
QUORIN_ENUM(DiskFault, glitch, full, dead)

inline void PrintTo(DiskFault fault, std::ostream* out) {
    *out << to_text(fault);
}

/// One at a time, on one thread.
class FailingDisk {
public:
    FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
    ~FailingDisk();

    /// Counts writes and syncs from now on.
    void fail_at(int nth, DiskFault fault);
    /// Makes it sound again, and says whether anything had failed.
    bool mend();
};

} // namespace quorin::test
