#include "formats/secret_spellings.h"

#include "base/json_codec.h"
#include "formats/base64.h"
#include "platform/services.h"

#include <boost/algorithm/string/replace.hpp>

#include <algorithm>
#include <vector>

namespace quorin::formats {
namespace {

/// Shorter spellings could match by chance, and no key is so short.
constexpr std::size_t shortest_spelling = 8;

std::string lower_hex_escapes(std::string encoded) {
    for (std::size_t at = encoded.find('%'); at != std::string::npos; at = encoded.find('%', at + 1)) {
        std::transform(encoded.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                       encoded.begin() + static_cast<std::ptrdiff_t>(std::min(at + 3, encoded.size())),
                       encoded.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                       [](char c) { return static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c); });
    }
    return encoded;
}

/// The characters of base64 that the secret alone decides, when it follows `offset` bytes of anything and is
/// followed by anything. Each character holds 6 bits, so those that share bits with the bytes around it go.
std::string base64_core(std::string_view secret, std::size_t offset) {
    const auto encoded = base64::encode(std::string(offset, '\0').append(secret));
    const std::size_t first = offset == 0 ? 0 : offset + 1;
    const std::size_t end = (offset + secret.size()) * 8 / 6;
    return end > first ? encoded.substr(first, end - first) : "";
}

std::string url_safe(std::string encoded) {
    std::ranges::replace(encoded, '+', '-');
    std::ranges::replace(encoded, '/', '_');
    return encoded;
}

std::vector<std::string> spellings(std::string_view secret) {
    const auto json_text = json::to_text(std::string{secret});
    const auto escaped = json_text.substr(1, json_text.size() - 2);
    const auto percent = platform::percent_encode(secret);
    std::vector<std::string> found{std::string{secret}, escaped, boost::replace_all_copy(escaped, "/", "\\/"), percent,
                                   lower_hex_escapes(percent)};
    for (std::size_t offset = 0; offset < 3; ++offset) {
        const auto core = base64_core(secret, offset);
        found.push_back(core);
        found.push_back(url_safe(core));
    }
    // The longest first, so that none is left half blanked by a shorter one inside it.
    std::ranges::sort(found, std::ranges::greater{}, &std::string::size);
    return found;
}

} // namespace

SecretSpellings::SecretSpellings(std::string_view secret) {
    if (secret.empty()) {
        return;
    }
    for (auto& spelling : spellings(secret)) {
        if (spelling.size() >= shortest_spelling || spelling == secret) {
            spellings_.push_back(std::move(spelling));
        }
    }
}

std::string SecretSpellings::blank_out(std::string text) const {
    for (const auto& spelling : spellings_) {
        boost::replace_all(text, spelling, "…");
    }
    return text;
}

std::string blank_out(std::string text, std::string_view secret) {
    return SecretSpellings{secret}.blank_out(std::move(text));
}

} // namespace quorin::formats
