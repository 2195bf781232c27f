/*
 * Times work through Google Benchmark, keeps the milliseconds of each run by name, and holds pairs
 * of names to limits. Objects at namespace scope register their timings, peaks and rows before
 * `main` starts. `run_and_report` then runs the timings, prints their ratios, and only after that
 * measures the peaks. Rows find their two sides by name alone.
 */
#include "harness.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <regex>

namespace quorin::bench {
namespace {

/// A machine can slow down for seconds at a time. Each timing is taken in rounds, shuffled among those of the others,
/// so that a slow spell doesn't fall on one side of a ratio.
constexpr int most_rounds = 9;

struct Row {
    std::string measured;
    std::string baseline;
    double limit;
};

// A static inside a function, since the objects that add rows are built in other source files, in
// no set order. It exists by the first call.
std::vector<Row>& rows() {
    static std::vector<Row> declared;
    return declared;
}

std::vector<Row>& peak_rows() {
    static std::vector<Row> declared;
    return declared;
}

// Sorted, so peaks are measured in the order of their names. A second peak of the same name is
// ignored.
std::map<std::string, std::function<std::int64_t()>>& peaks() {
    static std::map<std::string, std::function<std::int64_t()>> declared;
    return declared;
}

/// Milliseconds of each run of each timing.
std::map<std::string, std::vector<double>> samples;

void time_once(benchmark::State& state, const std::string& name, const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // Manual timing needs this on each iteration, in seconds; the samples are in milliseconds.
    state.SetIterationTime(elapsed.count());
    samples[name].push_back(elapsed.count() * 1000);
}

template <class Run>
auto* add_timing(const std::string& name, int rounds, Run run) {
    return benchmark::RegisterBenchmark(name.c_str(), run)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(rounds)
        ->DisplayAggregatesOnly();
}

/// The time that a tenth of the runs beat. A busy machine only ever adds time, and may do so to more than half of them.
double undisturbed_ms(const std::string& name) {
    auto& times = samples.at(name);
    std::ranges::sort(times);
    // Of 9 samples this is the fastest; of 297 it is the one at index 29. There must be at least
    // one, which callers check first.
    return times[times.size() / 10];
}

bool print_ratios() {
    bool all_met = true;
    fmt::print("\n| Measured | ms | Against | ms | Ratio | Limit | |\n|---|--:|---|--:|--:|--:|---|\n");
    for (const auto& [measured, baseline, limit] : rows()) {
        // A filter may leave out either side. Such a row isn't printed and doesn't count as
        // missed.
        if (samples.contains(measured) && samples.contains(baseline)) {
            const double ratio = undisturbed_ms(measured) / undisturbed_ms(baseline);
            fmt::print("| {} | {:.2f} | {} | {:.2f} | {:.2f} | {} | {} |\n", measured, undisturbed_ms(measured),
                       baseline, undisturbed_ms(baseline), ratio, limit, ratio <= limit ? "met" : "MISSED");
            all_met = all_met && ratio <= limit;
        }
    }
    return all_met;
}

bool print_peak_ratios(const std::string& pattern) {
    std::map<std::string, std::int64_t> measured_kib;
    const std::regex picked{pattern};
    for (const auto& [name, measure] : peaks()) {
        if (std::regex_search(name, picked)) {
            // Measured once here, however many rows use it.
            measured_kib[name] = measure();
        }
    }
    bool all_met = true;
    if (!measured_kib.empty()) {
        fmt::print("\n| Measured | MiB | Against | MiB | Ratio | Limit | |\n|---|--:|---|--:|--:|--:|---|\n");
    }
    for (const auto& [measured, baseline, limit] : peak_rows()) {
        if (measured_kib.contains(measured) && measured_kib.contains(baseline)) {
            const double ratio =
                static_cast<double>(measured_kib[measured]) / static_cast<double>(measured_kib[baseline]);
            // Whole MiB are for show, rounded down; the ratio is taken from the KiB.
            fmt::print("| {} | {} | {} | {} | {:.2f} | {} | {} |\n", measured, measured_kib[measured] / 1024, baseline,
                       measured_kib[baseline] / 1024, ratio, limit, ratio <= limit ? "met" : "MISSED");
            all_met = all_met && ratio <= limit;
        }
    }
    return all_met;
}

} // namespace

Peak::Peak(std::string peak_name, std::function<std::int64_t()> measure_kib) : name(std::move(peak_name)) {
    // The parameter has been moved from, so `name` here has to be the member, as it is in the body
    // of a constructor only where the names differ.
    peaks().emplace(name, std::move(measure_kib));
}

PeakRatio::PeakRatio(std::string measured, std::string baseline, double limit) {
    peak_rows().push_back({std::move(measured), std::move(baseline), limit});
}

Timing::Timing(std::string timing_name, std::function<Work()> prepare) : name(std::move(timing_name)) {
    // Holds `this`, so a timing must stay where it was built until the benchmarks have run.
    const auto run = [this, prepare, work = Work{}](benchmark::State& state) mutable {
        // The library calls this for each round, and while it settles the number of iterations.
        // The work is kept between calls, so `prepare` runs only the first time.
        work = work ? work : prepare();
        for ([[maybe_unused]] auto iteration : state) {
            time_once(state, name, work);
        }
    };
    add_timing(name, most_rounds, run)->MinTime(0.1);
}

Timing::Timing(std::string timing_name, int runs, std::function<Work()> prepare) : name(std::move(timing_name)) {
    const auto run = [this, prepare](benchmark::State& state) {
        for ([[maybe_unused]] auto iteration : state) {
            // The argument is evaluated before `time_once` starts its clock, so preparing isn't
            // timed.
            time_once(state, name, prepare());
        }
    };
    // 300 runs make 9 rounds of 33, or 297 in all, as the remainder is dropped; 4 runs make 4
    // rounds of one. `runs` must be at least 1.
    const int rounds = std::min(runs, most_rounds);
    add_timing(name, rounds, run)->Iterations(runs / rounds);
}

Ratio::Ratio(std::string measured, std::string baseline, double limit) {
    rows().push_back({std::move(measured), std::move(baseline), limit});
}

Work command(test::App& app, std::string name, test::Arguments arguments) {
    // Holds the app by reference, so the app must outlive the work.
    return [&app, name = std::move(name), arguments = std::move(arguments)] {
        const auto reply = app.send(name, arguments);
        require(reply.starts_with(R"({"ok")"), "{} failed: {}", name, reply);
    };
}

Work in_turn(std::vector<Work> works) {
    return [works = std::move(works)] {
        for (const auto& work : works) {
            work();
        }
    };
}

bool run_and_report(int argc, char** argv) {
    std::string shuffled = "--benchmark_enable_random_interleaving";
    // A copy, as the library takes the flags it knows out of the array it is given. `argv` stays
    // whole for the search for the filter below.
    std::vector<char*> arguments{argv, argv + argc};
    arguments.push_back(shuffled.data());
    int count = argc + 1;
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    bool all_met = print_ratios();
    std::string pattern = ".";
    for (int index = 1; index < argc; ++index) {
        constexpr std::string_view filter = "--benchmark_filter=";
        if (std::string_view argument{argv[index]}; argument.starts_with(filter)) {
            pattern = argument.substr(filter.size());
        }
    }
    // The call comes first, so that a missed ratio doesn't keep the peaks from being measured.
    all_met = print_peak_ratios(pattern) && all_met;

    rusage usage{};
    // Of this process alone, without the peaks' drivers. Linux gives it in KiB.
    getrusage(RUSAGE_SELF, &usage);
    fmt::print("\nPeak memory: {} MiB\n", usage.ru_maxrss / 1024);
    return all_met;
}

} // namespace quorin::bench
