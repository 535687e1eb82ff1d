/*
 * Runs the field codec against a scene loaded from the fixture content. Each test builds its own
 * Fixture, which registers the types, installs the loader and loads the AllKinds scene; values are
 * then read as JSON, written back and compared. Refused writes are checked twice over, for the
 * exact message and for the old value still being there. The later tests put number limits on
 * fields and check the ones the loader applies to transforms.
 */
#include "ContentTestTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace content_test;
using engine::Engine;
using engine::FieldCodec;
using engine::ObjectResolver;
using engine::SceneObject;
using nlohmann::json;

namespace {

// The member order counts: types is built before the loader that takes it. byPath captures this,
// so a Fixture must not be copied or moved.
struct Fixture {
    engine::TypeRegistry types = registry();
    engine::SceneLoader loader{types, std::filesystem::path(PORTSIDE_SOURCE_DIR) / "tests/fixtures/content"};
    Engine engine;
    ObjectResolver byPath{[this](std::string_view p) { return engine.findPath(p); }, {}};

    Fixture() {
        // Comes before the scene is loaded, because the scene holds material values that need the
        // decoder.
        addMaterialCodec(loader);
        std::string error;
        EXPECT_TRUE(loader.install(engine.scenes(), error)) << error;
        EXPECT_TRUE(engine.scenes().loadNow("AllKinds"));
    }
    const FieldCodec& codec() const { return loader.codec(); }
    // The component as the scene file filled it. The lookups are not checked, so the fixture scene
    // must keep an object at /Holder with an AllKinds on it.
    AllKinds& loaded() { return *engine.findPath("/Holder")->getComponent<AllKinds>(); }
    // A second component with default values in the same scene, so that paths resolve to the same
    // objects as for loaded().
    AllKinds& fresh() { return engine.scene().createObject("Fresh").addComponent<AllKinds>(); }
    // The result is dereferenced unchecked, so the name must be one that AllKinds::describe
    // registers.
    static const engine::FieldInfo& field(std::string_view name) {
        return *engine::typeOf<AllKinds>().findField(name);
    }
};

TEST(FieldCodec, ReadsFieldsInTheFileNotation) {
    Fixture t;
    AllKinds& a = t.loaded();
    // References show up in more than one form: a bare path, an object with "ref" and "component",
    // or null for an empty one. The tint entry is worked out as a float and then widened, because
    // 128.0 / 255.0 in double would differ in the last digits and fail the exact comparison.
    const struct {
        const char* field;
        json expected;
    } cases[] = {
        {"flag", true},
        {"count", -42},
        {"speed", 2.5},
        {"label", "hello"},
        {"v3", {1.0, 2.0, 3.0}},
        {"tint", {1.0, static_cast<double>(128.0f / 255.0f), 0.0, 1.0}},
        {"weather", "Foggy"},
        {"weathers", {"Rainy", "Sunny", "Foggy"}},
        {"object", "/Targets/B"},
        {"target", "/Targets/A"},
        {"body", "/Targets/B"},
        {"anyComponent", {{"ref", "/Targets/B"}, {"component", "Target#1"}}},
        {"targets", {"/Targets/A", {{"ref", "/Targets/B"}, {"component", "Target#1"}}, nullptr}},
        {"material", {{"shader", "lit"}, {"gloss", 0.5}}},
        {"binding", {{"target", "/Targets/A"}, {"component", "Target"}, {"op", "ping"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.codec().readField(a, Fixture::field(c.field)), c.expected) << c.field;
    // An object argument is wrapped as {"ref": path}, which keeps it apart from a text argument
    // that happens to look like a path.
    const json lastClick = t.codec().readField(a, Fixture::field("onClick")).back();
    EXPECT_EQ(lastClick, (json{{"target", "/Targets/A"},
                               {"component", "Target"},
                               {"op", "setObject"},
                               {"arg", {{"ref", "/Targets/B"}}}}));
}

TEST(FieldCodec, EveryFieldRoundTrips) {
    Fixture t;
    AllKinds& a = t.loaded();
    AllKinds& copy = t.fresh();
    // Walks the registered fields, so a kind added to AllKinds is covered without a change here.
    // The value goes from the loaded component to JSON, into the fresh one and back to JSON.
    for (const engine::FieldInfo& f : engine::typeOf<AllKinds>().fields) {
        const json value = t.codec().readField(a, f);
        std::string error;
        ASSERT_TRUE(t.codec().writeField(copy, f, value, t.byPath, error)) << f.name << ": " << error;
        EXPECT_EQ(t.codec().readField(copy, f), value) << f.name;
    }
    // Equal JSON could still hide a reference to the wrong component, so the pointers are compared
    // too.
    EXPECT_EQ(copy.anyComponent.get(), a.anyComponent.get());
    EXPECT_EQ(copy.targets[1].get(), a.targets[1].get());
    Target* target = a.target.get();
    ASSERT_NE(target, nullptr);
    // Loading may already have left calls on the target, so the test counts from here. Running the
    // copied bindings must add six, the last passing an object.
    const std::size_t before = target->calls.size();
    engine::invokeAll(copy.onClick);
    ASSERT_EQ(target->calls.size(), before + 6);
    EXPECT_EQ(target->calls.back(), "object /Targets/B");
}

TEST(FieldCodec, ReadsAndWritesSingleElements) {
    Fixture t;
    AllKinds& a = t.loaded();
    const engine::FieldInfo& labels = Fixture::field("labels");
    EXPECT_EQ(t.codec().readElement(a, labels, 1), json("b"));
    // labels has three elements, so index 3 is one past the end; the answer is nullopt, as it is
    // for a field that is not an array.
    EXPECT_EQ(t.codec().readElement(a, labels, 3), std::nullopt);
    EXPECT_EQ(t.codec().readElement(a, Fixture::field("label"), 0), std::nullopt);

    std::string error;
    EXPECT_TRUE(t.codec().writeElement(a, labels, 1, "z", t.byPath, error)) << error;
    EXPECT_EQ(a.labels, (std::vector<std::string>{"a", "z", "c"}));
    EXPECT_TRUE(t.codec().writeElement(a, Fixture::field("targets"), 2, "/Targets/A", t.byPath, error))
        << error;
    // Element 2 was empty in the fixture; it now points at the same component as element 0, which
    // was given by the same path.
    EXPECT_EQ(a.targets[2].get(), a.targets[0].get());

    // The message carries the index when the field is an array and leaves it out when it is not.
    // For a binding it goes one level deeper, to the argument: 1 is not taken as true.
    const struct {
        const char* field;
        std::size_t index;
        json value;
        const char* message;
    } refused[] = {
        {"labels", 3, "q", "AllKinds.labels[3]: outside the array (3 elements)"},
        {"labels", 0, 3, "AllKinds.labels[0]: expected a string, found 3"},
        {"label", 0, "q", "AllKinds.label: not an array"},
        {"onClick",
         0,
         {{"target", "/Targets/A"}, {"component", "Target"}, {"op", "setBool"}, {"arg", 1}},
         "AllKinds.onClick[0].arg: setBool takes true or false, found 1"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(t.codec().writeElement(a, Fixture::field(c.field), c.index, c.value, t.byPath, error));
        EXPECT_EQ(error, c.message);
    }
    // The "z" from the accepted write is still there, and nothing from the refused ones.
    EXPECT_EQ(a.labels, (std::vector<std::string>{"a", "z", "c"}));
    EXPECT_EQ(a.onClick[0].operation, "ping");
}

TEST(FieldCodec, ARefusedWriteKeepsTheOldValue) {
    Fixture t;
    AllKinds& a = t.loaded();
    std::string error;
    // The first element is good and the second is not. The array must stay whole, so a write
    // cannot store elements one by one as it checks them.
    EXPECT_FALSE(t.codec().writeField(a, Fixture::field("counts"), json{5, "x"}, t.byPath, error));
    EXPECT_EQ(error, R"(AllKinds.counts[1]: expected an int, found "x")");
    EXPECT_EQ(a.counts, (std::vector<int>{1, 2147483647, -2147483648}));
    EXPECT_FALSE(t.codec().writeField(a, Fixture::field("count"), 1.5, t.byPath, error));
    EXPECT_EQ(error, "AllKinds.count: expected an int, found 1.5");
    // 1e300 is a fine double but lies far above the largest float, about 3.4e38.
    EXPECT_FALSE(t.codec().writeField(a, Fixture::field("speed"), 1e300, t.byPath, error));
    EXPECT_EQ(error, "AllKinds.speed: 1e+300 is out of range for a float");
    // 3 falls in the gap between Rainy at 1 and Foggy at 7, so lying between the lowest and
    // highest value is not enough.
    EXPECT_FALSE(t.codec().writeField(a, Fixture::field("weathers"), json{"Rainy", 3}, t.byPath, error));
    EXPECT_EQ(error, "AllKinds.weathers[1]: 3 is not a value of this enum (Sunny, Rainy, Foggy)");
    EXPECT_EQ(a.count, -42);
    EXPECT_FLOAT_EQ(a.speed, 2.5f);
    EXPECT_EQ(a.weathers.size(), 3u);
}

TEST(FieldCodec, TheRunnerMayNameObjectsAnyWayItLikes) {
    Fixture t;
    AllKinds& a = t.loaded();
    // The codec leaves the meaning of a name to the resolver. This one takes "tag:Bee", looks up
    // "Bee" and returns the first match; a string without the prefix, or a tag with no match,
    // gives null.
    ObjectResolver byTag{[&](std::string_view s) -> SceneObject* {
                             if (s.substr(0, 4) != "tag:") return nullptr;
                             auto all = t.engine.scene().findAllWithTag(s.substr(4));
                             return all.empty() ? nullptr : all.front();
                         },
                         {}};
    t.engine.findPath("/Targets/B")->setActive(true);
    std::string error;
    ASSERT_TRUE(t.codec().writeField(a, Fixture::field("object"), "tag:Bee", byTag, error)) << error;
    EXPECT_EQ(a.object.get(), t.engine.findPath("/Targets/B"));
    // The resolver only finds objects; for a component field, the codec goes on to pick the Target
    // on that object.
    ASSERT_TRUE(t.codec().writeField(a, Fixture::field("target"), "tag:Bee", byTag, error)) << error;
    EXPECT_EQ(a.target.get(), t.engine.findPath("/Targets/B")->getComponent<Target>());
    // A JSON null clears the reference and is accepted, unlike a name that finds nothing.
    ASSERT_TRUE(t.codec().writeField(a, Fixture::field("object"), nullptr, byTag, error)) << error;
    EXPECT_EQ(a.object.get(), nullptr);
    EXPECT_FALSE(t.codec().writeField(a, Fixture::field("object"), "tag:Nobody", byTag, error));
    EXPECT_EQ(error, R"(AllKinds.object: no object "tag:Nobody")");
}

}  // namespace

namespace {

TEST(FieldCodec, LimitsRefuseNumbersOutsideThemNamingTheField) {
    Fixture t;
    // Limits are added to this fixture's codec, so they do not reach the other tests. A vector's
    // limit holds for each part, and an array's for each part of each element.
    t.loader.codec().addLimit("AllKinds", "speed", 0.0, 100.0);
    t.loader.codec().addLimit("AllKinds", "v3", -10.0, 10.0);
    t.loader.codec().addLimit("AllKinds", "points", -10.0, 10.0);
    AllKinds& a = t.fresh();
    // Both ends belong to the range: 100 passes for speed and 100.5 does not, and v3 takes -10 and
    // 10 in separate parts. In points, the 11 sits in the second element, so the message names
    // index 1.
    const struct {
        const char* field;
        json value;
        bool accepted;
        const char* message;
    } cases[] = {
        {"speed", 100, true, ""},
        {"speed", 100.5, false, "AllKinds.speed: 100.5 is outside 0..100"},
        {"speed", -1, false, "AllKinds.speed: -1 is outside 0..100"},
        {"v3", {1, -10, 10}, true, ""},
        {"v3", {1, 2, 1e9}, false, "AllKinds.v3: [1,2,1000000000.0] is outside -10..10 in a part"},
        {"points", {{0, 0, 0}, {0, 10, 0}}, true, ""},
        {"points",
         {{0, 0, 0}, {0, 11, 0}},
         false,
         "AllKinds.points[1]: [0,11,0] is outside -10..10 in a part"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        std::string error;
        // Taken on every round, because earlier accepted rows have changed the same component.
        const auto before = t.codec().readField(a, Fixture::field(c.field));
        EXPECT_EQ(t.codec().writeField(a, Fixture::field(c.field), c.value, t.byPath, error), c.accepted)
            << error;
        if (!c.accepted) {
            EXPECT_EQ(error, c.message);
            EXPECT_EQ(t.codec().readField(a, Fixture::field(c.field)), before)
                << "a refused write changes nothing";
        }
    }
    std::string error;
    // Writing one element obeys the same limit and gives the same form of message as writing the
    // whole array.
    EXPECT_FALSE(t.codec().writeElement(a, Fixture::field("points"), 1, json{0, -11, 0}, t.byPath, error));
    EXPECT_EQ(error, "AllKinds.points[1]: [0,-11,0] is outside -10..10 in a part");
}

// A limit that could never apply is reported by an exception when it is added: first for a text
// field, then for a field that does not exist, then for an unknown type.
TEST(FieldCodec, ALimitNeedsANumberField) {
    Fixture t;
    EXPECT_THROW(t.loader.codec().addLimit("AllKinds", "label", 0.0, 1.0), std::invalid_argument);
    EXPECT_THROW(t.loader.codec().addLimit("AllKinds", "nothing", 0.0, 1.0), std::invalid_argument);
    EXPECT_THROW(t.loader.codec().addLimit("Nobody", "speed", 0.0, 1.0), std::invalid_argument);
}

TEST(SceneLoader, TransformsOutsideWhatThePhysicsTakesAreRefused) {
    Fixture t;
    const struct {
        const char* transform;
        const char* message;
    } cases[] = {
        {R"({"position": [0, 2e6, 0]})",
         "transform.position: [0, 2000000, 0] is outside -1000000..1000000 in a part"},
        {R"({"scale": [1, 1, -2e4]})", "transform.scale: [1, 1, -20000] is outside -10000..10000 in a part"},
    };
    for (const auto& c : cases) {
        // A new scene for each case, so objects left by one build cannot affect the next.
        engine::Scene scene(t.engine, "Far", 0);
        std::string error;
        const std::string text =
            std::string(R"({"objects": [{"name": "Far", "transform": )") + c.transform + "}]}";
        EXPECT_FALSE(t.loader.buildFromText(scene, text, "far.json", error));
        // The message is put together from the file name passed in, the object's path in the
        // scene, and the part of the transform that was refused.
        EXPECT_EQ(error, std::string("far.json: /Far: ") + c.message);
    }
    engine::Scene scene(t.engine, "Near", 0);
    std::string error;
    // The exact limits are accepted: 1e6 for a position and -1e4 for a scale. A zero scale passes
    // as well.
    EXPECT_TRUE(t.loader.buildFromText(
        scene,
        R"({"objects": [{"name": "Near", "transform": {"position": [0, 1e6, 0], "scale": [0, -1e4, 1]}}]})",
        "near.json", error))
        << error;
}

}  // namespace
