/*
 * Helpers shared by the providers' clients: lenient readers for the JSON of an answer, and the
 * wording of refusals. The readers put a default in place of a missing or mistyped value, so a
 * client can read an answer without checking each member.
 */
#include "scanning/client.h"

namespace quorin::scanning {

std::string text_of(const json::Value& value, const std::string& otherwise) {
    return value.string() != nullptr ? *value.string() : otherwise;
}

// The span looks into the value's own array, so the value must outlive it. Anything but an array
// gives an empty span, and a loop over it does nothing.
std::span<const json::Value> items_of(const json::Value& value) {
    return value.array() != nullptr ? std::span{*value.array()} : std::span<const json::Value>{};
}

std::int64_t token_count(const json::Value& value) {
    // Beyond any real count, and small enough that no sum or price of such counts can overflow.
    constexpr std::int64_t most = 1'000'000'000'000;
    const auto* count = value.integer();
    // A count of 1500 is kept, while -5 or two trillion becomes 0.
    return count != nullptr && *count >= 0 && *count <= most ? *count : 0;
}

void refuse_as_too_long() {
    refuse("The invoice is too long to read in one go. Split it into smaller PDFs and scan each.");
}

void refuse_as_declined(Provider provider) {
    refuse("{} declined to read this document.", definition(provider).name);
}

std::string status_message(Provider provider, int status, std::string_view detail) {
    const auto name = definition(provider).name;
    switch (status) {
    case 401:
        return fmt::format("{} didn't accept the API key. Check it under Settings > Invoice Scanning.", name);
    case 403:
        return fmt::format("The {} API key isn't allowed to do this: {}", name, detail);
    case 404:
        return fmt::format("{} doesn't recognize the model. Check the model name under Settings > Invoice Scanning.",
                           name);
    case 413:
        return "That file is too large to send. Scan it at a lower resolution, or split a long PDF.";
    case 429:
        return fmt::format(
            "{}'s rate limit or quota was reached. Wait a minute, or check the account's credit, and try again.", name);
    default:
        // Whole division groups all of 500 to 599: 503 / 100 is 5. Others, such as 400, show the
        // status and the provider's own detail.
        return status / 100 == 5 ? fmt::format("{}'s service is busy or unavailable. Try again in a few minutes.", name)
                                 : fmt::format("{} couldn't read the invoice ({}): {}", name, status, detail);
    }
}

} // namespace quorin::scanning
