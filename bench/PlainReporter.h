#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Google Benchmark's console table without colour (so no escape code leaks into the headline that
// follows it), keeping each benchmark's real time per iteration for the area's figures.
class PlainReporter : public benchmark::ConsoleReporter {
public:
    PlainReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override;

    // Nanoseconds per iteration of the run named by function and arguments ("BM_X/100"), with
    // repetitions their mean; empty when it did not run, failed or was filtered out.
    std::optional<double> nanoseconds(const std::string& name) const;

private:
    std::map<std::string, double> nanoseconds_;
};
