#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Keeps the real time of every run by name (in the benchmark's own unit), so a program can print
// its closing summary after the runs. With repetitions (`make bench` runs five) the time kept is
// the median of the repetitions, the figure the aggregate rows show, never the last repetition.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = NameOf(run);
            if (run.run_type == Run::RT_Iteration) {
                for (const auto& [key, counter] : run.counters) counters[name][key] = counter.value;
                auto& values = samples_[name];
                values.push_back(run.GetAdjustedRealTime());
                if (!reportedMedian_.contains(name)) times[name] = Median(values);
            } else if (run.aggregate_name == "median") {
                // Only the aggregates reach the reporter when the iterations are not shown: the
                // counters (allocations among them) are then the medians of the repetitions.
                times[name] = run.GetAdjustedRealTime();
                for (const auto& [key, counter] : run.counters) counters[name][key] = counter.value;
                reportedMedian_[name] = true;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::optional<double> Time(const std::string& name) const {
        const auto it = times.find(name);
        return it == times.end() ? std::nullopt : std::optional<double>(it->second);
    }

    static double Median(std::vector<double> values) {
        if (values.empty()) return 0;
        std::sort(values.begin(), values.end());
        const std::size_t mid = values.size() / 2;
        return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
    }

    std::optional<double> Counter(const std::string& name, const std::string& key) const {
        const auto it = counters.find(name);
        if (it == counters.end()) return std::nullopt;
        const auto found = it->second.find(key);
        return found == it->second.end() ? std::nullopt : std::optional<double>(found->second);
    }

    // Median real time by benchmark name.
    std::map<std::string, double> times;
    // The counters of each benchmark by name: its last repetition's, or the median of the
    // repetitions when only the aggregates are reported.
    std::map<std::string, std::map<std::string, double>> counters;

private:
    // The run's name without its repetition count, so every repetition lands under one name.
    static std::string NameOf(const Run& run) {
        benchmark::BenchmarkName name = run.run_name;
        name.repetitions.clear();
        return name.str();
    }

    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, bool> reportedMedian_;
};

// A benchmark program's main: runs the benchmarks, then hands the medians to `summary`, which
// prints the program's closing lines (its ratio or bound last).
template <class Summary>
int RunWithSummary(int argc, char** argv, Summary summary) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    summary(reporter);
    return 0;
}
