#include "scanning/loose_text.h"

#include "base/decimal.h"

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <limits>

namespace quorin::scanning {
namespace {

/// Typeset documents print a minus as the minus sign, a dash or a hyphen of another kind as often as the plain one.
constexpr std::string_view minus_signs[] = {"-",      "\u2212", "\u2010", "\u2011", "\u2012", "\u2013",
                                            "\u2014", "\uFE58", "\uFE63", "\uFF0D", "\u207B", "\u2796"};

bool drop_minus(std::string& text, bool at_end) {
    for (const auto sign : minus_signs) {
        if (at_end ? text.ends_with(sign) : text.starts_with(sign)) {
            const std::string_view rest = text;
            text = text::trim(at_end ? rest.substr(0, rest.size() - sign.size()) : rest.substr(sign.size()));
            return true;
        }
    }
    return false;
}

/// "$", "CAD", "C$", "US$", "€".
bool is_currency(std::string_view text) {
    for (const std::string_view mark : {"$", "\u20AC", "\u00A3", "\u00A5"}) {
        if (text.ends_with(mark)) {
            text.remove_suffix(mark.size());
            break;
        }
    }
    constexpr std::size_t longest_code = 3;
    return text.size() <= longest_code && std::ranges::all_of(text, text::is_ascii_letter);
}

/// A minus sign makes a figure negative where it stands right before it, or before the currency that leads it:
/// "-12.50", "$-12.50", "CAD -5.00", "-$12.50". One elsewhere, as in "Re-stock 12.50" or "12.50-", is a dash.
bool has_leading_minus(std::string_view figure) {
    auto ahead = text::trim(figure.substr(0, figure.find_first_of("0123456789.")));
    return drop_minus(ahead, true) || (drop_minus(ahead, false) && !ahead.empty() && is_currency(ahead));
}

} // namespace

std::optional<Cents> parse_amount(const std::optional<std::string>& text) {
    auto figure = text::trim(text.value_or(""));
    const bool is_negative = has_leading_minus(figure) || (figure.starts_with('(') && figure.ends_with(')'));
    std::erase_if(figure, [](char c) { return !text::is_digit(c) && c != '.'; });
    if (std::ranges::count(figure, '.') == 1) {
        // The third place decides the rounding; the rest could only be too many for a `Decimal`.
        figure = figure.substr(0, figure.find('.') + 4);
    }
    const auto dollars = Decimal::parse(figure);
    if (!dollars || *dollars > Decimal::dollars(Cents{std::numeric_limits<std::int64_t>::max()})) {
        return std::nullopt;
    }
    return (is_negative ? -*dollars : *dollars).to_cents();
}

std::string name_key(std::string_view name) {
    constexpr std::string_view legal_forms[] = {"limited", "ltd", "incorporated", "inc", "corporation",
                                                "corp",    "co",  "llc",          "ltee"};
    constexpr std::size_t shortest_stem = 3;
    auto key = text::to_lower(text::alphanumerics(name));
    for (const auto form : legal_forms) {
        if (key.ends_with(form) && key.size() >= form.size() + shortest_stem) {
            return key.substr(0, key.size() - form.size());
        }
    }
    return key;
}

std::optional<std::string> business_number(const std::optional<std::string>& tax_number) {
    constexpr std::size_t length = 9;
    auto digits = tax_number.value_or("");
    std::erase_if(digits, std::not_fn(text::is_digit));
    return digits.size() >= length ? std::optional{digits.substr(0, length)} : std::nullopt;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return boost::iequals(a, b, std::locale::classic());
}

} // namespace quorin::scanning
