/*
 * Checks how RadarSystem lays itself out and what it draws, by running engine frames and reading
 * back the commands of the last GUI pass. RadarWorld provides the screen model, installs the GUI
 * pass and adds one radar that draws objects tagged Enemy as "blip". Tests set the radar's public
 * fields before the first frame, because that frame scales the layout from a 960 x 640 reference
 * and later frames keep it. Screen y grows downwards, so an object further north has a smaller y.
 * The sweep angle is static and outlives a test, so tests compare it with a value read beforehand.
 */
#include "game/navigation/RadarSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Transform.h"
#include "engine/ui/GuiPass.h"
#include "engine/ui/ScreenModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::GuiCommand;
using engine::Rect;

namespace {

// Only the name is filled in: GUI commands carry it as their texture, and the size comes from the
// source set in RadarWorld.
engine::SpriteRef picture(const std::string& name) {
    engine::Sprite s;
    s.name = name;
    return engine::makeAsset<engine::Sprite>(s);
}

// A radar on its own object in an engine with a GUI pass; pictures are 16 x 16 ("blip"), 32 x 24
// ("compass") and 256 x 256 (the rest).
struct RadarWorld {
    engine::Engine engine;
    engine::GuiPass* gui = nullptr;
    engine::SceneObject* carrier = nullptr;
    RadarSystem* radar = nullptr;

    // The default is the reference screen, where the radar keeps Size 400 and Scale 1 and one
    // world unit is one pixel on the map.
    explicit RadarWorld(glm::vec2 screen = {960.0f, 640.0f}) {
        engine.provide(std::make_shared<engine::ScreenModel>(screen));
        gui = &engine::GuiPass::install(engine);
        gui->setTextureSizeSource([](const std::string& name) {
            if (name == "blip") return glm::vec2(16.0f, 16.0f);
            if (name == "compass") return glm::vec2(32.0f, 24.0f);
            return glm::vec2(256.0f, 256.0f);
        });
        carrier = &engine.scene().createObject("Radar");
        radar = &carrier->addComponent<RadarSystem>();
        // EnemyTag and Navtexture run in parallel: the picture at index i belongs to the tag at
        // index i.
        radar->EnemyTag = {"Enemy"};
        radar->Navtexture = {picture("blip")};
    }
    engine::SceneObject& thing(const std::string& tag, glm::vec3 at) {
        engine::SceneObject& o = engine.scene().createObject(tag + "Thing");
        o.setTag(tag);
        o.transform().setPosition(at);
        return o;
    }
    void frame() { engine.frame(1.0 / 60.0); }
    // Returns copies in drawing order, so the result stays usable after later frames replace the
    // pass.
    std::vector<GuiCommand> drawn(const std::string& texture) const {
        std::vector<GuiCommand> found;
        for (const GuiCommand& c : gui->lastPass())
            if (c.texture == texture) found.push_back(c);
        return found;
    }
    // Meaningful only after the first frame, once inposition and Size are final; on the reference
    // screen without an offset it is (200, 200).
    glm::vec2 centre() const { return radar->inposition + glm::vec2(radar->Size * 0.5f); }
};

// `size`, `scale` and `offset` are the values expected after the first frame, not inputs.
struct ScreenCase {
    const char* name;
    glm::vec2 screen;
    float size, scale;
    glm::vec2 offset;
};

std::ostream& operator<<(std::ostream& os, const ScreenCase& c) {
    return os << c.name;
}

class RadarScreen : public ::testing::TestWithParam<ScreenCase> {};

// Size and the x offset follow the width, the y offset follows the height, and Scale goes the
// other way. At 1920 x 1080, Size is 400 * 1920 / 960 = 800, Scale is 960 / 1920 = 0.5, and the
// offset (20, 40) becomes (40, 40 * 1080 / 640) = (40, 67.5).
TEST_P(RadarScreen, LaysItselfOutOnceFromTheReferenceScreen) {
    RadarWorld w(GetParam().screen);
    w.radar->PositionOffset = {20.0f, 40.0f};
    w.frame();
    EXPECT_FLOAT_EQ(w.radar->Size, GetParam().size);
    EXPECT_FLOAT_EQ(w.radar->Scale, GetParam().scale);
    EXPECT_EQ(w.radar->PositionOffset, GetParam().offset);
    // Four times the reference width: applied afresh it would turn 400 into 1600, so a repeated
    // layout would show.
    w.engine.service<engine::ScreenModel>()->setSize({3840.0f, 2160.0f});
    w.frame();
    EXPECT_FLOAT_EQ(w.radar->Size, GetParam().size) << "a later screen change is not applied";
}

INSTANTIATE_TEST_SUITE_P(Screens, RadarScreen,
                         ::testing::Values(ScreenCase{"reference", {960, 640}, 400.0f, 1.0f, {20, 40}},
                                           ScreenCase{"fullHd", {1920, 1080}, 800.0f, 0.5f, {40, 67.5f}},
                                           ScreenCase{"small", {480, 320}, 200.0f, 2.0f, {10, 20}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& c) {
                             return std::string(c.param.name);
                         });

TEST(RadarScreen, OnAFullHdScreenTheRangeIsFiftyWorldUnits) {
    RadarWorld w({1920.0f, 1080.0f});
    w.thing("Enemy", {0.0f, 0.0f, 50.0f});
    // The two enemies stand on either side of the limit: 50 units is still drawn, 50.01 is not.
    w.thing("Enemy", {0.0f, 0.0f, -50.01f});
    w.frame();
    // The second frame shows that the range also holds after the frame that did the scaling.
    w.frame();
    ASSERT_EQ(w.drawn("blip").size(), 1u);
    EXPECT_LT(w.drawn("blip")[0].rect.y, w.centre().y) << "the one to the north";
}

struct AlignCase {
    const char* name;
    AlignmentOfRadar alignment;
    glm::vec2 corner;  // on a 1921 x 1080 screen, Size 200, before the offset (20, 67.5)
};

std::ostream& operator<<(std::ostream& os, const AlignCase& c) {
    return os << c.name;
}

class RadarAlignment : public ::testing::TestWithParam<AlignCase> {};

// An odd width shows the integer halving of the middle alignments.
TEST_P(RadarAlignment, StickToTheirCornerPlusTheOffset) {
    RadarWorld w({1921.0f, 1080.0f});
    // Undoes the scaling in advance: 200 * 960 / 1921 is about 99.95, and the first frame
    // multiplies it by 1921 / 960 to give 200 again. The x offset is treated the same way, while
    // the y offset of 40 is left to grow to 67.5.
    w.radar->Size = 200.0f * 960.0f / 1921.0f;  // 200 after scaling
    w.radar->PositionOffset = {20.0f * 960.0f / 1921.0f, 40.0f};
    w.radar->PositionAlignment = GetParam().alignment;
    w.frame();
    // The expected corners assume a Size of 200, so the test stops here if that does not hold.
    ASSERT_NEAR(w.radar->Size, 200.0f, 1e-3f);
    const glm::vec2 expected = GetParam().corner + glm::vec2(20.0f, 67.5f);
    EXPECT_NEAR(w.radar->inposition.x, expected.x, 1e-3f);
    EXPECT_NEAR(w.radar->inposition.y, expected.y, 1e-3f);
}

// Right is 1921 - 200 = 1721 and bottom is 1080 - 200 = 880. The middle is 1921 / 2 = 960 in whole
// numbers, less half the Size, which gives 860; halving as a float would give 860.5. MiddleTop
// sits at y 200, not 0.
INSTANTIATE_TEST_SUITE_P(
    Corners, RadarAlignment,
    ::testing::Values(AlignCase{"none", AlignmentOfRadar::None, {0, 0}},
                      AlignCase{"leftTop", AlignmentOfRadar::LeftTop, {0, 0}},
                      AlignCase{"rightTop", AlignmentOfRadar::RightTop, {1721, 0}},
                      AlignCase{"leftBot", AlignmentOfRadar::LeftBot, {0, 880}},
                      AlignCase{"rightBot", AlignmentOfRadar::RightBot, {1721, 880}},
                      AlignCase{"middleTopIsOneSizeDown", AlignmentOfRadar::MiddleTop, {860, 200}},
                      AlignCase{"middleBot", AlignmentOfRadar::MiddleBot, {860, 880}}),
    [](const ::testing::TestParamInfo<AlignCase>& c) { return std::string(c.param.name); });

// Differs from None, which still places the radar at the offset: here neither the offset nor a
// corner is applied, so (7, 9) survives.
TEST(RadarAlignment, AnUnknownValueLeavesThePlaceAsItWas) {
    RadarWorld w;
    w.radar->inposition = {7.0f, 9.0f};
    w.radar->PositionOffset = {100.0f, 100.0f};
    w.radar->PositionAlignment = static_cast<AlignmentOfRadar>(7);
    w.frame();
    EXPECT_EQ(w.radar->inposition, glm::vec2(7.0f, 9.0f));
}

struct BlipCase {
    const char* name;
    float distance;
    glm::vec3 at;  // relative to the centre object
    bool drawn;
};

std::ostream& operator<<(std::ostream& os, const BlipCase& c) {
    return os << c.name;
}

class RadarBlips : public ::testing::TestWithParam<BlipCase> {};

// Reference screen: Size 400, Scale 1, a 200-pixel circle; the 16-pixel blip needs its centre
// less than 192 pixels from the middle. The range is measured in 3D, the map ignores height.
TEST_P(RadarBlips, RangeIsGreaterThanAndTheCircleIsLessThan) {
    RadarWorld w;
    w.radar->Distance = GetParam().distance;
    // Away from the origin, where the radar's own object stands, so measuring from the wrong
    // object would give wrong results.
    engine::SceneObject& player = w.thing("Player", {30.0f, 5.0f, -20.0f});
    w.radar->Player = &player;
    w.thing("Enemy", player.transform().position() + GetParam().at);
    w.frame();
    EXPECT_EQ(w.drawn("blip").size(), GetParam().drawn ? 1u : 0u);
}

// "rangeCountsHeight" is only 100 units away on the flat but sqrt(120² + 100²), about 156, in 3D,
// so it is out of range. "exactlyAtRange" is straight overhead, so its blip sits in the middle and
// only the range decides. "diagonalInside" is about 184 pixels out and fits; "diagonalOnTheCorner"
// is below 192 on each axis but about 269 out, so a square test would wrongly draw it.
INSTANTIATE_TEST_SUITE_P(Edges, RadarBlips,
                         ::testing::Values(BlipCase{"exactlyAtRange", 150, {0, 150, 0}, true},
                                           BlipCase{"justPastRange", 150, {0, 150.01f, 0}, false},
                                           BlipCase{"rangeCountsHeight", 150, {0, 120, 100}, false},
                                           BlipCase{"atCentre", 150, {0, 0, 0}, true},
                                           BlipCase{"circleEdgeExactly", 1000, {192, 0, 0}, false},
                                           BlipCase{"justInsideTheEdge", 1000, {191.9f, 0, 0}, true},
                                           BlipCase{"pastTheEdgeSouth", 1000, {0, 0, -195}, false},
                                           BlipCase{"diagonalInside", 1000, {130, 0, 130}, true},
                                           BlipCase{"diagonalOnTheCorner", 1000, {190, 0, 190}, false}),
                         [](const ::testing::TestParamInfo<BlipCase>& c) {
                             return std::string(c.param.name);
                         });

// No Player is set, so the radar's own object at the origin is the centre. A blip at 191.75 plus
// its half width of 8 reaches 199.75, inside the 200-pixel circle; one at 192 reaches exactly 200
// and is left out.
TEST(RadarBlips, TheCircleTestUsesTheBlipsHalfWidth) {
    RadarWorld w;
    w.radar->Distance = 1000.0f;
    w.thing("Enemy", {0.0f, 0.0f, 192.0f});    // touches the edge: not drawn
    w.thing("Enemy", {-191.75f, 0.0f, 0.0f});  // just inside
    w.frame();
    const auto blips = w.drawn("blip");
    ASSERT_EQ(blips.size(), 1u);
    EXPECT_NEAR(blips[0].rect.center().x, w.centre().x - 191.75f, 1e-3f);
}

TEST(RadarBlips, NorthIsUpAndEastIsRight) {
    RadarWorld w;
    // A tag and picture for each direction, so the two blips can be told apart in the pass.
    w.radar->EnemyTag = {"North", "East"};
    w.radar->Navtexture = {picture("blip"), picture("eastBlip")};
    w.thing("North", {0.0f, 0.0f, 40.0f});
    w.thing("East", {30.0f, 0.0f, 0.0f});
    w.frame();
    const glm::vec2 c = w.centre();
    ASSERT_EQ(w.drawn("blip").size(), 1u);
    ASSERT_EQ(w.drawn("eastBlip").size(), 1u);
    EXPECT_EQ(w.drawn("blip")[0].rect.center(), c + glm::vec2(0.0f, -40.0f));
    EXPECT_EQ(w.drawn("eastBlip")[0].rect.center(), c + glm::vec2(30.0f, 0.0f));
    // A picture of 256 pixels keeps its full size. It is still drawn because 30 plus its half
    // width of 128 is 158, inside the circle.
    EXPECT_EQ(w.drawn("eastBlip")[0].rect.size(), glm::vec2(256.0f));
}

struct SizeCase {
    const char* name;
    float screenWidth;
    float indicator;
    float blipSide;
};

std::ostream& operator<<(std::ostream& os, const SizeCase& c) {
    return os << c.name;
}

class RadarBlipSize : public ::testing::TestWithParam<SizeCase> {};

// The side is 16 times the indicator, divided by Scale only when Scale is above 1. At width 480,
// Scale is 2 and the side is 8; at 1920, Scale is 0.5, yet the side stays 16 and does not grow to
// 32. An indicator of 2 then doubles it.
TEST_P(RadarBlipSize, KeepsThePictureSizeBelowScaleOneAndShrinksAbove) {
    RadarWorld w({GetParam().screenWidth, 640.0f});
    w.radar->ScaleIndicator = GetParam().indicator;
    // Close to the centre, so neither the range nor the circle can hide the blip at any of the
    // tested scales.
    w.thing("Enemy", {1.0f, 0.0f, 1.0f});
    w.frame();
    ASSERT_EQ(w.drawn("blip").size(), 1u);
    EXPECT_FLOAT_EQ(w.drawn("blip")[0].rect.width, GetParam().blipSide);
    EXPECT_FLOAT_EQ(w.drawn("blip")[0].rect.height, GetParam().blipSide);
}

INSTANTIATE_TEST_SUITE_P(Scales, RadarBlipSize,
                         ::testing::Values(SizeCase{"scaleOne", 960.0f, 1.0f, 16.0f},
                                           SizeCase{"scaleHalfKeepsPixels", 1920.0f, 1.0f, 16.0f},
                                           SizeCase{"scaleHalfDoubleIndicator", 1920.0f, 2.0f, 32.0f},
                                           SizeCase{"scaleTwoHalves", 480.0f, 1.0f, 8.0f}),
                         [](const ::testing::TestParamInfo<SizeCase>& c) {
                             return std::string(c.param.name);
                         });

TEST(RadarBlips, TagsAreExactAndOnlyActiveObjectsShow) {
    RadarWorld w;
    // Each object has its own x, so the position of the one blip tells which object was drawn: 8
    // pixels right of the centre is the active one with the exact tag.
    w.thing("enemy", {5.0f, 0.0f, 0.0f});
    w.thing("Enemy ", {6.0f, 0.0f, 0.0f});
    w.thing("Enemy", {7.0f, 0.0f, 0.0f}).setActive(false);
    w.thing("Enemy", {8.0f, 0.0f, 0.0f});
    w.frame();
    ASSERT_EQ(w.drawn("blip").size(), 1u);
    EXPECT_FLOAT_EQ(w.drawn("blip")[0].rect.center().x, w.centre().x + 8.0f);
}

struct RotationCase {
    const char* name;
    bool mapRotation;
    float bg, blip, compass, sweep;  // rotation of each drawing, with heading 90 and sweep angle a
    bool sweepAddsAngle;
};

std::ostream& operator<<(std::ostream& os, const RotationCase& c) {
    return os << c.name;
}

class RadarRotation : public ::testing::TestWithParam<RotationCase> {};

// With a fixed map, the compass and the sweep turn by the heading; with a turning map, the
// background and the blips turn by minus the heading and the compass stays upright.
TEST_P(RadarRotation, TurnsTheMapOrTheMarkersWithTheHeading) {
    RadarWorld w;
    w.radar->MapRotation = GetParam().mapRotation;
    w.radar->NavBG = picture("bg");
    w.radar->NavCompass = picture("compass");
    w.radar->radarRotate = picture("sweep");
    w.carrier->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    w.thing("Enemy", {0.0f, 0.0f, 30.0f});  // straight ahead of the heading's start
    const int before = RadarSystem::rotationAngle;
    w.frame();
    // Read after the frame, because the sweep is drawn with the angle that this pass has already
    // advanced.
    const float a = static_cast<float>(RadarSystem::rotationAngle);
    EXPECT_EQ(RadarSystem::rotationAngle, before + (GetParam().sweepAddsAngle ? 1 : 0));
    const auto& pass = w.gui->lastPass();
    // Order matters as well as number: later commands are painted over earlier ones, so the blips
    // lie on the background and under the compass and sweep.
    ASSERT_EQ(pass.size(), 4u);
    EXPECT_EQ(pass[0].texture, "bg");
    EXPECT_EQ(pass[1].texture, "blip");
    EXPECT_EQ(pass[2].texture, "compass");
    EXPECT_EQ(pass[3].texture, "sweep");
    EXPECT_FLOAT_EQ(pass[0].rotation, GetParam().bg);
    EXPECT_FLOAT_EQ(pass[1].rotation, GetParam().blip);
    EXPECT_FLOAT_EQ(pass[2].rotation, GetParam().compass);
    EXPECT_FLOAT_EQ(pass[3].rotation, GetParam().sweep + (GetParam().sweepAddsAngle ? a : 0.0f));
    // The compass is sized for the screen and centred.
    EXPECT_EQ(pass[2].rect, (Rect{200.0f - 16.0f, 200.0f - 12.0f, 32.0f, 24.0f}));
    EXPECT_EQ(pass[3].rect, (Rect{0.0f, 0.0f, 400.0f, 400.0f}));
    if (GetParam().mapRotation) {
        // The blip north of the centre turns to the left with the map: the heading points up.
        const glm::vec2 shown = glm::vec2(pass[1].matrix * glm::vec3(pass[1].rect.center(), 1.0f));
        EXPECT_NEAR(shown.x, 200.0f - 30.0f, 1e-3f);
        EXPECT_NEAR(shown.y, 200.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RadarRotation,
                         ::testing::Values(RotationCase{"northUp", false, 0, 0, 90, 90, false},
                                           RotationCase{"mapTurns", true, -90, -90, 0, 0, true}),
                         [](const ::testing::TestParamInfo<RotationCase>& c) {
                             return std::string(c.param.name);
                         });

// Each radar adds one to the same angle in each pass, so two radars over three frames add 6.
TEST(RadarRotation, TheSweepAngleGrowsOnePerPassAndIsSharedByAllRadars) {
    RadarWorld w;
    w.radar->MapRotation = true;
    w.radar->radarRotate = picture("sweep");
    auto& second = w.engine.scene().createObject("Second").addComponent<RadarSystem>();
    second.MapRotation = true;
    second.radarRotate = picture("sweep");
    const int before = RadarSystem::rotationAngle;
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_EQ(RadarSystem::rotationAngle, before + 6);
}

TEST(RadarSetup, ABadScaleBecomesOneAndALostCentreFallsBackToTheRadar) {
    RadarWorld w;
    // A negative Scale is replaced by 1 before the layout, and on the reference screen it then
    // stays 1.
    w.radar->Scale = -3.0f;
    engine::SceneObject& player = w.thing("Player", {100.0f, 0.0f, 100.0f});
    w.radar->Player = &player;
    w.carrier->transform().setPosition({10.0f, 0.0f, 0.0f});
    // Ten units east of the player, so its blip belongs at x 200 + 10 = 210 while the player is
    // the centre.
    w.thing("Enemy", {110.0f, 0.0f, 100.0f});
    w.frame();
    EXPECT_FLOAT_EQ(w.radar->Scale, 1.0f);
    ASSERT_EQ(w.drawn("blip").size(), 1u);
    EXPECT_FLOAT_EQ(w.drawn("blip")[0].rect.center().x, 210.0f);
    player.destroy();
    // Two frames pass after the destroy before the fallback is checked. The centre is then the
    // radar's own object, so its position (10, 0, 0) maps to the middle of the map.
    w.frame();
    w.frame();
    EXPECT_EQ(w.radar->Player.get(), w.carrier);
    EXPECT_EQ(w.radar->ConvertToNavPosition({10.0f, 0.0f, 0.0f}), glm::vec2(200.0f, 200.0f));
}

TEST(RadarSetup, TintsEverythingAndDrawsNothingWhenHidden) {
    RadarWorld w;
    // Four different factors, alpha among them, so a swapped or dropped channel would show in the
    // comparison.
    w.radar->ColorMult = {0.5f, 1.0f, 0.25f, 0.75f};
    w.radar->NavBG = picture("bg");
    w.radar->Friend = picture("friend");
    w.thing("Enemy", {0.0f, 0.0f, 0.0f});
    w.frame();
    ASSERT_EQ(w.gui->lastPass().size(), 2u) << "background and blip; the friend picture is never drawn";
    for (const GuiCommand& c : w.gui->lastPass())
        EXPECT_EQ(c.color, (engine::Color{0.5f, 1.0f, 0.25f, 0.75f}));
    // Hiding takes away the background as well as the blips, so the whole pass is empty.
    w.radar->Show = false;
    w.frame();
    EXPECT_TRUE(w.gui->lastPass().empty());
}

TEST(RadarSetup, ATagWithoutItsPictureEndsThePassWithALogLine) {
    RadarWorld w;
    // Two tags but only one picture, so index 1 has none. The first tag's blip is drawn before the
    // pass ends, and the log line appears although the scene has no object tagged Other.
    w.radar->EnemyTag = {"Enemy", "Other"};
    w.thing("Enemy", {0.0f, 0.0f, 0.0f});
    w.frame();
    EXPECT_EQ(w.drawn("blip").size(), 1u);
    EXPECT_TRUE(w.engine.log().contains("index 1 outside"));
}

}  // namespace
