// Speed is judged by ratios within one run, which hold from one machine to the next where times don't.
#pragma once

#include "support/app.h"

#include <functional>
#include <vector>

namespace quorin::bench {

using Work = std::function<void()>;

/// Declared at namespace scope. `prepare` runs once, untimed, and returns the work to time.
struct Timing {
    Timing(std::string timing_name, std::function<Work()> prepare);
    /// For work that can be done only once, or only so many times: each of the `runs` is prepared afresh.
    Timing(std::string timing_name, int runs, std::function<Work()> prepare);

    std::string name;
};

/// A row of the table: `measured` may take at most `limit` times as long as `baseline`. Both name timings.
struct Ratio {
    Ratio(std::string measured, std::string baseline, double limit);
};

/// The most memory, in KiB, that a process of its own took for a piece of work. Measured once, after the timings, when
/// the command line's pattern picks it.
struct Peak {
    Peak(std::string peak_name, std::function<std::int64_t()> measure_kib);

    std::string name;
};

/// A row of the table of memory: `measured` may take at most `limit` times the memory of `baseline`.
struct PeakRatio {
    PeakRatio(std::string measured, std::string baseline, double limit);
};

/// The work of one command, with its reply written out as the page would get it. A refusal stops the run.
Work command(test::App& app, std::string name, test::Arguments arguments = {});

/// The works one after another, as a screen asks for what it shows as it opens.
Work in_turn(std::vector<Work> works);

/// Runs the timings that the command line picks and prints the table. Returns whether every limit was met.
bool run_and_report(int argc, char** argv);

} // namespace quorin::bench
