// What tells the bytes of a file from any others, so that what a preview showed is known again when it is applied.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quorin::platform {

/// A BLAKE2b digest, which no one can make two files share, of bytes given a block at a time.
class Digest {
public:
    Digest();

    void add(std::string_view bytes);
    /// In lowercase hexadecimal. The digest takes nothing more afterwards.
    std::string finish();

private:
    alignas(64) std::array<unsigned char, 384> state_{};
};

std::string digest_of(std::string_view bytes);

} // namespace quorin::platform
