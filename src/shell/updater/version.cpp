/*
 * Decides whether one version is newer than another. Texts are parsed into structs whose defaulted
 * comparisons go member by member, so the order in which the members are declared is the order of
 * precedence and mustn't be changed.
 */
#include "shell/updater/version.h"

#include "base/error.h"
#include "base/text.h"

#include <algorithm>
#include <vector>

namespace quorin::shell {
namespace {

/// Numbers sort below words, and a longer number above a shorter one.
struct Identifier {
    bool is_word;
    // Ranks numbers without converting them, so none can overflow: "9" has one digit and "10" two,
    // so 9 sorts below 10. It is 0 for words, which leaves them to their text.
    std::size_t digit_count;
    std::string text;

    auto operator<=>(const Identifier&) const = default;
};

struct Version {
    std::vector<Identifier> numbers;
    bool is_final; ///< A release sorts above its own pre-releases.
    std::vector<Identifier> pre_release;

    auto operator<=>(const Version&) const = default;
};

std::vector<Identifier> split(std::string_view dotted) {
    std::vector<Identifier> identifiers;
    for (const auto part : text::split(dotted, ".")) {
        const bool is_word = part.empty() || !text::is_digits(part, part.size());
        identifiers.push_back({is_word, is_word ? 0 : part.size(), std::string{part}});
    }
    return identifiers;
}

Version parse(std::string_view text) {
    // Build metadata goes first, or the dash in "1.2.0+a-b" would start a pre-release.
    const auto significant = text.substr(0, text.find('+'));
    const auto dash = significant.find('-');
    Version version{.numbers = split(significant.substr(0, dash)), .is_final = dash == std::string_view::npos};
    if (!version.is_final) {
        version.pre_release = split(significant.substr(dash + 1));
    }
    const auto is_number = [](const Identifier& part) {
        // A leading zero would spoil the digit count, ranking "01" above "2". An empty part counts
        // as a word, so front() isn't reached for it.
        return !part.is_word && (part.text == "0" || part.text.front() != '0');
    };
    require(version.numbers.size() == 3 && std::ranges::all_of(version.numbers, is_number), "{} isn't a version.",
            text);
    return version;
}

} // namespace

bool is_newer(std::string_view candidate, std::string_view running) {
    return parse(candidate) > parse(running);
}

} // namespace quorin::shell
