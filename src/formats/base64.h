// Standard base64 (RFC 4648), in which files travel inside JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorin::base64 {

std::string encode(std::string_view bytes);

/// Only what `encode` would have written: padded, without white space, and with no stray bits in the last character.
std::optional<std::string> decode(std::string_view text);

} // namespace quorin::base64
