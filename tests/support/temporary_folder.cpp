/*
 * Makes a uniquely named folder in the system's temporary directory and deletes the whole tree
 * with the object.
 */
#include "support/temporary_folder.h"

#include "base/error.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace quorin::test {

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "quorin-XXXXXX";
    // Fills in the Xs in place, so `name` is the real path afterwards.
    if (mkdtemp(name.data()) == nullptr) {
        throw AppError::io(errno);
    }
    path_ = name;
}

TemporaryFolder::~TemporaryFolder() {
    // A failed removal must not throw out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> names_in(const Path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator{folder}) {
        names.push_back(entry.path().filename());
    }
    // Directory iteration promises no order.
    std::ranges::sort(names);
    return names;
}

} // namespace quorin::test
