#include "base/business_days.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quorin {
namespace {

constexpr int monday = 0;
constexpr int saturday = 5;

/// 0 for a Monday through 6 for a Sunday.
int weekday(Date day) {
    const int days = Date{2024, 1, 1}.days_until(day); // A Monday.
    return ((days % 7) + 7) % 7;
}

bool is_weekend(Date day) {
    return weekday(day) >= saturday;
}

/// The `nth` (from 1) Monday of the month, or the last Monday on or before a day.
Date nth_monday(int year, int month, int nth) {
    Date day{year, month, 1};
    while (weekday(day) != monday) {
        day = day.plus_days(1);
    }
    return day.plus_days(7 * (nth - 1));
}

Date monday_on_or_before(Date day) {
    return day.plus_days(-((weekday(day) - monday + 7) % 7));
}

/// Gregorian Easter Sunday (the anonymous algorithm).
Date easter(int year) {
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = ((h + l - 7 * m + 114) % 31) + 1;
    return {year, month, day};
}

std::vector<Date> holidays_of(int year) {
    // Those on a fixed day move to the next weekday that isn't one already when they fall on a weekend.
    std::vector<Date> days;
    const auto fixed = [&](int month, int day) {
        Date observed{year, month, day};
        days.push_back(observed);
        if (!is_weekend(observed)) {
            return;
        }
        while (is_weekend(observed) || std::ranges::find(days, observed) != days.end()) {
            observed = observed.plus_days(1);
        }
        days.push_back(observed);
    };
    fixed(1, 1);                                            // New Year's Day
    days.push_back(easter(year).plus_days(-2));             // Good Friday
    days.push_back(easter(year).plus_days(1));              // Easter Monday
    days.push_back(monday_on_or_before(Date{year, 5, 24})); // Victoria Day
    fixed(7, 1);                                            // Canada Day
    days.push_back(nth_monday(year, 8, 1));                 // Civic Holiday
    days.push_back(nth_monday(year, 9, 1));                 // Labour Day
    if (year >= 2021) {
        fixed(9, 30); // National Day for Truth and Reconciliation
    }
    days.push_back(nth_monday(year, 10, 2)); // Thanksgiving
    fixed(11, 11);                           // Remembrance Day
    fixed(12, 25);                           // Christmas Day
    fixed(12, 26);                           // Boxing Day
    return days;
}

} // namespace

bool is_cra_holiday(Date day) {
    const auto days = holidays_of(day.year());
    return std::ranges::find(days, day) != days.end();
}

Date next_business_day(Date day) {
    while (is_weekend(day) || is_cra_holiday(day)) {
        day = day.plus_days(1);
    }
    return day;
}

} // namespace quorin
