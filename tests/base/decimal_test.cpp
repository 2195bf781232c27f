/*
 * Pins down what Decimal reads, how it rounds long results and cents, and that a result too large
 * for it is an error and not a wrapped number.
 */
#include "base/decimal.h"
#include "support/checks.h"

namespace quorin::test {
namespace {

// The top of the range: the parser refuses the next whole number, and adding 1 fails.
constexpr auto largest = 79228162514264337593543950335_dec;

TEST(Decimal, ReadsOnlyWhatItCanHoldExactly) {
    EXPECT_EQ(Decimal::parse("-12.50"), Decimal::dollars(-12'50_cents));
    EXPECT_EQ(Decimal::parse("+.5"), 0.500_dec);
    EXPECT_EQ(Decimal::parse("007."), Decimal{7});
    for (const auto* text : {"", "-", ".", "1.2.3", "1e3", " 1", "1,000", "--1", "79228162514264337593543950336",
                             "0.00000000000000000000000000001"}) {
        EXPECT_FALSE(Decimal::parse(text)) << text;
    }
}

TEST(Decimal, RoundsALongResultToEvenAtTheMostPlacesThatFit) {
    EXPECT_EQ(Decimal{1} / 12, 0.0833333333333333333333333333_dec);
    // The twelfth is rounded before it is multiplied, so the product falls just short of 289.75.
    EXPECT_EQ(3477.00_dec * (Decimal{1} / 12), 289.74999999999999999999999988_dec);
    EXPECT_EQ(Decimal{-200} / 3, -66.666666666666666666666666667_dec);
    EXPECT_EQ(Decimal{250} / -0.3_dec, -833.3333333333333333333333333_dec);
    // At the last place, 5 times 0.5 is 2.5 and goes to the even 2; below, 7 times -0.5 is -3.5
    // and goes to -4.
    EXPECT_EQ(0.0000000000000000000000000005_dec * 0.5_dec, 0.0000000000000000000000000002_dec);
    EXPECT_EQ(0.0000000000000000000000000007_dec * -0.5_dec, -0.0000000000000000000000000004_dec);
    EXPECT_EQ(Decimal{100} + Decimal{2} / 3, 100.66666666666666666666666667_dec);
    EXPECT_LT(-0.0000000000000000000000000001_dec, 0);
}

TEST(Decimal, RoundsToCentsAsItIsTold) {
    // Halves go away from zero here, where rounding to even would give 12.34.
    EXPECT_EQ((12.345_dec).to_cents(), 12'35_cents);
    EXPECT_EQ((-12.345_dec).to_cents(), -12'35_cents);
    EXPECT_EQ((12.3449999_dec).to_cents(), 12'34_cents);
    EXPECT_EQ(Decimal{12}.to_cents(), 12'00_cents);
    EXPECT_EQ((-134.619_dec).rounded(2, Rounding::toward_zero), -134.61_dec);
}

TEST(Decimal, NeverOverflowsQuietly) {
    EXPECT_EQ(error_of([] { largest + 1; }), "Amounts are too large.");
    EXPECT_EQ(error_of([] { return largest * largest; }), "Amounts are too large.");
    EXPECT_EQ(error_of([] { largest / 0.0000000000000000000000000001_dec; }), "Amounts are too large.");
    // The decimal itself fits, but in cents it is one more than a signed 64-bit integer holds.
    EXPECT_EQ(error_of([] { (92233720368547758.08_dec).to_cents(); }), "Amounts are too large.");
}

} // namespace
} // namespace quorin::test
