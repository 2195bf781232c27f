// Reads a ZIP archive that came from elsewhere. A member never inflates past its declared size or the caller's limit.
#pragma once

#include "platform/files.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct zip;

namespace quorin::formats {

/// Failures are `AppError::Kind::Io`, with a description that fits inside a sentence.
class ZipReader {
public:
    static ZipReader open_file(const Path& path);
    /// The bytes must outlive the reader.
    static ZipReader open_bytes(std::string_view bytes);

    struct Member {
        std::uint64_t index;
        std::string name;
        std::uint64_t size;
        /// What the member takes in the archive, which is all of the archive that reading it may read.
        std::uint64_t packed_size;
    };

    /// In archive order, without any whose directory entry can't be read.
    std::vector<Member> members() const;

    /// From now on every member read counts towards this many bytes in all, each time it is read. A small archive of
    /// small bombs would otherwise inflate far beyond the limit of any one member.
    void limit_total(std::uint64_t size_limit) { unread_ = size_limit; }

    void stream(const Member& member, std::uint64_t size_limit,
                const std::function<void(std::string_view)>& sink) const;
    std::string read(const Member& member, std::uint64_t size_limit) const;

private:
    explicit ZipReader(zip* archive);

    std::unique_ptr<zip, void (*)(zip*)> archive_;
    mutable std::uint64_t unread_ = UINT64_MAX;
};

} // namespace quorin::formats
