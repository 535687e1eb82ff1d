// Frame dispatch, find-by-tag and waiting sequences through the engine core.
//
//   portside-bench core [--quick] [google-benchmark flags]
//
// The headline is the cost of one frame-hook call over a scene as the game has them: 20 component
// types of different sizes, loaded from scene data (so they lie in memory as loading left them), some
// with empty hooks and some with none. The best case (two small types, made in a loop) follows.
#include "Benchmarks.h"
#include "Headline.h"
#include "PlainReporter.h"

#include "engine/content/SceneLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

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

void BM_FrameDispatch(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kObjects; ++i) {
        engine::SceneObject& o = engine.scene().createObject("O");
        o.addComponent<Spinner>();
        o.addComponent<Counter>();
    }
    engine.frame(1.0 / 60.0);
    for (auto _ : state) engine.frame(1.0 / 60.0);
}
constexpr int kFrameDispatchCalls = 2 * kObjects;

// One object in ten carries the tag, so the hits grow with the scene.
void BM_FindByTag(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    engine::Engine engine;
    for (int i = 0; i < total; ++i) {
        engine::SceneObject& o = engine.scene().createObject("O");
        if (i % 10 == 0) o.setTag("Traffic");
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine.findAllWithTag("Traffic"));
}

void BM_WaitingSequences(benchmark::State& state) {
    engine::Engine engine;
    auto& w = engine.scene().createObject("W").addComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) w.startSequence(w.waitLong());
    for (auto _ : state) engine.frame(1.0 / 60.0);
}

// ---- dispatch over a realistic mix -------------------------------------------------------------

// What a type does in its frame hook: some work on its own fields, an empty override (as scripts
// often leave one), or no frame hook at all.
enum class FrameHook { Works, Empty, None };

template <int Index, std::size_t Floats>
class MixData : public engine::Component {
public:
    float speed = 1.0f;
    std::array<float, Floats> state{};
    // A template, so the kinds with a frame hook below register under the same name through it.
    template <typename Self>
    static void describe(engine::TypeBuilder<Self>& t) {
        t.name("Mix" + std::to_string(Index)).field("speed", &MixData::speed);
    }
};

template <int Index, std::size_t Floats>
class MixWorker : public MixData<Index, Floats> {
public:
    void onFrame() override {
        this->state.front() += this->speed;
        this->state.back() = this->state.front() * 0.5f;
    }
};

template <int Index, std::size_t Floats>
class MixIdler : public MixData<Index, Floats> {
public:
    void onFrame() override {}
};

constexpr int kMixTypes = 20;
// Per type index: what its hook does; sizes run from a few bytes to over half a kilobyte.
constexpr std::array<FrameHook, kMixTypes> kMixHooks = {
    FrameHook::Works, FrameHook::Works, FrameHook::Empty, FrameHook::Works, FrameHook::None,
    FrameHook::Works, FrameHook::Empty, FrameHook::Works, FrameHook::None,  FrameHook::Works,
    FrameHook::Works, FrameHook::Empty, FrameHook::Works, FrameHook::None,  FrameHook::Works,
    FrameHook::Empty, FrameHook::Works, FrameHook::None,  FrameHook::Works, FrameHook::Works,
};
constexpr std::array<std::size_t, kMixTypes> kMixFloats = {1, 4, 2,   12, 6,  24, 3,  48, 16,  96,
                                                           8, 1, 160, 32, 20, 5,  64, 10, 128, 2};

template <int Index>
void registerMixType(engine::TypeRegistry& types) {
    constexpr std::size_t floats = kMixFloats[Index];
    if constexpr (kMixHooks[Index] == FrameHook::Works)
        types.add<MixWorker<Index, floats>>();
    else if constexpr (kMixHooks[Index] == FrameHook::Empty)
        types.add<MixIdler<Index, floats>>();
    else
        types.add<MixData<Index, floats>>();
}

template <int... Index>
void registerMixTypes(engine::TypeRegistry& types, std::integer_sequence<int, Index...>) {
    (registerMixType<Index>(types), ...);
}

// A level-like scene: groups of 50 objects (a root and its children), one to three components on
// each, their types drawn by a fixed sequence.
struct MixScene {
    std::string text;
    int frameCalls = 0;  // components whose type has a frame hook
};

MixScene generateMixScene() {
    MixScene scene;
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    auto object = [&](int n) {
        std::string o = R"({"name": "O)" + std::to_string(n) + R"(", "components": [)";
        const std::uint32_t count = 1 + next(3);
        for (std::uint32_t c = 0; c < count; ++c) {
            const std::uint32_t type = next(kMixTypes);
            if (kMixHooks[type] != FrameHook::None) ++scene.frameCalls;
            if (c) o += ", ";
            o += R"({"type": "Mix)" + std::to_string(type) + R"(", "fields": {"speed": 0.5}})";
        }
        return o + "]";
    };
    constexpr int kGroupSize = 50;
    scene.text = R"({"objects": [)";
    for (int n = 0; n < kObjects; n += kGroupSize) {
        if (n) scene.text += ", ";
        scene.text += object(n) + R"(, "children": [)";
        for (int c = 1; c < kGroupSize; ++c) scene.text += (c > 1 ? ", " : "") + object(n + c) + "}";
        scene.text += "]}";
    }
    scene.text += "]}";
    return scene;
}

void BM_MixedDispatch(benchmark::State& state, const MixScene& mix) {
    engine::TypeRegistry types;
    registerMixTypes(types, std::make_integer_sequence<int, kMixTypes>{});
    const engine::SceneLoader loader(types, std::filesystem::current_path());
    engine::Engine engine;
    auto scene = std::make_unique<engine::Scene>(engine, "Mix", 0);
    std::string error;
    if (!loader.buildFromText(*scene, mix.text, "mix.json", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine.replaceScene(std::move(scene));
    engine.frame(1.0 / 60.0);
    for (auto _ : state) engine.frame(1.0 / 60.0);
}

// Nanoseconds per hook call of a dispatch benchmark, or 0 when it did not run.
double nanosecondsPerCall(const PlainReporter& reporter, const char* name, int calls) {
    const auto perFrame = reporter.nanoseconds(name);
    return perFrame ? *perFrame / calls : 0.0;
}

// A frame among 100,000 objects with as many spawned from a prefab and destroyed each frame as the
// range says (1 against 0): a spawn must not cost a rebuild of the scene.
void BM_SpawnAmongMany(benchmark::State& state) {
    constexpr int kMany = 100000;
    engine::Engine engine;
    for (int i = 0; i < kMany; ++i) engine.scene().createObject("O").addComponent<Counter>();
    engine::SceneObject& prefab = engine.scene().createObject("Prefab", nullptr, false);
    prefab.addComponent<Counter>();
    std::vector<engine::SceneObject*> spawned;
    for (int i = 0; i < 64; ++i) spawned.push_back(&engine.scene().instantiate(prefab));
    engine.frame(1.0 / 60.0);
    std::size_t oldest = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            spawned[oldest]->destroy();
            spawned[oldest] = &engine.scene().instantiate(prefab);
            oldest = (oldest + 1) % spawned.size();
        }
        engine.frame(1.0 / 60.0);
    }
}

}  // namespace

int runCoreBench(int argc, char** argv) {
    const bool quick = quickMode(argc, argv);
    const MixScene mix = generateMixScene();
    // Registered here, not statically, so other areas' runs do not pick these up.
    benchmark::internal::Benchmark* all[] = {
        benchmark::RegisterBenchmark("BM_MixedDispatch", BM_MixedDispatch, mix)
            ->Unit(benchmark::kMicrosecond),
        benchmark::RegisterBenchmark("BM_FrameDispatch", BM_FrameDispatch)->Unit(benchmark::kMicrosecond),
        benchmark::RegisterBenchmark("BM_FindByTag", BM_FindByTag)
            ->Arg(10000)
            ->Arg(100000)
            ->Unit(benchmark::kMicrosecond),
        benchmark::RegisterBenchmark("BM_WaitingSequences", BM_WaitingSequences)
            ->Unit(benchmark::kMicrosecond),
        benchmark::RegisterBenchmark("BM_SpawnAmongMany", BM_SpawnAmongMany)
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMicrosecond),
    };
    if (quick)
        for (auto* b : all) b->MinTime(0.01);
    benchmark::Initialize(&argc, argv);
    PlainReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The whole frame is charged to the calls, so these are upper bounds on dispatch cost.
    int failed =
        printFigure("core", "ns/call", nanosecondsPerCall(reporter, "BM_MixedDispatch", mix.frameCalls));
    failed |= printFigure("core", "best-case ns/call",
                          nanosecondsPerCall(reporter, "BM_FrameDispatch", kFrameDispatchCalls));
    return failed;
}
