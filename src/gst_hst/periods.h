// The filing periods of a fiscal year, and where each stands.
#pragma once

#include "gst_hst/returns.h"

namespace quorin::gst_hst {

enum class FilingFrequency { monthly, quarterly, annual };
QUORIN_ENUM(FilingFrequency, monthly, quarterly, annual)

enum class PeriodStatus { open, due, overdue, filed };
QUORIN_ENUM(PeriodStatus, open, due, overdue, filed)

struct GstHstPeriod {
    Date start;
    Date end;
    Date due_date;
    PeriodStatus status;
    GstHstFigures figures; ///< As the books stand now.
    std::optional<FiledReturn> filed;
};
QUORIN_RECORD(GstHstPeriod, start, end, due_date, status, figures, filed)

FilingFrequency frequency(db::Connection& books);
void set_frequency(db::Connection& books, const std::string& text);

/// Of the fiscal year that holds `date`.
std::vector<GstHstPeriod> periods(db::Connection& books, const std::string& date, const std::string& today);

} // namespace quorin::gst_hst
