// quorin-drive with no rights beyond a home of its own, for tests that hand it hostile paths: a write command given
// the path of a device or a system file would otherwise replace it.
#pragma once

#include "support/temporary_folder.h"

#include <vector>

namespace quorin::test {

class UnprivilegedDrive {
public:
    UnprivilegedDrive();

    /// The folder is the driver's own, so it may change what stands there.
    const Path& home() const { return home_.path(); }

    /// One reply for each request, in order. When the tests run as root, the driver runs as "nobody".
    std::vector<std::string> replies(const std::vector<std::string>& requests) const;

private:
    TemporaryFolder home_;
    TemporaryFolder exchange_;
};

} // namespace quorin::test
