// The filing periods of a fiscal year, and where each stands.
#pragma once

#include "gst_hst/returns.h"

namespace quorin::gst_hst {

enum class FilingFrequency { monthly, quarterly, annual };
QUORIN_ENUM(FilingFrequency, monthly, quarterly, annual)

/// `payment_due`: the payment is late, and the return not yet. `kept_elsewhere`: over, and the other program's to
/// file, since it ended before the books were kept here.
enum class PeriodStatus { open, due, payment_due, overdue, filed, kept_elsewhere };
QUORIN_ENUM(PeriodStatus, open, due, payment_due, overdue, filed, kept_elsewhere)

struct GstHstPeriod {
    Date start;
    Date end;
    Date due_date;         ///< Of the return. Both fall on business days.
    Date payment_due_date; ///< Earlier for a sole proprietor's annual return, else the same day.
    PeriodStatus status;
    GstHstFigures figures; ///< As the books stand now.
    std::optional<FiledReturn> filed;
};
QUORIN_RECORD(GstHstPeriod, start, end, due_date, payment_due_date, status, figures, filed)

/// How often the company files in the fiscal year that holds the day.
FilingFrequency frequency_of_year(db::Connection& books, Date day);
/// From the fiscal year that holds `from` on, or for every year when it is left out, as when the books are set up.
void set_frequency(db::Connection& books, const std::string& text, const std::optional<std::string>& from);

/// Of the fiscal year that holds `date`.
std::vector<GstHstPeriod> periods(db::Connection& books, const std::string& date, const std::string& today);

/// The first period whose return is filed here, after books brought in as they stood at the end of `last_day`.
struct FirstReturn {
    Date start;
    Date end;
    Date first_day_here; ///< After `start` when the other program's books end within the period.
};
QUORIN_RECORD(FirstReturn, start, end, first_day_here)

FirstReturn first_return_after(db::Connection& books, Date last_day);

/// After the books kept before these, if any were.
std::optional<FirstReturn> first_return_here(db::Connection& books);

} // namespace quorin::gst_hst
