/*
 * Reads the text of exported cells into clean text, dates and cents; a date or an amount that
 * can't be read comes back as nothing. `parse_date` tries the year-first form, then three numbers,
 * then words, and each of these ends in `make_date`, which holds the limits on the year.
 * `parse_amount` takes off currency marks, then brackets or a trailing minus, so that the decimal
 * parser sees a bare number.
 */
#include "quickbooks/cells.h"

#include "base/decimal.h"
#include "base/text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace quorin::quickbooks::sheet {
namespace {

std::optional<int> read_number(std::string_view digits) {
    digits.remove_prefix(digits.starts_with('+') ? 1 : 0);
    int number = 0;
    // `from_chars` alone would read "12a" as 12 and accept "-5", so the digits are checked first.
    // Empty text passes that check but fails in `from_chars`, as does a number too large for an
    // int.
    const bool is_number = std::ranges::all_of(digits, text::is_digit) &&
                           std::from_chars(digits.data(), digits.data() + digits.size(), number).ec == std::errc{};
    return is_number ? std::optional{number} : std::nullopt;
}

// Takes a word in lower case and compares its first three letters, so "mar" and "march" both sit
// at index 2 and give 3.
std::optional<int> read_month_name(std::string_view word) {
    constexpr std::array months{"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    const auto found = std::ranges::find(months, word.substr(0, 3));
    return found == months.end() ? std::nullopt : std::optional{static_cast<int>(found - months.begin()) + 1};
}

std::optional<Date> make_date(std::optional<int> year, std::optional<int> month, std::optional<int> day) {
    // The limits also keep the year at four digits, which the format below doesn't pad. A worded
    // date with a short year, such as "Mar 4, 25", is refused here.
    if (!year || !month || !day || *year < 1900 || *year > 2200) {
        return std::nullopt;
    }
    return Date::parse(fmt::format("{}-{:02}-{:02}", *year, *month, *day));
}

std::optional<Date> parse_worded_date(std::string_view text) {
    const auto lowered = text::to_lower(text);
    auto words = text::split(lowered, " ,");
    // A comma followed by a space leaves an empty piece between them: "mar 4, 2025" would
    // otherwise count as four words.
    std::erase(words, "");
    if (words.size() != 3) {
        return std::nullopt;
    }
    if (const auto month = read_month_name(words[0])) {
        return make_date(read_number(words[2]), month, read_number(words[1]));
    }
    return make_date(read_number(words[2]), read_month_name(words[1]), read_number(words[0]));
}

// A comma is dropped wherever it stands, as a mark between thousands. The no-break space takes two
// bytes in UTF-8 and must go as a whole, or its second byte would be left in the number.
std::string without_currency_marks(std::string_view text) {
    constexpr std::string_view no_break_space = "\u00a0";
    std::string kept;
    while (!text.empty()) {
        const bool is_no_break_space = text.starts_with(no_break_space);
        if (const char c = text.front(); !is_no_break_space && c != ' ' && c != '$' && c != ',') {
            kept += c;
        }
        text.remove_prefix(is_no_break_space ? no_break_space.size() : 1);
    }
    return kept;
}

} // namespace

std::string field_text(std::string_view bytes) {
    constexpr std::string_view mark = "\uFEFF";
    auto field = text::trim(text::to_valid_utf8(bytes));
    std::size_t start = 0;
    // A loop, since a field may begin with more than one mark. Marks further in are left.
    while (std::string_view{field}.substr(start).starts_with(mark)) {
        start += mark.size();
    }
    field.erase(0, start);
    return field;
}

std::string normalize(std::string_view text) {
    return text::to_lower(text::single_spaced(text));
}

std::optional<NumericDate> split_numeric_date(std::string_view text) {
    const auto trimmed = text::trim(text);
    const auto pieces = text::split(trimmed, "/-.");
    // A first piece of more than two characters is a year, so "2025/03/04" isn't read as a day or
    // month.
    if (pieces.size() != 3 || pieces[0].size() > 2) {
        return std::nullopt;
    }
    const auto first = read_number(pieces[0]);
    const auto second = read_number(pieces[1]);
    const auto year = read_number(pieces[2]);
    if (!first || !second || !year) {
        return std::nullopt;
    }
    // Two digits mean this century: 25 becomes 2025 and 99 becomes 2099. The month and day aren't
    // checked here.
    return NumericDate{*first, *second, *year + (pieces[2].size() == 2 ? 2000 : 0)};
}

std::optional<Date> parse_date(std::string_view text, bool month_first) {
    const auto date = text::trim(text);
    // Whatever follows the tenth character, such as a time of day, is ignored. The length is
    // tested first so that `date[4]` exists.
    if (date.size() > 9 && date[4] == '-') {
        return make_date(read_number(date.substr(0, 4)), read_number(date.substr(5, 2)),
                         read_number(date.substr(8, 2)));
    }
    if (const auto numeric = split_numeric_date(date)) {
        // "03/04/2025" is 4 March with the month first, and 3 April otherwise.
        const auto [first, second, year] = *numeric;
        return month_first ? make_date(year, first, second) : make_date(year, second, first);
    }
    return parse_worded_date(date);
}

std::optional<Cents> parse_amount(std::string_view text) {
    const auto bare = without_currency_marks(text);
    std::string_view number = bare;
    // "(1,234.56)" arrives as "(1234.56)", loses its brackets and becomes 123456 cents, then
    // -123456. Brackets and a trailing minus together still negate only once.
    const bool is_bracketed = number.starts_with('(') && number.ends_with(')');
    number = is_bracketed ? number.substr(1, number.size() - 2) : number;
    const bool has_trailing_minus = number.ends_with('-');
    number.remove_suffix(has_trailing_minus ? 1 : 0);

    const auto dollars = Decimal::parse_scientific(number);
    if (!dollars) {
        return std::nullopt;
    }
    try {
        // Rounding to even gives 0.12 for 0.125 and 0.14 for 0.135.
        const auto amount = dollars->rounded(2, Rounding::half_to_even).to_cents();
        return is_bracketed || has_trailing_minus ? -amount : amount;
    } catch (const AppError&) {
        return std::nullopt; // More cents than can be counted.
    }
}

} // namespace quorin::quickbooks::sheet
