// Checks a package against a signature made by the minisign tool.
#pragma once

#include <string>
#include <string_view>

namespace quorin::shell {

/// The signature and the key are the base64 of their files. Refuses unless that key signed exactly these bytes.
/// Returns the trusted comment, which the key signed too.
std::string verify_signature(std::string_view package, std::string_view signature, std::string_view public_key);

} // namespace quorin::shell
