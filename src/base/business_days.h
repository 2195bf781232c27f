// The CRA takes what is due on a Saturday, a Sunday or a public holiday as on time on the next business day, so the
// due dates it gives fall on business days. Its list of public holidays holds the federal ones, and some that count
// only for a business in one province or another.
#pragma once

#include "base/date.h"
#include "base/province.h"

#include <optional>

namespace quorin {

/// A public holiday that the CRA observes for a business in the province (the federal ones alone when it isn't known),
/// or the weekday that stands in for one falling on a weekend.
bool is_cra_holiday(Date day, std::optional<Province> province);

/// The day itself, or the first business day after it.
Date next_business_day(Date day, std::optional<Province> province);

} // namespace quorin
