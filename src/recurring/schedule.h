// The dates on which a recurring entry falls.
#pragma once

#include "base/date.h"
#include "base/record.h"

namespace quorin::recurring {

enum class Frequency { weekly, biweekly, monthly, quarterly, yearly };
QUORIN_ENUM(Frequency, weekly, biweekly, monthly, quarterly, yearly)

/// Occurrence 0 is the start. Each is counted from there, so the 31st comes back after a shorter month. Refuses a
/// date past the year 9999.
Date nth_date(Date start, Frequency frequency, std::int64_t n);

} // namespace quorin::recurring
