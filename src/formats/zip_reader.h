// Reads a ZIP archive that came from elsewhere. A member never inflates past its declared size, the caller's limit, or
// the tightness that the caller allows of the packed bytes actually read.
#pragma once

#include "platform/files.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
        /// What the archive says the member takes in it. Only a bound on what reading it may read: a member that is
        /// packed tighter than it says ends sooner.
        std::uint64_t packed_size;
    };

    /// In archive order, without any whose directory entry can't be read.
    std::vector<Member> members() const;

    /// From now on every member read counts towards this many bytes in all, each time it is read. A small archive of
    /// small bombs would otherwise inflate far beyond the limit of any one member.
    void limit_total(std::uint64_t size_limit) { unread_ = size_limit; }
    /// From now on a member stops, refused, once it has inflated past `ratio` times the packed bytes read of it so far
    /// plus `allowance`. What the archive says of its packed sizes can't be trusted to bound that.
    void limit_tightness(std::uint64_t ratio, std::uint64_t allowance) { tightness_ = {ratio, allowance}; }

    void stream(const Member& member, std::uint64_t size_limit,
                const std::function<void(std::string_view)>& sink) const;
    std::string read(const Member& member, std::uint64_t size_limit) const;

private:
    explicit ZipReader(zip* archive);

    std::unique_ptr<zip, void (*)(zip*)> archive_;
    mutable std::uint64_t unread_ = UINT64_MAX;
    struct Tightness {
        std::uint64_t ratio;
        std::uint64_t allowance;
    };
    std::optional<Tightness> tightness_;
};

} // namespace quorin::formats
