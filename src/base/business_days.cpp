#include "base/business_days.h"

#include <algorithm>
#include <initializer_list>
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

/// How a holiday's day is found in a year.
enum class Rule {
    fixed,         ///< On `month`/`day`; when that is a weekend, the next weekday that isn't a holiday stands in.
    nth_monday,    ///< The `day`th Monday of `month`.
    monday_before, ///< The last Monday before `month`/`day`.
    from_easter,   ///< `day` days from Easter Sunday.
};

struct Holiday {
    const char* name;
    Rule rule;
    int month;
    int day;
    int first_year;
    /// Where it counts; every province and territory when empty.
    std::initializer_list<Province> provinces;
};

// The CRA's list of public holidays for its due dates ("Public holidays" on canada.ca, under "Due dates and payment
// dates"), for 2026 and 2027: the federal days, and the third Monday of February where a province keeps it. Read the
// list again each year with the next year's payroll rates, and add what has changed.
const Holiday holidays[] = {
    {"New Year's Day", Rule::fixed, 1, 1, 0, {}},
    {"Family Day", Rule::nth_monday, 2, 3, 0, {Province::AB, Province::BC, Province::NB, Province::ON, Province::SK}},
    {"Heritage Day", Rule::nth_monday, 2, 3, 0, {Province::NS}},
    {"Islander Day", Rule::nth_monday, 2, 3, 0, {Province::PE}},
    {"Louis Riel Day", Rule::nth_monday, 2, 3, 0, {Province::MB}},
    {"Good Friday", Rule::from_easter, 0, -2, 0, {}},
    {"Easter Monday", Rule::from_easter, 0, 1, 0, {}},
    {"Victoria Day", Rule::monday_before, 5, 25, 0, {}},
    {"Canada Day", Rule::fixed, 7, 1, 0, {}},
    {"Civic Holiday", Rule::nth_monday, 8, 1, 0, {}},
    {"Labour Day", Rule::nth_monday, 9, 1, 0, {}},
    {"National Day for Truth and Reconciliation", Rule::fixed, 9, 30, 2021, {}},
    {"Thanksgiving Day", Rule::nth_monday, 10, 2, 0, {}},
    {"Remembrance Day", Rule::fixed, 11, 11, 0, {}},
    {"Christmas Day", Rule::fixed, 12, 25, 0, {}},
    {"Boxing Day", Rule::fixed, 12, 26, 0, {}},
};

bool counts_in(const Holiday& holiday, std::optional<Province> province) {
    return holiday.provinces.size() == 0 ||
           (province && std::ranges::find(holiday.provinces, *province) != holiday.provinces.end());
}

std::vector<Date> holidays_of(int year, std::optional<Province> province) {
    std::vector<Date> days;
    std::vector<Date> on_weekends;
    for (const auto& holiday : holidays) {
        if (year < holiday.first_year || !counts_in(holiday, province)) {
            continue;
        }
        switch (holiday.rule) {
        case Rule::fixed:
            days.push_back({year, holiday.month, holiday.day});
            if (is_weekend(days.back())) {
                on_weekends.push_back(days.back());
            }
            break;
        case Rule::nth_monday: {
            Date day{year, holiday.month, 1};
            while (weekday(day) != monday) {
                day = day.plus_days(1);
            }
            days.push_back(day.plus_days(7 * (holiday.day - 1)));
            break;
        }
        case Rule::monday_before: {
            const Date before{year, holiday.month, holiday.day};
            days.push_back(before.plus_days(-(((weekday(before) - monday + 6) % 7) + 1)));
            break;
        }
        case Rule::from_easter:
            days.push_back(easter(year).plus_days(holiday.day));
            break;
        }
    }
    // In the order of the year, so that Christmas on a Saturday stands on the Monday and Boxing Day on the Tuesday.
    for (auto observed : on_weekends) {
        while (is_weekend(observed) || std::ranges::find(days, observed) != days.end()) {
            observed = observed.plus_days(1);
        }
        days.push_back(observed);
    }
    return days;
}

} // namespace

bool is_cra_holiday(Date day, std::optional<Province> province) {
    const auto days = holidays_of(day.year(), province);
    return std::ranges::find(days, day) != days.end();
}

Date next_business_day(Date day, std::optional<Province> province) {
    while (is_weekend(day) || is_cra_holiday(day, province)) {
        day = day.plus_days(1);
    }
    return day;
}

} // namespace quorin
