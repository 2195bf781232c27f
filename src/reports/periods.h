// The dates that reports cover. No year is ever closed in the books: a report makes the split when it is read.
#pragma once

#include "db/connection.h"

namespace quorin::reports {

/// Both days are included.
struct Period {
    Date from;
    Date to;
};

Period require_period(std::string_view from, std::string_view to);

int fiscal_year_start_month(db::Connection& books);
/// The first day of the fiscal year that holds the date.
Date fiscal_year_start(Date date, int start_month);

} // namespace quorin::reports
