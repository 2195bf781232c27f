#include "books.h"

namespace quorin::bench {
namespace {

const Timing periods{"gst_hst/a monthly filer's year", [] {
                         large_books().call("set_gst_hst_frequency", {{"frequency", "monthly"}});
                         return command(large_books(), "gst_hst_periods",
                                        {{"date", "2026-06-15"}, {"today", "2027-01-15"}});
                     }};
const Ratio periods_row{periods.name, trial_balance, 1};

} // namespace
} // namespace quorin::bench
