// How often employees are paid.
#pragma once

#include "base/error.h"
#include "base/record.h"

namespace quorin::payroll {

enum class PayFrequency { weekly, biweekly, semimonthly, monthly };
QUORIN_ENUM(PayFrequency, weekly, biweekly, semimonthly, monthly)

inline PayFrequency require_pay_frequency(std::string_view text) {
    return required(from_text<PayFrequency>(text), "Choose a pay frequency.");
}

/// Pay periods in a year.
constexpr int pay_frequency_periods(PayFrequency frequency) {
    constexpr std::array periods{52, 26, 24, 12};
    return periods.at(static_cast<std::size_t>(frequency));
}

} // namespace quorin::payroll
