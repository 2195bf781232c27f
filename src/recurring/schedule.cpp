/*
 * Turns an occurrence's number into a date by one jump from the start, in days for the weekly
 * frequencies and in months for the others.
 */
#include "recurring/schedule.h"

#include "base/checked.h"

namespace quorin::recurring {

Date nth_date(Date start, Frequency frequency, std::int64_t n) {
    switch (frequency) {
    case Frequency::weekly:
        return start.plus_days(checked::multiply(n, 7));
    case Frequency::biweekly:
        return start.plus_days(checked::multiply(n, 14));
    case Frequency::monthly:
        return start.plus_months(n);
    case Frequency::quarterly:
        // Occurrence 3 falls 9 months after the start.
        return start.plus_months(checked::multiply(n, 3));
    case Frequency::yearly:
        break;
    }
    return start.plus_months(checked::multiply(n, 12));
}

} // namespace quorin::recurring
