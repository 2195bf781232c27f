// Keys that a service may quote back. Whatever it says is shown to the user, so no spelling of a key may remain.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorin::formats {

/// Each spelling of a secret: as it is, percent-encoded, escaped as in JSON, and in base64 (either alphabet) at any of
/// the three places that it can begin within a longer encoding. Made once for all the texts of one answer.
class SecretSpellings {
public:
    explicit SecretSpellings(std::string_view secret);

    /// The text with each spelling put as "…".
    std::string blank_out(std::string text) const;

private:
    std::vector<std::string> spellings_;
};

/// For a single text.
std::string blank_out(std::string text, std::string_view secret);

} // namespace quorin::formats
