/*
 * Checks the scene loader on fixture files and on texts made in place: what good content turns
 * into, and which message bad content gets. Many tests start from Loaded, whose load() installs
 * the fixture build list and makes one scene current, after which at() and component() look things
 * up by path. The tables of bad input build into a fresh Scene per case instead, and check both
 * the message and that the scene stayed empty. Build lists are tried in temporary folders of their
 * own, and the last test replays kept inputs from disk.
 */
#include "ContentTestTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace content_test;
using engine::BuildEntry;
using engine::Engine;
using engine::Scene;
using engine::SceneLoader;
using engine::SceneObject;
using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(PORTSIDE_SOURCE_DIR) / "tests/fixtures/content";

// The loader's file messages open with this form of the path: normalised as text, with forward
// slashes. For "bad/Vec.json" it is the fixture folder followed by "/bad/Vec.json".
std::string labelOf(const std::string& relative) {
    return (kRoot / relative).lexically_normal().generic_string();
}

// Holds a registry, the loader made from it and an engine. The registry is declared first because
// the loader's initialiser uses it. No fixture scene is loaded until load() is called, so tests
// that build into their own Scene can use it too.
struct Loaded {
    engine::TypeRegistry types = registry();
    SceneLoader loader{types, kRoot};
    Engine engine;

    // Material fields cannot be read without this codec. The test for a missing decoder builds its
    // own loader to leave it out.
    Loaded() { addMaterialCodec(loader); }

    // Loads a scene of the fixture build list as the current, running scene.
    void load(const std::string& name) {
        // A failing ASSERT leaves this helper but not the test that called it, so the test's later
        // lookups still run.
        std::string error;
        // Installing comes first, since it hands the scene manager the build list in which loadNow
        // looks up the name.
        ASSERT_TRUE(loader.install(engine.scenes(), error)) << error;
        ASSERT_TRUE(engine.scenes().loadNow(name)) << engine.log().lines().back();
    }
    // The path has to exist in the loaded scene. A function that returns a reference cannot use
    // ASSERT, so a miss is reported here and execution carries on to the return.
    SceneObject& at(std::string_view path) {
        SceneObject* o = engine.findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Where an object has several components of type T, k picks one, counted from 0.
    template <typename T>
    T& component(std::string_view path, std::size_t k = 0) {
        auto all = at(path).getComponents<T>();
        EXPECT_LT(k, all.size()) << path;
        return *all.at(k);
    }
};

TEST(SceneLoader, EveryFieldKindLands) {
    Loaded t;
    t.load("AllKinds");
    const AllKinds& a = t.component<AllKinds>("/Holder");
    Target& targetA = t.component<Target>("/Targets/A");
    // B is inactive in this scene, and lookup by path finds it all the same. It carries a
    // HeavyBody and two Targets, which the reference checks below tell apart.
    SceneObject& b = t.at("/Targets/B");

    EXPECT_TRUE(a.flag);
    EXPECT_EQ(a.count, -42);
    EXPECT_FLOAT_EQ(a.speed, 2.5f);
    EXPECT_EQ(a.label, "hello");
    EXPECT_EQ(a.v2, glm::vec2(1, 2));
    EXPECT_EQ(a.v3, glm::vec3(1, 2, 3));
    EXPECT_EQ(a.v4, glm::vec4(1, 2, 3, 4));
    // The green channel is 128 of 255, about 0.502, and not exactly one half.
    EXPECT_EQ(a.tint, (engine::Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(a.weather, Weather::Foggy);
    EXPECT_EQ(a.object.get(), &b);
    EXPECT_EQ(a.target.get(), &targetA);
    EXPECT_EQ(a.body.get(), b.getComponent<HeavyBody>()) << "a registered subtype fits a base reference";
    // A reference to a component of unspecified type has to say which one it means. Here it lands
    // on the second Target of B.
    EXPECT_EQ(a.anyComponent.get(), b.getComponents<Target>()[1]);
    EXPECT_EQ(a.material, (Material{"lit", 0.5f}));
    EXPECT_EQ(a.binding.target.get(), &targetA);
    EXPECT_EQ(a.binding.operation, "ping");

    // The last two are the ends of the 32-bit range. The literal 2147483648 has a wider type than
    // int, but the negated constant fits, so the braces accept it.
    EXPECT_EQ(a.counts, (std::vector<int>{1, 2147483647, -2147483648}));
    EXPECT_EQ(a.speeds, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(a.labels, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(a.points, (std::vector<glm::vec3>{{0, 0, 0}, {1, 1, 1}}));
    // The alphas cover a plain fraction, 0.5, as well as an eight-bit step, 128 of 255.
    EXPECT_EQ(a.tints,
              (std::vector<engine::Color>{{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 128.0f / 255.0f}}));
    EXPECT_EQ(a.weathers, (std::vector<Weather>{Weather::Rainy, Weather::Sunny, Weather::Foggy}));
    // The size is asserted because the lines below index the list. A null entry keeps its place,
    // so the entry after it is still number 3.
    ASSERT_EQ(a.objects.size(), 4u);
    EXPECT_EQ(a.objects[0].get(), &t.at("/Targets/A"));
    EXPECT_EQ(a.objects[1].get(), &t.at("/Targets/A")) << "by id";
    EXPECT_EQ(a.objects[2].get(), nullptr);
    EXPECT_EQ(a.objects[3].get(), &t.at("/Holder"));
    ASSERT_EQ(a.targets.size(), 3u);
    EXPECT_EQ(a.targets[0].get(), &targetA);
    EXPECT_EQ(a.targets[1].get(), b.getComponents<Target>()[1]) << "Target#1 is the second";
    EXPECT_EQ(a.targets[2].get(), nullptr);
    EXPECT_EQ(a.materials, (std::vector<Material>{{"unlit", 0.0f}}));
    EXPECT_EQ(a.onClick.size(), 6u);
}

TEST(SceneLoader, ObjectsGetNameTagActiveTransformAndComponentFlags) {
    Loaded t;
    t.load("AllKinds");
    SceneObject& b = t.at("/Targets/B");
    EXPECT_EQ(b.tag(), "Bee");
    EXPECT_FALSE(b.activeSelf());
    // The enabled flag belongs to each component: of two Targets on one object, the first is on
    // and the second off.
    EXPECT_TRUE(b.getComponents<Target>()[0]->enabled());
    EXPECT_FALSE(b.getComponents<Target>()[1]->enabled());
    EXPECT_FLOAT_EQ(b.getComponent<HeavyBody>()->mass, 3.5f) << "inherited field";
    EXPECT_EQ(b.getComponent<HeavyBody>()->axles, 4);
    const engine::Transform& holder = t.at("/Holder").transform();
    EXPECT_EQ(holder.localPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(holder.localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(holder.localScale(), glm::vec3(2, 2, 2));
    EXPECT_TRUE(t.engine.scene().awake());
}

TEST(SceneLoader, BindingsCallTheirOperationsWithTheirArguments) {
    Loaded t;
    t.load("AllKinds");
    AllKinds& a = t.component<AllKinds>("/Holder");
    Target& target = t.component<Target>("/Targets/A");
    // The six bindings of the list run in order, then the single binding adds a seventh call. The
    // expected list therefore ends with a second "ping", and comparing it whole checks order as
    // well as arguments.
    engine::invokeAll(a.onClick);
    a.binding.invoke();
    const std::vector<std::string> expected{
        "ping", "int 7", "float 2.000000", "bool true", "text hi", "object /Targets/B", "ping"};
    EXPECT_EQ(target.calls, expected);
}

TEST(SceneLoader, PrefabsWithOverridesAndNestedPrefabs) {
    Loaded t;
    t.load("Prefabs");
    // An override in the scene beats the prefab's own value and may point into the scene.
    Body& crate1 = t.component<Body>("/Root/Crate1");
    EXPECT_FLOAT_EQ(crate1.mass, 5.0f);
    EXPECT_EQ(crate1.follow.get(), &t.at("/Root/Truck"));
    EXPECT_EQ(t.at("/Root/Crate1").tag(), "Crate");
    EXPECT_EQ(t.at("/Root/Crate1").transform().localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(t.component<Body>("/Root/Crate1/Lid").follow.get(), &t.at("/Root/Crate1"))
        << "\"/\" is the instance";
    // Ids inside a prefab belong to each instance.
    EXPECT_EQ(t.component<Body>("/Root/Crate2").follow.get(), &t.at("/Root/Crate2/Lid"));
    EXPECT_EQ(t.at("/Root/Crate2").tag(), "Cargo");
    EXPECT_FALSE(t.at("/Root/Crate2").activeSelf());
    // Nested: the scene's override beats the outer prefab's, which beats the inner prefab's.
    EXPECT_FLOAT_EQ(t.component<Body>("/Root/Stack/Top/Lid").mass, 0.5f);
    // The Lid under Top and the one under Bottom are checked side by side, since a value meant for
    // one instance must not reach the other.
    EXPECT_FLOAT_EQ(t.component<Body>("/Root/Stack/Bottom/Lid").mass, 1.0f);
    // The reference stops at Top and not at Stack: a Lid's root is the instance closest around it.
    EXPECT_EQ(t.component<Body>("/Root/Stack/Top/Lid").follow.get(), &t.at("/Root/Stack/Top"));
    EXPECT_EQ(t.at("/Root/Stack/Top").transform().localPosition(), glm::vec3(0, 1, 0));
    // An override may switch a prefab's component off, and leaves it on unless it says so.
    EXPECT_FALSE(t.component<Body>("/Root/Stack/Bottom/Lid").enabled());
    EXPECT_TRUE(t.component<Body>("/Root/Stack/Top/Lid").enabled());
    // An instance's id names its root in the including file.
    EXPECT_EQ(t.component<Body>("/Root/Watcher").follow.get(), &t.at("/Root/Crate1"));
}

// The file is the one to build and, while namedFile is null, also the one the message must start
// with. The two differ when the mistake sits in a prefab that the scene includes.
struct BadCase {
    const char* file;
    const char* namedFile;  // the file the message names, when not the scene itself
    const char* fragment;
};

// Fragments that begin with ": /" pin the object's path right behind a colon, where the file label
// ends. An object without a usable name is shown by its position from 0, so "/Root/[1]" is the
// second child. The out-of-range count, 4294967296, is 2 to the power 32, which would become 0 if
// it were simply cut down to 32 bits.
const BadCase kBadCases[] = {
    {"bad/NotJson.json", nullptr, "parse error at line 1"},
    {"bad/NotAScene.json", nullptr, R"(a scene file is {"objects": [...]})"},
    {"bad/UnknownType.json", nullptr, R"(: /Root: unknown component type "Nope")"},
    {"bad/UnknownField.json", nullptr, ": /Root: Body.mss: unknown field"},
    {"bad/UnknownKey.json", nullptr, R"(: /Root: unknown key "trasform")"},
    {"bad/NoName.json", nullptr, R"(: /Root/[1]: an object needs "name")"},
    {"bad/WrongType.json", nullptr, R"(: /Root/Truck: Body.mass: expected a number, found "heavy")"},
    {"bad/IntRange.json", nullptr, "AllKinds.count: 4294967296 is out of range for a 32-bit int"},
    {"bad/DanglingRef.json", nullptr, R"(AllKinds.object: no object "/Nowhere")"},
    {"bad/DanglingId.json", nullptr, R"(AllKinds.targets[0]: no object "#ghost")"},
    {"bad/DuplicateId.json", nullptr, R"(: /B: duplicate id "a")"},
    {"bad/UnknownEnum.json", nullptr,
     R"(AllKinds.weather: unknown name "Snowy" (one of Sunny, Rainy, Foggy))"},
    {"bad/UnknownOp.json", nullptr, R"(AllKinds.binding: Target has no operation "pong")"},
    {"bad/ArgKind.json", nullptr, R"(AllKinds.onClick[1].arg: setInt takes an int, found "x")"},
    {"bad/MissingPrefab.json", nullptr, R"(: /Root/[0]: prefab "prefabs/Nope.json": no such file)"},
    {"bad/PrefabCycle.json", "prefabs/CycleB.json",
     "prefab cycle: prefabs/CycleA.json -> prefabs/CycleB.json -> prefabs/CycleA.json"},
    {"bad/EscapingPrefab.json", nullptr, R"(prefab "../build.json" must stay inside the content folder)"},
    {"bad/PrefabField.json", "prefabs/BadField.json",
     R"(: /Root/Crate: Body.mass: expected a number, found "x")"},
    {"bad/OverridePath.json", nullptr, R"(: /Root/Crate: overrides[0]: no object "Nope" in the prefab)"},
    {"bad/MissingComponent.json", nullptr, "AllKinds.target: /Root has no Target"},
    {"bad/WrongComponentType.json", nullptr, "AllKinds.body: Target on /Root is not a Body"},
    {"bad/GenericRef.json", nullptr, "AllKinds.anyComponent: name the component of /Root"},
    {"bad/Vec.json", nullptr, "AllKinds.v3: expected [x, y, z], found [1,2]"},
    {"bad/ColorRange.json", nullptr, "AllKinds.tint: colour components are in 0..1, found [2,0,0]"},
    {"bad/ArrayElement.json", nullptr, "AllKinds.labels[1]: expected a string, found 3"},
    {"bad/PrefabFanOut.json", nullptr, ": more than 200000 objects"},
    {"bad/BadAsset.json", nullptr, R"(AllKinds.material: expected {"shader": "...", "gloss": 0.5})"},
};

TEST(SceneLoader, BadFilesAreRefusedWithOneMessageAndLeaveNothingBehind) {
    Loaded t;
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.file);
        // A fresh scene per case keeps one case's objects out of the next one's counts.
        Scene scene(t.engine, "Bad", 9);
        std::string error;
        EXPECT_FALSE(t.loader.build(scene, BuildEntry{9, "Bad", c.file}, error));
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the file label.
        EXPECT_EQ(error.rfind(labelOf(c.namedFile ? c.namedFile : c.file) + ": ", 0), 0u) << error;
        EXPECT_THAT(error, HasSubstr(c.fragment));
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(scene.rootCount(), 0u) << "nothing half-loaded";
        EXPECT_EQ(scene.objectCount(), 0u);
    }
}

TEST(SceneLoader, AnAssetWithoutADecoderIsRefusedNamingTheAssetType) {
    engine::TypeRegistry types = registry();
    // Uses the same scene file that loads in the tests above, without the material codec, so the
    // missing decoder is the one difference.
    SceneLoader loader(types, kRoot);
    Engine engine;
    Scene scene(engine, "AllKinds", 0);
    std::string error;
    EXPECT_FALSE(loader.build(scene, BuildEntry{0, "AllKinds", "scenes/AllKinds.json"}, error));
    EXPECT_THAT(error, HasSubstr(": /Holder: AllKinds.material: no decoder for asset type Material"));
}

TEST(SceneLoader, LimitsRefuseHostileInputWithoutCrashing) {
    Loaded t;
    std::string many = R"({"objects": [)";
    // Runs up to and including the limit, which makes one object too many. The comma goes before
    // each object but the first.
    for (std::size_t i = 0; i <= SceneLoader::kMaxObjects; ++i)
        many += i ? R"(,{"name":"o"})" : R"({"name":"o"})";
    many += "]}";
    // Depth 64 is allowed and 65 is not. Offsets count from 0, so "at byte 64" is the 65th
    // bracket. A run of '{' stops being JSON at its second character, yet the message must speak
    // of depth, so nesting has to be measured ahead of parsing. The run of spaces is one byte over
    // the size limit.
    const struct {
        std::string text;
        const char* fragment;
    } cases[] = {
        {std::string(100000, '['), "nested deeper than 64 levels (at byte 64)"},
        {std::string(65, '{'), "nested deeper than 64 levels"},
        {std::string(64, '[') + std::string(64, ']'),
         "a scene file is"},  // at the limit: parsed, then refused
        {R"({"objects": [], "x": "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})",
         R"(unknown key "x")"},  // brackets in strings do not count
        {std::string(SceneLoader::kMaxFileBytes + 1, ' '), "larger than 64 MB"},
        {many, "more than 200000 objects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        Scene scene(t.engine, "Hostile", 0);
        std::string error;
        EXPECT_FALSE(t.loader.buildFromText(scene, c.text, "hostile.json", error));
        // Text has no path of its own, so messages start with the label the caller passes in.
        EXPECT_THAT(error, testing::StartsWith("hostile.json: "));
        EXPECT_THAT(error, HasSubstr(c.fragment));
        EXPECT_EQ(scene.objectCount(), 0u);
    }
}

TEST(SceneLoader, BuildFromTextRefusesARunningScene) {
    Loaded t;
    // Awakening the engine's current scene is what makes it count as running.
    t.engine.scene().awaken();
    std::string error;
    // The text is a valid empty scene, so the refusal can come only from the state of the scene.
    EXPECT_FALSE(t.loader.buildFromText(t.engine.scene(), R"({"objects": []})", "late.json", error));
    EXPECT_EQ(error, "late.json: the scene is already running");
}

TEST(BuildList, LoadsTheFixtureList) {
    Loaded t;
    std::vector<BuildEntry> entries;
    std::string error;
    ASSERT_TRUE(t.loader.loadBuildList(entries, error)) << error;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].index, 0);
    EXPECT_EQ(entries[0].name, "AllKinds");
    EXPECT_EQ(entries[0].file, "scenes/AllKinds.json");
    EXPECT_EQ(entries[1].index, 1);
    EXPECT_EQ(entries[1].name, "Prefabs");
}

// A content folder of its own per case, with just a build list; the process id keeps tests that
// run side by side, each in a process of its own, out of each other's folders.
class TempRoot {
public:
    // An empty list writes no build.json at all, which is how the missing-file case is made. The
    // folder is cleared first, in case an earlier process with the same id left one. The stream is
    // a temporary and closes at the end of its statement, so the file is complete before a loader
    // reads it.
    explicit TempRoot(const std::string& buildList) {
        path_ = fs::path(testing::TempDir()) /
                ("portside-content-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()));
        fs::remove_all(path_);
        fs::create_directories(path_);
        if (!buildList.empty()) std::ofstream(path_ / "build.json") << buildList;
    }
    // The folder goes with the object, so keep a single owner: destroying a copy would delete it
    // too.
    ~TempRoot() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    // Shared by the instances of this process, so two that are alive together get different
    // folders.
    static int& counter() {
        static int n = 0;
        return n;
    }
    fs::path path_;
};

TEST(BuildList, BadListsAreRefused) {
    // A scene without "index" takes its position in the list. In the duplicate-index case the
    // first scene is therefore 0, and the second, which states 0, clashes with it. In the
    // duplicate-name case the positions 0 and 1 differ, so just the name is at fault.
    const struct {
        std::string text;
        const char* fragment;
    } cases[] = {
        {"", "build.json: no such file"},
        {R"([])", R"(a build list is {"scenes": [...]})"},
        {R"({"scenes": [{"name": "A", "file": "a.json"}, {"index": 0, "name": "B", "file": "b.json"}]})",
         "scenes[1]: index 0 is used twice"},
        {R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "A", "file": "b.json"}]})",
         R"(scenes[1]: name "A" is used twice)"},
        {R"({"scenes": [{"name": "A", "file": "../a.json"}]})", "must stay inside the content folder"},
        {R"({"scenes": [{"name": "A", "file": "/etc/passwd"}]})", "must be relative to the content folder"},
        {R"({"scenes": [{"file": "a.json"}]})", R"(scenes[0]: a scene needs "name")"},
        {R"({"scenes": [{"index": -1, "name": "A", "file": "a.json"}]})",
         "index: expected a whole number from 0"},
    };
    engine::TypeRegistry types = registry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        // Declared inside the loop and ahead of the loader, so each case has its folder for as
        // long as its loader exists.
        TempRoot root(c.text);
        SceneLoader loader(types, root.path());
        std::vector<BuildEntry> entries;
        std::string error;
        EXPECT_FALSE(loader.loadBuildList(entries, error));
        EXPECT_THAT(error, HasSubstr(c.fragment));
        // Several lists start with a good scene, and it must not be handed out when a later one
        // fails.
        EXPECT_TRUE(entries.empty());
    }
}

TEST(ValidateAll, PassesGoodContentAndNamesTheFirstBrokenScene) {
    Loaded good;
    std::string error;
    EXPECT_TRUE(good.loader.validateAll(error)) << error;

    engine::TypeRegistry types = registry();
    SceneLoader broken(types, kRoot / "broken");
    EXPECT_FALSE(broken.validateAll(error));
    // Compared whole: the message is the file label, the object's path and the reason.
    EXPECT_EQ(error, labelOf("broken/scenes/Bad.json") + R"(: /Root: unknown component type "Nope")");

    // The list itself is well formed here. The failure shows that validation opens the files the
    // list names.
    TempRoot missing(R"({"scenes": [{"name": "Gone", "file": "scenes/Gone.json"}]})");
    SceneLoader gone(types, missing.path());
    EXPECT_FALSE(gone.validateAll(error));
    EXPECT_THAT(error, HasSubstr("scenes/Gone.json: no such file"));
}

TEST(Install, ARefusedSceneLeavesTheCurrentOneRunning) {
    engine::TypeRegistry types = registry();
    SceneLoader loader(types, kRoot / "broken");
    Engine engine;
    std::string error;
    // Installing succeeds although one listed scene is broken, because that scene's file is judged
    // when it is loaded.
    ASSERT_TRUE(loader.install(engine.scenes(), error)) << error;
    EXPECT_EQ(engine.scenes().buildList().size(), 2u);
    ASSERT_TRUE(engine.scenes().loadNow("Ok"));
    EXPECT_FALSE(engine.scenes().loadNow("Bad"));
    EXPECT_EQ(engine.scenes().currentName(), "Ok");
    EXPECT_NE(engine.findPath("/Root"), nullptr);
    // loadNow returns only false, so the reason has to be found in the log.
    EXPECT_TRUE(engine.log().contains("unknown component type \"Nope\""));
}

// Inputs the fuzzer once crashed on, or crafted edge cases, must each get a verdict.
TEST(FuzzRegressions, EveryKeptInputGetsAVerdict) {
    Loaded t;
    const fs::path dir = fs::path(PORTSIDE_SOURCE_DIR) / "tests/fuzz/regressions/scene_loader";
    std::size_t replayed = 0;
    for (const auto& file : fs::directory_iterator(dir)) {
        // Skips folders and dot files, which are not inputs.
        if (!file.is_regular_file() || file.path().filename().string().front() == '.') continue;
        SCOPED_TRACE(file.path().string());
        std::ifstream in(file.path(), std::ios::binary);
        // Sized from the file and read in binary, so zero bytes and line ends reach the loader
        // unchanged. An empty file reads zero bytes, which counts as success.
        std::string text(static_cast<std::size_t>(fs::file_size(file.path())), '\0');
        ASSERT_TRUE(in.read(text.data(), static_cast<std::streamsize>(text.size())));
        Scene scene(t.engine, "Fuzz", 0);
        std::string error;
        // Either verdict will do. A refusal must carry the label and leave the scene empty.
        if (!t.loader.buildFromText(scene, text, "fuzz.json", error)) {
            EXPECT_THAT(error, HasSubstr("fuzz.json: "));
            EXPECT_EQ(scene.objectCount(), 0u);
        }
        ++replayed;
    }
    // With no inputs in the folder the loop would pass without having tested a thing.
    EXPECT_GT(replayed, 0u);
}

}  // namespace
