// A day that exists on the Gregorian calendar, in the years 0000 to 9999.
#pragma once

#include <fmt/core.h>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorin {

class Date {
public:
    /// The earliest date, 0000-01-01: the start of a period that takes in everything.
    constexpr Date() = default;
    /// Refuses a day that doesn't exist.
    Date(int year, int month, int day);
    static Date latest() { return {9999, 12, 31}; }

    /// Exactly "YYYY-MM-DD", with nothing around it.
    static std::optional<Date> parse(std::string_view text);
    std::string iso() const;

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }

    // Arithmetic refuses a result outside the years 0000 to 9999.
    Date plus_days(std::int64_t days) const;
    /// Keeps the day of the month, or takes the last day of a month that is too short.
    Date plus_months(std::int64_t months) const;
    Date first_of_month() const;
    Date last_of_month() const;
    /// Negative when `other` is earlier.
    int days_until(Date other) const;

    friend constexpr auto operator<=>(Date, Date) = default;

private:
    int year_ = 0;
    int month_ = 1;
    int day_ = 1;
};

} // namespace quorin

template <>
struct fmt::formatter<quorin::Date> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    format_context::iterator format(quorin::Date date, format_context& context) const;
};
