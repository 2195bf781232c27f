// quorin-drive with no rights beyond a home of its own, for tests that hand it hostile paths: a write command given
// the path of a device or a system file would otherwise replace it.
#pragma once

#include "support/temporary_folder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorin::test {

/// The request that creates a company of that name, with no modules.
std::string create_company_request(std::string_view name);
/// The sentence of a refusal, or what was answered instead.
std::string error_in(const std::string& reply);

class UnprivilegedDrive {
public:
    UnprivilegedDrive();

    /// The folder is the driver's own, so it may change what stands there.
    const Path& home() const { return home_.path(); }
    Path companies_folder() const;
    /// Makes a file of the test's the driver's own.
    static void hand_over(const Path& path);

    struct Run {
        std::vector<std::string> replies;
        /// The most memory that the driver held at once.
        std::int64_t peak_kib;
        /// The most that the companies folder's files held at once, as often as every few milliseconds looked.
        std::uintmax_t companies_peak_bytes;
    };

    /// From the next run on, the driver also finds the folder at `mount_point`, an empty folder of the test's, by a
    /// bind mount that only the driver sees. Tests that don't run as root make it in a user namespace of their own.
    void bind(const Path& folder, const Path& mount_point) { binds_.emplace_back(folder, mount_point); }

    /// One reply for each request, in order. When the tests run as root, the driver runs as "nobody". A limit on the
    /// size of the files that it may write stands for a disk that fills up.
    Run run(const std::vector<std::string>& requests, std::optional<std::int64_t> file_size_limit = {}) const;
    std::vector<std::string> replies(const std::vector<std::string>& requests) const { return run(requests).replies; }

private:
    TemporaryFolder home_;
    TemporaryFolder exchange_;
    std::vector<std::pair<Path, Path>> binds_;
};

} // namespace quorin::test
