// The CRA takes what is due on a Saturday, a Sunday or a public holiday as on time on the next business day, so the
// due dates it gives fall on business days.
#pragma once

#include "base/date.h"

namespace quorin {

/// A federal public holiday that the CRA observes, or the weekday that stands in for one falling on a weekend.
bool is_cra_holiday(Date day);

/// The day itself, or the first business day after it.
Date next_business_day(Date day);

} // namespace quorin
