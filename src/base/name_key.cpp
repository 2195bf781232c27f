#include "base/name_key.h"

#include "base/text.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>

namespace quorin::text {
namespace {

bool is_plain_ascii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~'; });
}

} // namespace

std::string name_key(std::string_view name) {
    // Most names are plain ASCII, whose folding is A to Z alone; imports and the duplicate check compare many.
    if (is_plain_ascii(name)) {
        return to_ascii_lower(single_spaced(name));
    }
    UErrorCode status = U_ZERO_ERROR;
    const auto* folding = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status)) {
        return single_spaced(to_lower(name));
    }
    const auto folded = folding->normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece{name.data(), static_cast<std::int32_t>(name.size())}), status);
    std::string key;
    folded.toUTF8String(key);
    // Folding turns some spaces of other widths into plain ones, so the runs are joined after it.
    return U_SUCCESS(status) ? single_spaced(key) : single_spaced(to_lower(name));
}

} // namespace quorin::text
