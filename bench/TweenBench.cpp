// Our tween system against tweeny on the same job: 10,000 endless float tweens with InOutQuad,
// 600 frames at 60 Hz. Tweeny has no loops, so its tweens are rewound when they reach the end.
#include "Benchmarks.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

#include <cstdint>  // tweeny's header needs it first with g++ 12
#include <tweeny/tweeny.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTweens = 10000;
constexpr int kFrames = 600;
constexpr float kFrameSeconds = 1.0f / 60.0f;

float durationOf(int i) { return 0.5f + 0.001f * static_cast<float>(i % 1000); }

void BM_TweensOurs(benchmark::State& state) {
    std::vector<float> values(kTweens, 0.0f);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine engine;
        engine::TweenSystem tweens(engine);
        for (int i = 0; i < kTweens; ++i)
            tweens.floatTo(&values[static_cast<std::size_t>(i)], 1.0f, durationOf(i))
                .setEase(engine::Ease::InOutQuad)
                .setLoops(-1);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) tweens.update(kFrameSeconds, kFrameSeconds);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens * kFrames);
}

void BM_TweensTweeny(benchmark::State& state) {
    std::vector<float> values(kTweens, 0.0f);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<tweeny::tween<float>> tweens;
        std::vector<float> steps;
        tweens.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) {
            tweens.push_back(tweeny::from(0.0f).to(1.0f).during(1000).via(tweeny::easing::quadraticInOut));
            steps.push_back(kFrameSeconds / durationOf(i));
        }
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            for (std::size_t i = 0; i < tweens.size(); ++i) {
                tweeny::tween<float>& t = tweens[i];
                values[i] = t.step(steps[i]);
                if (t.progress() >= 1.0f) t.seek(0.0f);
            }
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens * kFrames);
}

// Keeps the console output and remembers each benchmark's time per iteration.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                nanoseconds_[r.benchmark_name()] = r.GetAdjustedRealTime() * unitToNanoseconds(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    double nanoseconds(const std::string& prefix) const {
        for (const auto& [name, ns] : nanoseconds_)
            if (name.rfind(prefix, 0) == 0) return ns;
        return 0.0;
    }

private:
    static double unitToNanoseconds(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1.0;
            case benchmark::kMicrosecond: return 1e3;
            case benchmark::kMillisecond: return 1e6;
            case benchmark::kSecond: return 1e9;
        }
        return 1.0;
    }
    std::map<std::string, double> nanoseconds_;
};

}  // namespace

int runTweenBench(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_TweensOurs", BM_TweensOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_TweensTweeny", BM_TweensTweeny)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    const double ours = collector.nanoseconds("BM_TweensOurs");
    const double theirs = collector.nanoseconds("BM_TweensTweeny");
    if (ours <= 0.0 || theirs <= 0.0) {
        std::fprintf(stderr, "tweens: a benchmark did not run (filtered out?)\n");
        return 1;
    }
    const double perTween = ours / (static_cast<double>(kTweens) * kFrames);
    std::printf("ours: %.2f ms per run, tweeny: %.2f ms per run\n", ours / 1e6, theirs / 1e6);
    std::printf("tweens ours/tweeny: %.2f (ns/tween: %.2f)\n", ours / theirs, perTween);
    return 0;
}
