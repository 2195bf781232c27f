// A folder of a test's own, removed with everything in it afterwards.
#pragma once

#include "platform/files.h"

#include <vector>

namespace quorin::test {

class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const Path& path() const { return path_; }
    Path operator/(const Path& name) const { return path_ / name; }

private:
    Path path_;
};

/// The names of what a folder holds, sorted.
std::vector<std::string> names_in(const Path& folder);

} // namespace quorin::test
