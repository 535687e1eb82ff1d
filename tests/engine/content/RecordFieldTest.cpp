// Lists of plain records as component fields: in scene files, through FieldPath and instantiate.
#include "ContentTestTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using nlohmann::json;

namespace {

// A camera shot: where it starts and ends, and how it looks.
struct Shot {
    // A reference starts out null, so a shot that leaves one out reads back as null.
    engine::Ref<engine::SceneObject> from;
    engine::Ref<engine::SceneObject> to;
    // The scene below gives its second shot no length, so the load test expects 2.0 there.
    float length = 2.0f;
    content_test::Weather weather = content_test::Weather::Sunny;
    content_test::Material look;
    std::vector<int> marks;

    // The strings given here are the member keys in scene files and the place names in messages,
    // such as "CutList.shots[0].to". The record's own name shows up as well, in "unknown member
    // ... of Shot". Renaming one changes the scene text and the expected messages below. An enum
    // member also hands over its name table, from which "Foggy" is read and the list of valid
    // names is printed.
    static void describe(engine::RecordBuilder<Shot>& r) {
        r.name("Shot")
            .field("from", &Shot::from)
            .field("to", &Shot::to)
            .field("length", &Shot::length)
            .field("weather", &Shot::weather, &content_test::weatherNames())
            .field("look", &Shot::look)
            .field("marks", &Shot::marks);
    }
};

// Holds a record inside a record, so a path such as reel.opening.length takes two member steps.
struct Reel {
    std::string title = "untitled";
    Shot opening;
    static void describe(engine::RecordBuilder<Reel>& r) {
        r.name("Reel").field("title", &Reel::title).field("opening", &Reel::opening);
    }
};

// One field is a list of records and the other a single record, so the tests cover places with an
// element index and places without.
class CutList : public engine::Component {
public:
    std::vector<Shot> shots;
    Reel reel;
    static void describe(engine::TypeBuilder<CutList>& t) {
        t.name("CutList").field("shots", &CutList::shots).field("reel", &CutList::reel);
    }
};

// The second shot gives just "from", so its other members show their defaults. Two references
// point at Inner, a child of the object that holds the component. The instantiate test relies on
// that, because those must move to the copy while "/A" and "/B" must not.
const char* const kScene = R"({"objects": [
  {"name": "A"}, {"name": "B"},
  {"name": "Cuts", "components": [{"type": "CutList", "fields": {
    "shots": [{"from": "/A", "to": "/B", "length": 4, "weather": "Foggy", "look": {"shader": "Sky"}, "marks": [1, 2]},
              {"from": "/Cuts/Inner"}],
    "reel": {"title": "harbour", "opening": {"length": 7, "to": "/Cuts/Inner"}}}}],
   "children": [{"name": "Inner"}]}]})";

// Members are built in the order written: loader takes types, and the engine's builder calls
// loader, so the engine comes later and is destroyed before it. The callbacks capture this, so a
// fixture has to stay where it was built.
struct RecordFixture {
    engine::TypeRegistry types = [] {
        engine::TypeRegistry t = content_test::registry();
        t.add<CutList>();
        return t;
    }();
    engine::SceneLoader loader{types, "."};
    engine::Engine engine;
    // Turns a path string into an object for writeField and writePath. The second callback is left
    // empty.
    engine::ObjectResolver byPath{[this](std::string_view p) { return engine.findPath(p); }, {}};

    // The codec goes in before the load, because the default scene holds a material under "look".
    // The text is captured by value, so the stored builder does not depend on the argument living
    // on.
    explicit RecordFixture(const std::string& text = kScene) {
        content_test::addMaterialCodec(loader);
        // The entry names no file. The builder ignores the entry and supplies the text instead.
        engine.scenes().setBuildList({{0, "Cuts", ""}});
        engine.scenes().setBuilder(
            [this, text](engine::Scene& s, const engine::BuildEntry&, std::string& error) {
                return loader.buildFromText(s, text, "cuts", error);
            });
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is recorded here and the test body still runs.
        EXPECT_TRUE(engine.scenes().loadNow(0));
    }
    // Looks the component up anew on each call and needs "/Cuts" to be loaded.
    CutList& cuts() { return *engine.findPath("/Cuts")->getComponent<CutList>(); }
    static const engine::FieldInfo& field(std::string_view name) {
        return *engine::typeOf<CutList>().findField(name);
    }
    // Builds the path by walking the type descriptions. An index of -1 means no element is picked.
    // For path("shots", 0, {{"marks", 1}}) the field is shots, the element is 0, and the one
    // member step is marks with element 1.
    static engine::FieldPath path(std::string_view fieldName, int index,
                                  std::vector<std::pair<std::string, int>> members) {
        engine::FieldPath p;
        p.field = &field(fieldName);
        p.index = index;
        const engine::FieldInfo* leaf = p.field;
        for (auto& [name, i] : members) {
            // The name is looked up in the record reached so far, so each step but the last must
            // itself land on a record, and the names must exist.
            const engine::FieldInfo* m = leaf->recordType()->findField(name);
            p.members.push_back({m, i});
            leaf = m;
        }
        return p;
    }
};

TEST(RecordFields, LoadFromTheSceneKeepingDefaultsForMembersLeftOut) {
    RecordFixture t;
    CutList& c = t.cuts();
    ASSERT_EQ(c.shots.size(), 2u);
    EXPECT_EQ(c.shots[0].from.get(), t.engine.findPath("/A"));
    EXPECT_EQ(c.shots[0].to.get(), t.engine.findPath("/B"));
    EXPECT_FLOAT_EQ(c.shots[0].length, 4.0f);
    EXPECT_EQ(c.shots[0].weather, content_test::Weather::Foggy);
    EXPECT_EQ(c.shots[0].look.shader, "Sky");
    EXPECT_EQ(c.shots[0].marks, (std::vector<int>{1, 2}));
    EXPECT_EQ(c.shots[1].from.get(), t.engine.findPath("/Cuts/Inner"));
    EXPECT_EQ(c.shots[1].to.get(), nullptr);
    EXPECT_FLOAT_EQ(c.shots[1].length, 2.0f);
    EXPECT_EQ(c.reel.title, "harbour");
    EXPECT_FLOAT_EQ(c.reel.opening.length, 7.0f);
}

TEST(RecordFields, ReadBackInTheFileNotationAndRoundTrip) {
    RecordFixture t;
    // Members at their defaults are written out too: a null reference as null and an empty list as
    // [].
    const json shots = t.loader.codec().readField(t.cuts(), RecordFixture::field("shots"));
    EXPECT_EQ(shots[0]["from"], "/A");
    EXPECT_EQ(shots[0]["weather"], "Foggy");
    EXPECT_EQ(shots[1]["to"], nullptr);
    EXPECT_EQ(shots[1]["marks"], json::array());
    CutList& copy = t.engine.scene().createObject("Copy").addComponent<CutList>();
    std::string error;
    ASSERT_TRUE(t.loader.codec().writeField(copy, RecordFixture::field("shots"), shots, t.byPath, error))
        << error;
    // Comparing the JSON covers the references as well, since they read back as paths.
    EXPECT_EQ(t.loader.codec().readField(copy, RecordFixture::field("shots")), shots);
}

struct RecordRefusalCase {
    const char* name;
    const char* value;  // for "shots"
    const char* message;
};

class RecordRefusals : public ::testing::TestWithParam<RecordRefusalCase> {};

// Each value is a complete replacement for the list. Two cases put a valid {} ahead of the bad
// element, so the comparison at the end would also notice a write that stopped halfway.
TEST_P(RecordRefusals, NameThePlaceAndKeepTheOldValue) {
    RecordFixture t;
    const json before = t.loader.codec().readField(t.cuts(), RecordFixture::field("shots"));
    std::string error;
    EXPECT_FALSE(t.loader.codec().writeField(t.cuts(), RecordFixture::field("shots"),
                                             json::parse(GetParam().value), t.byPath, error));
    EXPECT_EQ(error, GetParam().message);
    EXPECT_EQ(t.loader.codec().readField(t.cuts(), RecordFixture::field("shots")), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordRefusals,
    ::testing::Values(RecordRefusalCase{"UnknownMember", R"([{"lenght": 3}])",
                                        R"(CutList.shots[0]: unknown member "lenght" of Shot)"},
                      RecordRefusalCase{"NotAnObject", R"([{}, 3])",
                                        "CutList.shots[1]: expected an object of Shot members, found 3"},
                      RecordRefusalCase{"BadMember", R"([{}, {"length": "long"}])",
                                        R"(CutList.shots[1].length: expected a number, found "long")"},
                      RecordRefusalCase{"BadElementOfAMember", R"([{"marks": [1, 2.5]}])",
                                        "CutList.shots[0].marks[1]: expected an int, found 2.5"},
                      RecordRefusalCase{"DanglingReference", R"([{"to": "/Nowhere"}])",
                                        R"(CutList.shots[0].to: no object "/Nowhere")"},
                      RecordRefusalCase{
                          "BadEnumName", R"([{"weather": "Hail"}])",
                          R"(CutList.shots[0].weather: unknown name "Hail" (one of Sunny, Rainy, Foggy))"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RecordFields, AFileWithABadRecordIsRefused) {
    engine::TypeRegistry types = content_test::registry();
    types.add<CutList>();
    engine::SceneLoader loader{types, "."};
    engine::Engine engine;
    // loadNow returns just a bool, so the builder copies its message out here.
    std::string found;
    engine.scenes().setBuildList({{0, "Bad", ""}});
    engine.scenes().setBuilder([&](engine::Scene& s, const engine::BuildEntry&, std::string& error) {
        const bool built = loader.buildFromText(s, R"({"objects": [{"name": "C", "components": [
            {"type": "CutList", "fields": {"reel": {"opening": {"length": true}}}}]}]})",
                                                "bad", error);
        found = error;
        return built;
    });
    EXPECT_FALSE(engine.scenes().loadNow(0));
    // Searches within the message rather than comparing it whole, because the loader puts the file
    // label and the object in front.
    EXPECT_NE(found.find("CutList.reel.opening.length: expected a number, found true"), std::string::npos)
        << found;
}

TEST(RecordFields, PathsReachOneMemberOfOneRecord) {
    RecordFixture t;
    const engine::FieldCodec& codec = t.loader.codec();
    EXPECT_EQ(codec.readPath(t.cuts(), RecordFixture::path("shots", 0, {{"length", -1}})), json(4.0));
    // The marks of the first shot are [1, 2], so element 1 is 2.
    EXPECT_EQ(codec.readPath(t.cuts(), RecordFixture::path("shots", 0, {{"marks", 1}})), json(2));
    EXPECT_EQ(codec.readPath(t.cuts(), RecordFixture::path("reel", -1, {{"opening", -1}, {"length", -1}})),
              json(7.0));
    // The list has two shots, so index 2 is one past the end and gives no value.
    EXPECT_EQ(codec.readPath(t.cuts(), RecordFixture::path("shots", 2, {{"length", -1}})), std::nullopt);
    EXPECT_EQ(codec.readPath(t.cuts(), RecordFixture::path("shots", -1, {{"length", -1}})), std::nullopt)
        << "a member of the whole list names no one record";

    std::string error;
    ASSERT_TRUE(
        codec.writePath(t.cuts(), RecordFixture::path("shots", 1, {{"length", -1}}), 9.5, t.byPath, error))
        << error;
    // The write must change its own record and leave the neighbour at 4.
    EXPECT_FLOAT_EQ(t.cuts().shots[1].length, 9.5f);
    EXPECT_FLOAT_EQ(t.cuts().shots[0].length, 4.0f);
    ASSERT_TRUE(
        codec.writePath(t.cuts(), RecordFixture::path("shots", 1, {{"to", -1}}), "/A", t.byPath, error))
        << error;
    EXPECT_EQ(t.cuts().shots[1].to.get(), t.engine.findPath("/A"));
    EXPECT_FALSE(
        codec.writePath(t.cuts(), RecordFixture::path("shots", 1, {{"length", -1}}), "x", t.byPath, error));
    EXPECT_EQ(error, R"(CutList.shots[1].length: expected a number, found "x")");
    EXPECT_FALSE(
        codec.writePath(t.cuts(), RecordFixture::path("shots", 5, {{"length", -1}}), 1, t.byPath, error));
    // The same rule as for reading applies to writing: an index past the end is refused and does
    // not grow the list.
    EXPECT_EQ(error, "CutList.shots[5].length: no such element");
}

TEST(RecordFields, InstantiateRemapsReferencesInsideRecords) {
    RecordFixture t;
    engine::SceneObject& copy = t.engine.scene().instantiate(*t.engine.findPath("/Cuts"));
    const CutList& c = *copy.getComponent<CutList>();
    // Inner is the only child of "/Cuts", so child 0 of the copy is its counterpart.
    EXPECT_EQ(c.shots[1].from.get(), copy.child(0)) << "a reference inside the copy follows it";
    EXPECT_EQ(c.reel.opening.to.get(), copy.child(0));
    EXPECT_EQ(c.shots[0].from.get(), t.engine.findPath("/A")) << "one outside stays";
}

}  // namespace
