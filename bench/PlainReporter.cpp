/*
 * Stores one time per benchmark, keyed by function and arguments, while passing every batch on to
 * the console table; lookups find a figure only after its runs are reported.
 */
#include "PlainReporter.h"

namespace {

// Undoes the run's display unit: 2.5 in microseconds is stored as 2.5 * 1e3 = 2500.
double toNanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond:
            return 1.0;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kSecond:
            return 1e9;
    }
    return 1.0;
}

// The function and its arguments, without the settings (min_time, real_time) Google Benchmark adds.
std::string nameOf(const benchmark::BenchmarkReporter::Run& r) {
    return r.run_name.args.empty() ? r.run_name.function_name
                                   : r.run_name.function_name + "/" + r.run_name.args;
}

}  // namespace

void PlainReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& r : runs) {
        if (r.error_occurred || r.iterations == 0) continue;
        // Repetitions share one key, so each overwrites the last until their mean replaces them;
        // median or stddev, let through, would overwrite that mean.
        if (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean")
            nanoseconds_[nameOf(r)] = r.GetAdjustedRealTime() * toNanoseconds(r.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
}

std::optional<double> PlainReporter::nanoseconds(const std::string& name) const {
    const auto it = nanoseconds_.find(name);
    if (it == nanoseconds_.end()) return std::nullopt;
    return it->second;
}
