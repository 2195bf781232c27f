/*
 * Checks that dates are read strictly, step over month and year ends, and fail with a message when
 * a step leaves the years 0000 to 9999.
 */
#include "support/checks.h"

namespace quorin::test {
namespace {

TEST(Dates, MustExistOnTheCalendar) {
    for (const auto* text : {"2024-02-29", "2000-02-29", "0000-01-01", "9999-12-31"}) {
        EXPECT_EQ(Date::parse(text).value().iso(), text);
    }
    // 1900 divides by 100 but not by 400, so it has no February 29, while 2000 above has one.
    for (const auto* text : {"2026-02-30", "1900-02-29", "2024-04-31", "2024-00-10", "2024-1-05", "2024-01-05 ",
                             "2024-01-05T00:00", "-001-01-01", "-0001-01-01", "2024/01/05", ""}) {
        EXPECT_FALSE(Date::parse(text)) << text;
    }
}

TEST(Dates, StepOverMonthAndYearEnds) {
    EXPECT_EQ(Date(2024, 2, 28).plus_days(2), Date(2024, 3, 1));
    EXPECT_EQ(Date(2026, 1, 1).plus_days(-1), Date(2025, 12, 31));
    // A day that the target month lacks becomes its last day: January 31 plus one month is
    // February 29 in 2024.
    EXPECT_EQ(Date(2024, 1, 31).plus_months(1), Date(2024, 2, 29));
    EXPECT_EQ(Date(2024, 1, 31).plus_months(-2), Date(2023, 11, 30));
    EXPECT_EQ(Date(2026, 3, 1).days_until({2025, 3, 1}), -365);
}

TEST(Dates, NeverLeaveTheFourDigitYears) {
    // A default Date is the earliest one, as a single day back from it is refused.
    const std::function<Date()> steps[] = {
        [] { return Date::latest().plus_days(1); },
        [] { return Date(9999, 12, 1).plus_months(1); },
        [] { return Date{}.plus_days(-1); },
        [] { return Date{}.plus_months(std::numeric_limits<std::int64_t>::max()); },
    };
    for (const auto& step : steps) {
        EXPECT_EQ(error_of(step), "Dates must fall between the years 0000 and 9999.");
    }
}

} // namespace
} // namespace quorin::test
