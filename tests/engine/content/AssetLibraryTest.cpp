/*
 * Loads asset definitions from json into a library and checks both sides of decoding: what a good
 * value puts in a field, and what a bad one reports. A fixture loads a small set of linked assets;
 * its tests then decode values into typed fields, by name or as an inline object. The remaining
 * tests load whole documents and files into a library of their own, including ones that must be
 * refused with a message naming the place of the error.
 */
#include "engine/content/AssetLibrary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace engine;
using nlohmann::json;

namespace {

// Gives each test a freshly loaded library, so nothing that one test decodes can affect another.
class Decoders : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here makes gtest skip the test body. The parsed object holds its keys
        // sorted, so materials come before textures whatever the order of the text; Hull must find
        // HullStripes all the same.
        ASSERT_TRUE(library.load(json::parse(R"({
            "textures": {"HullStripes": {"pattern": "Stripes", "base": "#FFFFFF", "stripe": [0, 0, 1]}},
            "materials": {"Hull": {"color": [1, 0.5, 0], "mainTexture": "HullStripes", "floats": {"_Glossiness": 0.4}}},
            "audioClips": {"Horn": {"length": 0.8, "frequency": 330}},
            "animationClips": {"DoorOpen": {"wrapMode": "Once",
                "tracks": [{"path": "", "property": "localPosition",
                            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]}]}}
        })"),
                                 error))
            << error;
    }
    AssetLibrary library;
};

TEST_F(Decoders, AStringNamesALibraryAsset) {
    MaterialRef field;
    std::string error;
    ASSERT_TRUE(library.decodeMaterial("Hull", &field, error)) << error;
    // The field refers to the same asset as the library does, not to an equal one made for it.
    EXPECT_EQ(field, library.material("Hull"));
    EXPECT_EQ(field->mainTexture(), library.texture("HullStripes"));
    EXPECT_FLOAT_EQ(field->getFloat("_Glossiness"), 0.4f);
    // Encoding goes the other way and writes the name, so a saved field keeps its link instead of
    // a copy of the material.
    EXPECT_EQ(library.encode("Material", &field), json("Hull"));
}

TEST_F(Decoders, AnObjectDefinesAnAssetInline) {
    MaterialRef field;
    std::string error;
    // Goes through the general decode, which picks the decoder by type name. The texture is nested
    // inline as well, so one inline asset can hold another.
    ASSERT_TRUE(library.decode(
        "Material",
        json::parse(R"({"name": "Red", "color": "#FF0000", "mainTexture": {"pattern": "Checker"}})"), &field,
        error))
        << error;
    ASSERT_TRUE(field);
    EXPECT_EQ(field->name(), "Red");
    // Six hex digits carry no alpha, and the colour comes out opaque.
    EXPECT_EQ(field->color(), (Color{1, 0, 0, 1}));
    ASSERT_TRUE(field->mainTexture());
    EXPECT_EQ(field->mainTexture()->pattern, TexturePattern::Checker);
    EXPECT_EQ(library.material("Red"), nullptr) << "inline assets stay out of the library";
}

TEST_F(Decoders, NullLeavesTheFieldEmpty) {
    // Starts filled, so that finding it empty afterwards shows that null cleared it.
    AudioClipRef field = library.audioClip("Horn");
    std::string error;
    ASSERT_TRUE(library.decodeAudioClip(nullptr, &field, error));
    EXPECT_FALSE(field);
}

// One refused value: the asset type to decode as, the json text, and a part of the message
// expected.
struct RefusalCase {
    const char* name;
    const char* type;
    const char* value;
    const char* message;
};

// Decoders already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DecoderRefusals : public Decoders, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DecoderRefusals, NameTheProblemAndLeaveTheFieldAlone) {
    MaterialRef material = library.material("Hull");
    AudioClipRef clip = library.audioClip("Horn");
    // decode takes an untyped pointer and trusts the type name to say what it points to, so the
    // two must agree. The cast gives both arms of the conditional a common type. The Shader row
    // gets the material field, which must stay untouched since no decoder exists for that type.
    void* field = std::string_view(GetParam().type) == "AudioClip" ? static_cast<void*>(&clip) : &material;
    std::string error;
    EXPECT_FALSE(library.decode(GetParam().type, json::parse(GetParam().value), field, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    // Both fields still hold what they held before the call: a refused value must not clear or
    // half fill its target.
    EXPECT_EQ(material, library.material("Hull"));
    EXPECT_EQ(clip, library.audioClip("Horn"));
}

// An error inside an asset is prefixed with its key, as in the mainTexture row, while one about
// the whole value has no prefix. Unknown keys are refused rather than skipped, so a misspelt key
// cannot pass unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Assets, DecoderRefusals,
    ::testing::Values(
        RefusalCase{"UnknownName", "Material", R"("Hul")", "Material 'Hul' is not in the asset library"},
        RefusalCase{"UnknownTexture", "Material", R"({"mainTexture": "Nope"})",
                    "mainTexture: Texture 'Nope' is not in the asset library"},
        RefusalCase{"WrongKind", "AudioClip", "42", "expected a AudioClip name or object, found number"},
        RefusalCase{"UnknownKey", "Material", R"({"colour": [1, 0, 0]})", "unknown key 'colour' in Material"},
        RefusalCase{"BadColour", "Material", R"({"color": "red"})", "color: expected a colour"},
        RefusalCase{"UnknownType", "Shader", R"("x")", "no decoder for asset type 'Shader'"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(AssetLibrary, AFileWithAnErrorAddsNothing) {
    AssetLibrary library;
    std::string error;
    EXPECT_FALSE(library.load(json::parse(R"({
        "textures": {"Good": {}},
        "materials": {"Bad": {"mainTexture": "Missing"}}
    })"),
                              error));
    EXPECT_NE(error.find("materials.Bad: mainTexture: Texture 'Missing'"), std::string::npos) << error;
    // The texture is valid by itself, yet it is dropped along with the faulty material: a load
    // takes in the whole document or none of it.
    EXPECT_FALSE(library.texture("Good")) << "nothing half-loaded";
}

TEST(AssetLibrary, LoadsAFileAndRefusesUnreadableOnes) {
    const auto dir = std::filesystem::path(PORTSIDE_BINARY_DIR) / "test-assets";
    std::filesystem::create_directories(dir);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before loadFile reads it.
    std::ofstream(dir / "good.json")
        << R"({"sprites": {"Blip": {"texture": {"pattern": "Solid"}, "rect": [0, 0, 0.5, 0.5]}}})";
    std::ofstream(dir / "broken.json") << "{ not json";
    AssetLibrary library;
    std::string error;
    ASSERT_TRUE(library.loadFile(dir / "good.json", error)) << error;
    ASSERT_TRUE(library.sprite("Blip"));
    // The third number of the rect, its width as a fraction of the texture.
    EXPECT_FLOAT_EQ(library.sprite("Blip")->rect.z, 0.5f);
    EXPECT_FALSE(library.loadFile(dir / "broken.json", error));
    // The same lines as for every content file: the file, then what is wrong.
    EXPECT_NE(error.find("broken.json: parse error"), std::string::npos) << error;
    EXPECT_FALSE(library.loadFile(dir / "missing.json", error));
    EXPECT_NE(error.find("missing.json: no such file"), std::string::npos) << error;
}

TEST(AnimAssets, ClipsAndControllersLoadFromJson) {
    AssetLibrary library;
    std::string error;
    ASSERT_TRUE(library.load(nlohmann::json::parse(R"({
        "animationClips": {
            "BarrierUp": {"wrapMode": "ClampForever", "tracks": [
                {"path": "Arm", "property": "localEulerAngles",
                 "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 80]}]}]}
        },
        "animatorControllers": {
            "Barrier": {"parameters": {"Open": false}, "defaultState": "Down",
                        "states": [{"name": "Down"}, {"name": "Up", "clip": "BarrierUp"}],
                        "transitions": [{"from": "any", "to": "Up", "parameter": "Open", "value": true}]}
        }
    })"),
                             error))
        << error;
    ASSERT_TRUE(library.animationClip("BarrierUp"));
    // The length is not given in the json; it is the time of the last key, 0.5 s.
    EXPECT_FLOAT_EQ(library.animationClip("BarrierUp")->length(), 0.5f);
    ASSERT_TRUE(library.animatorController("Barrier"));
    // Points into the controller, which the library keeps alive for the rest of the test.
    const AnimatorState* up = library.animatorController("Barrier")->state("Up");
    ASSERT_NE(up, nullptr);
    // The state names its clip by string, and loading turns that into a reference to the clip
    // defined in the same document.
    EXPECT_EQ(up->clip, library.animationClip("BarrierUp"));

    // B is not among the declared states, so the transition has nowhere to go and the controller
    // is refused.
    EXPECT_FALSE(library.load(nlohmann::json::parse(R"({"animatorControllers": {"Bad": {
        "states": [{"name": "A"}], "transitions": [{"to": "B", "parameter": "P"}]}}})"),
                              error));
    EXPECT_NE(error.find("'to' names no state: 'B'"), std::string::npos) << error;
    // The keys run from time 1 back to 0. They are refused, not sorted, so a clip's author has to
    // write them in order.
    EXPECT_FALSE(library.load(nlohmann::json::parse(R"({"animationClips": {"Bad": {"tracks": [{"keys": [
        {"time": 1, "value": [0, 0, 0]}, {"time": 0, "value": [0, 0, 0]}]}]}}})"),
                              error));
    EXPECT_NE(error.find("keyframes must be in time order"), std::string::npos) << error;
}

}  // namespace
