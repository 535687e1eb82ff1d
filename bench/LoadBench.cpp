// Scene loading: a generated 2,000-object scene, parsed, validated and built per iteration.

#include "Benchmarks.h"
#include "Headline.h"
#include "PlainReporter.h"

#include "engine/content/SceneLoader.h"
#include "engine/core/Binding.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

enum class Lane { Left, Middle, Right };

// The table is static because describe hands over its address, which has to stay valid after the
// call.
const engine::EnumInfo& laneNames() {
    static const engine::EnumInfo info{{{"Left", 0}, {"Middle", 1}, {"Right", 2}}};
    return info;
}

// The three component types cover different kinds of field: numbers, a flag, a vector and an
// object reference here, then text, colour, enum and list, then bindings and a component
// reference.
class BenchBody : public engine::Component {
public:
    float mass = 1.0f;
    bool kinematic = false;
    glm::vec3 velocity{0.0f};
    engine::Ref<engine::SceneObject> follow;
    static void describe(engine::TypeBuilder<BenchBody>& t) {
        t.name("BenchBody")
            .field("mass", &BenchBody::mass)
            .field("kinematic", &BenchBody::kinematic)
            .field("velocity", &BenchBody::velocity)
            .field("follow", &BenchBody::follow);
    }
};

class BenchLabel : public engine::Component {
public:
    std::string text;
    engine::Color color;
    int size = 12;
    Lane lane = Lane::Left;
    std::vector<int> steps;
    static void describe(engine::TypeBuilder<BenchLabel>& t) {
        t.name("BenchLabel")
            .field("text", &BenchLabel::text)
            .field("color", &BenchLabel::color)
            .field("size", &BenchLabel::size)
            .field("lane", &BenchLabel::lane, &laneNames())
            .field("steps", &BenchLabel::steps);
    }
};

class BenchButton : public engine::Component {
public:
    std::vector<engine::Binding> onClick;
    engine::Ref<BenchBody> body;
    // Empty on purpose: it gives the "setLevel" op named in the generated onClick bindings
    // something to refer to.
    void setLevel(int) {}
    static void describe(engine::TypeBuilder<BenchButton>& t) {
        t.name("BenchButton")
            .field("onClick", &BenchButton::onClick)
            .field("body", &BenchButton::body)
            .op("setLevel", &BenchButton::setLevel);
    }
};

constexpr int kGroups = 50;
constexpr int kChildrenPerGroup = 39;  // 50 groups of 1 + 39 objects: 2,000

// Returns the object with its components array closed but its own brace still open, so the caller
// can append an id or children before closing it.
std::string object(const std::string& name, int i) {
    std::string o = R"({"name": ")" + name + R"(", "tag": "Bench", "transform": {"position": [)" +
                    std::to_string(i) + R"(, 0, 1], "rotation": [0, 45, 0]}, "components": [)";
    o += R"({"type": "BenchBody", "fields": {"mass": 2.5, "kinematic": true, "velocity": [1, 2, 3], )"
         R"("follow": {"ref": "/Group_0"}}}, )";
    o += R"({"type": "BenchLabel", "fields": {"text": "label )" + std::to_string(i) +
         R"(", "color": "#FF8000", "size": 14, "lane": "Middle", "steps": [1, 2, 3, 4]}})";
    // Indices 0, 5, 10 up to 1995 get a button, 400 in all. Index 0 is Group_0, so the object
    // behind "#g0" has the BenchButton that each binding names, and the BenchBody that the body
    // field refers to.
    if (i % 5 == 0)
        o += R"(, {"type": "BenchButton", "fields": {"body": {"ref": "#g0"}, "onClick": [)"
             R"({"target": "#g0", "component": "BenchButton", "op": "setLevel", "arg": 3}]}})";
    return o + "]";
}

std::string generateScene() {
    std::string text = R"({"objects": [)";
    // Numbers groups and children in one run: Group_0 is 0, its items are 1 to 39, and Group_1 is
    // 40. The number sets the x position, the label text and which objects get a button.
    int n = 0;
    for (int g = 0; g < kGroups; ++g) {
        if (g) text += ", ";
        text += object("Group_" + std::to_string(g), n++);
        // Only the first group has an id, the one all "#g0" references use.
        if (g == 0) text += R"(, "id": "g0")";
        text += R"(, "children": [)";
        for (int c = 0; c < kChildrenPerGroup; ++c) {
            if (c) text += ", ";
            text += object("Item_" + std::to_string(c), n++) + "}";
        }
        text += "]}";
    }
    return text + "]}";
}

}  // namespace

int runLoadBench(int argc, char** argv) {
    engine::TypeRegistry types;
    types.add<BenchBody>();
    types.add<BenchLabel>();
    types.add<BenchButton>();
    const engine::SceneLoader loader(types, std::filesystem::current_path());
    engine::Engine engine;
    // Generated once, before any timing, so building the text is not part of the figure.
    const std::string text = generateScene();

    const bool quick = quickMode(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The lambda holds references to locals of this function, which is sound because it runs
    // inside RunSpecifiedBenchmarks below, while they are still alive.
    auto* load = benchmark::RegisterBenchmark("load/2000-objects", [&](benchmark::State& state) {
        for (auto _ : state) {
            auto scene = std::make_unique<engine::Scene>(engine, "Bench", 0);
            std::string error;
            if (!loader.buildFromText(*scene, text, "bench.json", error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            // Destroying 2,000 objects is kept out of the figure. The scene is reset by hand while
            // the clock is stopped; left to the end of the loop body, its destruction would be
            // timed.
            state.PauseTiming();
            scene.reset();
            state.ResumeTiming();
        }
    });
    load->Unit(benchmark::kMillisecond);
    if (quick) load->MinTime(0.05);
    PlainReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The name must match the registered one exactly, or the lookup has no run to find.
    const auto nanoseconds = reporter.nanoseconds("load/2000-objects");
    if (!nanoseconds) {
        std::fprintf(stderr, "load: no run completed\n");
        return 1;
    }
    // Nanoseconds to milliseconds: 12,500,000 becomes 12.5 and prints as "load ms: 12.50".
    return printFigure("load", "ms", *nanoseconds / 1e6);
}
