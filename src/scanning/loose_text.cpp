#include "scanning/loose_text.h"

#include "base/decimal.h"

#include <boost/algorithm/string/predicate.hpp>

#include <algorithm>
#include <limits>

namespace quorin::scanning {
namespace {

/// Ahead of the figure, with or without the currency before it: "-$12.50", "$-12.50", "CAD -5.00". Typeset
/// documents print it as the minus sign, a dash or a small or wide hyphen-minus as often as the plain one. One after
/// the figure ("12.50-") is left alone, as invoices rarely mean it.
bool has_leading_minus(std::string_view figure) {
    constexpr std::string_view minus_signs[] = {"-", "\u2212", "\u2013", "\u2014", "\uFE63", "\uFF0D"};
    const auto ahead = figure.substr(0, figure.find_first_of("0123456789."));
    return std::ranges::any_of(minus_signs,
                               [&](std::string_view sign) { return ahead.find(sign) != std::string_view::npos; });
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
