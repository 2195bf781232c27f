#include "books.h"

namespace quorin::bench {
namespace {

const Timing periods{"gst_hst/a monthly filer's year", [] {
                         large_books().call("set_gst_hst_frequency", {{"frequency", "monthly"}});
                         return command(large_books(), "gst_hst_periods",
                                        {{"date", "2026-06-15"}, {"today", "2027-01-15"}});
                     }};
const Ratio periods_row{periods.name, trial_balance, 1};

/// Read beside the periods on each load of the GST/HST screens. Books begun here begin the day before their first
/// entry, so this is the first period of their first year: it needs that year's periods, and none of their figures.
const Timing first_return{"gst_hst/the first return here",
                          [] { return command(large_books(), "gst_hst_first_return"); }};
const Ratio first_return_row{first_return.name, periods.name, 0.1};

} // namespace
} // namespace quorin::bench
