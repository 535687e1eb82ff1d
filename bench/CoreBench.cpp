// Frame dispatch, find-by-tag and waiting sequences through the engine core.
#include "Benchmarks.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0.0f;
    void onFrame() override { angle += 0.5f; }
};

class Counter : public engine::Component {
public:
    int frames = 0;
    void onFrame() override { ++frames; }
};

class Waiter : public engine::Component {
public:
    engine::Task waitLong() { co_await engine::wait::seconds(1e9); }
};

constexpr int kObjects = 10000;
double gNsPerCall = 0.0;

void BM_FrameDispatch(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kObjects; ++i) {
        engine::SceneObject& o = engine.scene().createObject("O");
        o.addComponent<Spinner>();
        o.addComponent<Counter>();
    }
    engine.frame(1.0 / 60.0);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine.frame(1.0 / 60.0);
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    // The whole frame is charged to the calls, so this is an upper bound on dispatch cost.
    gNsPerCall = spent.count() / (static_cast<double>(state.iterations()) * 2 * kObjects);
    state.counters["ns/call"] = gNsPerCall;
}

void BM_FindByTag(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    engine::Engine engine;
    for (int i = 0; i < total; ++i) {
        engine::SceneObject& o = engine.scene().createObject("O");
        if (i % (total / 1000) == 0) o.setTag("Traffic");
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine.findAllWithTag("Traffic"));
}

void BM_WaitingSequences(benchmark::State& state) {
    engine::Engine engine;
    auto& w = engine.scene().createObject("W").addComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) w.startSequence(w.waitLong());
    for (auto _ : state) engine.frame(1.0 / 60.0);
}

// A frame among 100,000 objects with one spawned from a prefab and one destroyed each frame
// (range 1), against the same frame without (range 0): a spawn must not cost a rebuild of the scene.
void BM_SpawnAmongMany(benchmark::State& state) {
    constexpr int kMany = 100000;
    engine::Engine engine;
    for (int i = 0; i < kMany; ++i) engine.scene().createObject("O").addComponent<Counter>();
    engine::SceneObject& prefab = engine.scene().createObject("Prefab", nullptr, false);
    prefab.addComponent<Counter>();
    std::vector<engine::SceneObject*> spawned;
    for (int i = 0; i < 8; ++i) spawned.push_back(&engine.scene().instantiate(prefab));
    engine.frame(1.0 / 60.0);
    std::size_t oldest = 0;
    for (auto _ : state) {
        if (state.range(0) != 0) {
            spawned[oldest]->destroy();
            spawned[oldest] = &engine.scene().instantiate(prefab);
            oldest = (oldest + 1) % spawned.size();
        }
        engine.frame(1.0 / 60.0);
    }
}

}  // namespace

int runCoreBench(int argc, char** argv) {
    // Registered here, not statically, so other areas' runs do not pick these up.
    benchmark::RegisterBenchmark("BM_FrameDispatch", BM_FrameDispatch)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_FindByTag", BM_FindByTag)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_WaitingSequences", BM_WaitingSequences)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_SpawnAmongMany", BM_SpawnAmongMany)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("core ns/call: %.2f\n", gNsPerCall);
    return 0;
}
