/*
 * Writes amounts as text in layers: the bare figure, then the dollar sign after any minus, then
 * the commas.
 */
#include "base/money.h"

std::string quorin::money::format_plain(Cents amount) {
    // Unsigned, because the smallest amount has no positive twin.
    const auto bits = static_cast<std::uint64_t>(amount.count());
    // Unsigned subtraction wraps, so -1234 cents gives 1234 and then "-12.34".
    const auto magnitude = amount.is_negative() ? 0 - bits : bits;
    return fmt::format("{}{}.{:02}", amount.is_negative() ? "-" : "", magnitude / 100, magnitude % 100);
}

std::string quorin::money::format_cents(Cents amount) {
    return format_plain(amount).insert(amount.is_negative() ? 1 : 0, 1, '$');
}

std::string quorin::money::format_dollars(Cents amount) {
    auto text = format_cents(amount);
    const auto first_digit = text.find('$') + 1;
    // Works leftward from the point, so positions still to come don't shift: "$1234567.00" becomes
    // "$1234,567.00", then "$1,234,567.00".
    for (auto group = text.find('.'); group > first_digit + 3; group -= 3) {
        text.insert(group - 3, ",");
    }
    return text;
}

fmt::format_context::iterator fmt::formatter<quorin::Cents>::format(quorin::Cents amount,
                                                                    format_context& context) const {
    return fmt::format_to(context.out(), "{}", quorin::money::format_cents(amount));
}
