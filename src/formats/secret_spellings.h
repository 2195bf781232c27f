// Keys that a service may quote back. Whatever it says is shown to the user, so no spelling of a key may remain.
#pragma once

#include <string>
#include <string_view>

namespace quorin::formats {

/// The text with each spelling of the secret put as "…": as it is, percent-encoded, escaped as in JSON, and in
/// base64 (either alphabet) at any of the three places that it can begin within a longer encoding.
std::string blank_out(std::string text, std::string_view secret);

} // namespace quorin::formats
