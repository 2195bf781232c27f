/*
 * Checks how amounts in cents are written out, that arithmetic past the 64-bit range is an error,
 * and which way fractions of a cent are rounded.
 */
#include "support/checks.h"

namespace quorin::test {
namespace {

constexpr Cents most{std::numeric_limits<std::int64_t>::max()};
constexpr Cents least{std::numeric_limits<std::int64_t>::min()};

TEST(Money, IsQuotedWithoutSeparators) {
    // The sign has to survive when the whole dollars are zero, as in -$0.05. The least amount has
    // no positive counterpart in 64 bits, so it can't be written by negating it first.
    const std::pair<Cents, std::string> cases[] = {
        {0_cents, "$0.00"}, {-5_cents, "-$0.05"}, {12'345'67_cents, "$12345.67"}, {least, "-$92233720368547758.08"}};
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(fmt::format("{}", amount), text);
    }
}

TEST(Money, IsShownInGroupsOfThousands) {
    const std::pair<Cents, std::string> cases[] = {{999'99_cents, "$999.99"},
                                                   {-1'000'00_cents, "-$1,000.00"},
                                                   {4'230'45_cents, "$4,230.45"},
                                                   {least, "-$92,233,720,368,547,758.08"}};
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(money::format_dollars(amount), text);
    }
}

TEST(Money, NeverOverflowsUnnoticed) {
    const std::function<Cents()> overflows[] = {
        [] { return most + 1_cents; },
        [] { return least - 1_cents; },
        [] { return -least; },
        [] { return least.abs(); },
        [] { return money::line_amount(101, most); },
    };
    for (const auto& overflow : overflows) {
        EXPECT_EQ(error_of(overflow), "Amounts are too large.");
    }
    // The quantity is in hundredths, so 100 means one. The product passes 64 bits before it is
    // divided by 100, yet the result fits and must not be refused.
    EXPECT_EQ(money::line_amount(100, most), most);
}

TEST(Money, RoundsHalvesAwayFromZeroOnBothSides) {
    // 150 hundredths of 333 cents are 499.5 cents, which become 500.
    EXPECT_EQ(money::line_amount(150, 3'33_cents), 5'00_cents);
    EXPECT_EQ(money::line_amount(150, -3'33_cents), -5'00_cents);
    EXPECT_EQ(money::line_amount(149, 1_cents), 1_cents);
    // 3 times 1 over -2 is -1.5, so a negative divisor also rounds away from zero.
    EXPECT_EQ((3_cents).scaled(1, -2, Rounding::half_away_from_zero), -2_cents);
    EXPECT_EQ((-199_cents).scaled(1, 100, Rounding::toward_zero), -1_cents);
}

} // namespace
} // namespace quorin::test
