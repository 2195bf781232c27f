/*
 * Picks the useful parts out of text that a report writes for people: account numbers, phone
 * numbers, addresses, payment terms and the order of day and month. The functions keep no state,
 * and text that doesn't fit yields a default, nothing, or the input as it was, not an error.
 */
#include "quickbooks/report_text.h"

#include "base/province.h"
#include "base/text.h"
#include "quickbooks/cells.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace quorin::quickbooks::reports {
namespace {

constexpr auto npos = std::string_view::npos;

// A leading digit is a must: "1010-A" is a number, "A1010" is part of a name.
bool is_account_number(std::string_view word) {
    const auto belongs = [](char c) { return text::is_digit(c) || text::is_ascii_letter(c) || c == '-' || c == '.'; };
    return !word.empty() && word.size() <= 10 && text::is_digit(word.front()) && std::ranges::all_of(word, belongs);
}

/// Takes the next run of `members` that opens with one of `openers` off the text. Empty when there is none.
std::string_view take_run(std::string_view& text, std::string_view openers, std::string_view members) {
    // With no opener left, `find_first_of` gives `npos`, which `min` turns into the full length.
    // The text is then used up, which is what ends the callers' loops.
    text.remove_prefix(std::min(text.find_first_of(openers), text.size()));
    const auto run = text.substr(0, text.find_first_not_of(members));
    text.remove_prefix(run.size());
    return run;
}

} // namespace

bool is_total(std::string_view text) {
    const auto normalized = sheet::normalize(text);
    return normalized == "total" || normalized.starts_with("total ");
}

NumberedName split_number(std::string_view text) {
    const auto trimmed = text::trim(text);
    const auto space = trimmed.find(' ');
    if (space != npos && is_account_number(trimmed.substr(0, space))) {
        return {trimmed.substr(0, space), text::trim(trimmed.substr(space))};
    }
    return {std::nullopt, trimmed};
}

NumberedName split_leaf(std::string_view account) {
    return split_number(text::split(account, ":").back());
}

std::optional<std::string> clean_phone(std::string_view text) {
    while (!text.empty()) {
        const auto run = text::trim(take_run(text, "0123456789+(", "0123456789+() -."));
        if (std::ranges::count_if(run, text::is_digit) > 6) {
            // A run may end in punctuation that belongs to what follows, as in "555-0100 (home)",
            // where the run is "555-0100 (". The digits counted above ensure that something
            // remains.
            return text::trim(run.substr(0, run.find_last_not_of("(-.") + 1));
        }
    }
    return std::nullopt;
}

void split_address(Address& address) {
    const auto whole = address.address_line1.value_or("");
    std::vector<std::string> pieces;
    std::ranges::transform(text::split(whole, ","), std::back_inserter(pieces), text::trim);
    std::erase(pieces, "");
    if (!pieces.empty() && sheet::normalize(pieces.back()) == "canada") {
        pieces.pop_back();
    }
    // Street, city and province are the least that can be split. This also keeps `pieces.end() -
    // 2` below within the list, with at least one piece left for the street.
    if (pieces.size() < 3) {
        return;
    }
    const auto words = text::words(pieces.back());
    const auto province = text::to_upper(words.front());
    if (!from_text<Province>(province)) {
        return;
    }
    address.province = address.province.value_or(province);
    if (!address.postal_code && words.size() > 1) {
        address.postal_code = fmt::format("{}", fmt::join(words.begin() + 1, words.end(), " "));
    }
    // "12 Main St, Unit 4, Halifax, NS B3H 1A1" gives province NS, postal code "B3H 1A1", city
    // "Halifax" and the line "12 Main St, Unit 4". A province or postal code from its own cell is
    // kept, but the city is overwritten, so call this only when there is none.
    const auto city = pieces.end() - 2;
    address.city = *city;
    address.address_line1 = fmt::format("{}", fmt::join(pieces.begin(), city, ", "));
}

std::int64_t terms_days(std::string_view terms) {
    constexpr std::int64_t usual_days = 30;
    if (sheet::normalize(terms).find("receipt") != npos) {
        return 0;
    }
    while (!terms.empty()) {
        const auto digits = take_run(terms, "0123456789", "0123456789");
        std::int64_t days = 0;
        // An empty run or a number too large for the type fails to parse, and the search goes on
        // behind it. More than 365 days isn't believed: "Net 400" gives 30.
        if (std::from_chars(digits.data(), digits.data() + digits.size(), days).ec == std::errc{}) {
            return days <= 365 ? days : usual_days;
        }
    }
    return usual_days;
}

DateOrder detect_date_order(const std::vector<std::string_view>& cells) {
    bool day_is_first = false;
    bool day_is_second = false;
    for (const auto cell : cells) {
        if (const auto date = sheet::split_numeric_date(cell)) {
            day_is_first = day_is_first || date->first > 12;
            day_is_second = day_is_second || date->second > 12;
        }
    }
    // 25/03/2025 proves that the day is first, 03/25/2025 that it is second. With neither or both
    // the flags are equal, which is ambiguous, and the day is taken as first.
    return {.month_first = day_is_second && !day_is_first, .is_ambiguous = day_is_first == day_is_second};
}

} // namespace quorin::quickbooks::reports
