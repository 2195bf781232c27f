/*
 * Does calendar arithmetic by turning a date into a count of days or months, moving the count and
 * turning it back. The constructor throws on a day that doesn't exist, while `parse` fills the
 * fields itself and returns nothing for one. Both rely on `exists`, and the arithmetic checks its
 * range before it adds, so a huge argument is refused and can't overflow.
 */
#include "base/date.h"

#include "base/error.h"

#include <algorithm>
#include <chrono>

namespace quorin {
namespace {

namespace chrono = std::chrono;

constexpr int last_year = 9999;

int days_in_month(int year, int month) {
    const auto last = chrono::year{year} / month / chrono::last;
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

bool exists(int year, int month, int day) {
    // The month is checked before the day, because `days_in_month` has a meaningful answer only
    // for months 1 to 12.
    return year >= 0 && year <= last_year && month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(year, month);
}

chrono::sys_days to_days(Date date) {
    return chrono::year{date.year()} / date.month() / date.day();
}

void require_in_range(bool in_range) {
    require(in_range, "Dates must fall between the years 0000 and 9999.");
}

/// -1 when the text holds anything but digits.
int read_digits(std::string_view text) {
    int number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        // There is no overflow check here: `parse` passes four characters at most.
        number = number * 10 + (c - '0');
    }
    return number;
}

// Writes backwards from just before `end` and stops at the last significant digit. The zeros
// already in the text are the padding: year 33 over "0000" gives "0033".
void write_digits(char* end, int number) {
    for (; number > 0; number /= 10) {
        *--end = static_cast<char>('0' + number % 10);
    }
}

} // namespace

Date::Date(int year, int month, int day) : year_(year), month_(month), day_(day) {
    // Checked apart from `exists`, so that a year out of range gets its own sentence.
    require_in_range(year >= 0 && year <= last_year);
    require(exists(year, month, day), "Enter a valid date (YYYY-MM-DD).");
}

std::optional<Date> Date::parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    Date date;
    // A field with a non-digit becomes -1, which `exists` refuses for a year, a month or a day.
    date.year_ = read_digits(text.substr(0, 4));
    date.month_ = read_digits(text.substr(5, 2));
    date.day_ = read_digits(text.substr(8, 2));
    return exists(date.year_, date.month_, date.day_) ? std::optional{date} : std::nullopt;
}

std::string Date::iso() const {
    std::string text = "0000-00-00";
    write_digits(&text[4], year_);
    write_digits(&text[7], month_);
    write_digits(text.data() + text.size(), day_);
    return text;
}

Date Date::plus_days(std::int64_t days) const {
    // Both limits are distances from this date, the first of them zero or negative, so nothing is
    // added until the result is known to fit.
    require_in_range(days >= days_until(Date{}) && days <= days_until(latest()));
    const chrono::year_month_day result{to_days(*this) + chrono::days{days}};
    return {static_cast<int>(result.year()), static_cast<int>(static_cast<unsigned>(result.month())),
            static_cast<int>(static_cast<unsigned>(result.day()))};
}

Date Date::plus_months(std::int64_t months) const {
    // Months since January of year 0. For 2024-01-31 that is 24288; one month more is 24289, which
    // gives year 2024, month 2, and the day drops from 31 to 29.
    const int start = year_ * 12 + month_ - 1;
    require_in_range(months >= -start && months < (last_year + 1) * 12 - start);
    const int index = start + static_cast<int>(months);
    const int year = index / 12;
    const int month = index % 12 + 1;
    return {year, month, std::min(day_, days_in_month(year, month))};
}

Date Date::first_of_month() const {
    return {year_, month_, 1};
}

Date Date::last_of_month() const {
    return {year_, month_, days_in_month(year_, month_)};
}

int Date::days_until(Date other) const {
    return static_cast<int>((to_days(other) - to_days(*this)).count());
}

} // namespace quorin

fmt::format_context::iterator fmt::formatter<quorin::Date>::format(quorin::Date date, format_context& context) const {
    return fmt::format_to(context.out(), "{}", date.iso());
}
