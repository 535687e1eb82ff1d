#include "RenderFixture.h"

#include "engine/graphics/Environment.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Light.h"
#include "engine/render/ShadowCasterCache.h"

#include <memory>

using namespace engine;
using render_test::Frame;
using render_test::RenderTest;

namespace {

// Seen from straight above, 12 m up: world x runs to the right, z up the picture, 240 px over
// 2 * 12 * tan(30 degrees) metres.
constexpr float kPixelsPerMetre = 240.0f / (2.0f * 12.0f * 0.57735f);

class LooksRender : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine_.provide(device_);
    }
    Light& addSun(glm::vec3 rotation) {
        SceneObject& sun = engine_.scene().createObject("Sun");
        sun.transform().setEulerAngles(rotation);
        Light& light = sun.addComponent<Light>();
        light.color = {1, 1, 1, 1};
        light.castShadows = true;
        return light;
    }
    // A white box of `size` on a white ground, under a flat dim ambient, seen from above.
    void boxOnGround(float size) {
        addCamera({0, 12, 0}, {90, 0, 0});
        addMesh("Ground", PrimitiveMesh::Plane, {0, 0, 0}, material({1, 1, 1, 1}), glm::vec3(4.0f));
        addMesh("Box", PrimitiveMesh::Cube, {0, size * 0.5f, 0}, material({1, 1, 1, 1}), glm::vec3(size));
        Environment& e = engine_.scene().system<Environment>();
        e.ambientMode = AmbientMode::Flat;
        e.ambientLight = {0.2f, 0.2f, 0.2f, 1};
    }
    static int groundAt(const Frame& f, float x, float z) {
        return f.brightness(static_cast<int>(static_cast<float>(f.width) * 0.5f + x * kPixelsPerMetre),
                            static_cast<int>(static_cast<float>(f.height) * 0.5f - z * kPixelsPerMetre));
    }

    std::shared_ptr<GraphicsDevice> device_ = std::make_shared<GraphicsDevice>();
};

TEST_F(LooksRender, TheSunShadowsTheGroundOnTheBoxsFarSideOnly) {
    boxOnGround(2.0f);
    // Down at 45 degrees toward +X: the box's shadow lies on the ground from x = 1 to x = 3.
    Light& sun = addSun({45, 90, 0});
    struct Case {
        const char* name;
        bool shadowsSetting, lightCasts;
        bool shadowed;
    };
    const Case cases[] = {
        {"shadows on", true, true, true},
        {"the device setting off", false, true, false},
        {"a light that casts none", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device_->setShadows(c.shadowsSetting);
        sun.castShadows = c.lightCasts;
        const Frame f = draw();
        const int nearSide = groundAt(f, -2.0f, 0.0f), farSide = groundAt(f, 2.0f, 0.0f);
        const int touching = groundAt(f, 1.4f, 0.0f), past = groundAt(f, 4.5f, 0.0f);
        EXPECT_GT(nearSide, 3 * 200) << "the ground the sun sees is lit";
        EXPECT_GT(past, 3 * 200) << "past the shadow's end the ground is lit again";
        if (c.shadowed) {
            EXPECT_LT(farSide, 3 * 90) << "the far side is in shadow";
            EXPECT_LT(touching, 3 * 90) << "the shadow starts at the box's foot";
        } else {
            EXPECT_NEAR(farSide, nearSide, 6) << "both sides are lit alike";
        }
    }
}

TEST_F(LooksRender, AShadowFollowsItsCasterWhenItMovesAfterStandingStill) {
    boxOnGround(2.0f);
    addSun({45, 90, 0});
    // Long enough for the box to be drawn into the map of what stands still.
    for (unsigned i = 0; i < ShadowCasterCache::kSettleFrames + ShadowCasterCache::kStillFrames; ++i)
        draw(64, 48);
    EXPECT_LT(groundAt(draw(), 2.0f, 0.0f), 3 * 90) << "the standing box's shadow";
    SceneObject* box = engine_.scene().findRoot("Box");
    ASSERT_NE(box, nullptr);
    box->transform().setPosition({-2.5f, 1.0f, 0.0f});
    const Frame moved = draw();
    EXPECT_GT(groundAt(moved, 2.0f, 0.0f), 3 * 200) << "where it stood the ground is lit again";
    EXPECT_LT(groundAt(moved, -0.5f, 0.0f), 3 * 90) << "the shadow lies beside it now";
}

TEST_F(LooksRender, LitGroundAroundAShadowIsEvenWithoutSpeckles) {
    boxOnGround(2.0f);
    // A quay is a slab, which casts as well as it receives; a low sun grazes its top.
    addMesh("Slab", PrimitiveMesh::Cube, {0, -0.11f, 0}, material({1, 1, 1, 1}), {40, 0.2f, 40});
    addSun({25, 90, 0});
    const Frame f = draw();
    const int first = groundAt(f, -1.5f, -4.0f);
    // A row on the lit side, where a map that shadows its own surface would leave dark dots.
    for (float x = -4.5f; x <= 4.5f; x += 0.1f) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(groundAt(f, x, -4.0f), first, 3 * 3);
    }
}

TEST_F(LooksRender, SmoothedEdgesLeaveInBetweenColoursAlongASlantedEdge) {
    addCamera({0, 0, -5});
    MeshRenderer& board =
        addMesh("Board", PrimitiveMesh::Cube, {0, 0, 0}, material({1, 1, 1, 1}, "Unlit"), glm::vec3(2.0f));
    board.transform().setEulerAngles({0, 0, 20});
    struct Case {
        const char* name;
        int samples;
        bool afterwards;  // by the pass over the finished picture
        bool smoothed;
    };
    const Case cases[] = {
        {"four samples", 4, false, true},
        {"the pass over the picture", 4, true, true},
        {"off", 1, false, false},
        {"off, whichever way was asked for", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device_->setAntiAliasing(c.samples);
        device_->setPostAntiAliasing(c.afterwards);
        const Frame f = draw();
        int between = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const int b = f.brightness(x, y);
                if (b > 3 * 30 && b < 3 * 225) ++between;
            }
        if (c.smoothed)
            EXPECT_GT(between, 100) << "the edges blend into the background";
        else
            EXPECT_EQ(between, 0) << "without samples a pixel is the board's or the background's";
    }
}

// The pass reads each pixel's neighbours; at the picture's edge there are none, and what lies past
// it must not bleed in.
TEST_F(LooksRender, SmoothedEdgesLeaveAnEvenPictureEvenToItsBorder) {
    const Color grey{0.6f, 0.6f, 0.6f, 1.0f};
    addCamera({0, 0, -5}, {0, 0, 0}, grey);
    addMesh("Board", PrimitiveMesh::Cube, {0, 0, 0}, material({1, 1, 1, 1}, "Unlit"), glm::vec3(0.5f))
        .transform()
        .setEulerAngles({0, 0, 20});
    device_->setAntiAliasing(4);
    device_->setPostAntiAliasing(true);
    const Frame f = draw();
    const glm::ivec3 even = render_test::bytes(grey);
    const auto changed = [&](int x, int y) { return !render_test::near(f.at(x, y), even, 2); };
    int off = 0;
    for (int x = 0; x < f.width; ++x) off += changed(x, 0) + changed(x, f.height - 1);
    for (int y = 0; y < f.height; ++y) off += changed(0, y) + changed(f.width - 1, y);
    EXPECT_EQ(off, 0) << "border pixels changed by the pass";
}

}  // namespace

namespace {

TEST_F(LooksRender, TheSkyShowsTheSunWhereItsLightComesFromAndDimsTheFogWithTheDay) {
    auto sky = makeAsset<Material>("Sky");
    sky->setShader("Skybox");
    sky->setColor({0.3f, 0.5f, 0.8f, 1});
    sky->setFloat("_CloudCover", 0.0f);
    Environment& e = engine_.scene().system<Environment>();
    e.skybox = sky;
    Camera& camera = addCamera({0, 0, 0}, {-30, 0, 0});  // 30 degrees up, north
    camera.clearFlags = CameraClear::Skybox;
    Light& sun = addSun({30, 180, 0});  // shining south and down: the sun stands north, 30 degrees up
    sun.intensity = 1.0f;
    const Frame day = draw();
    const int disc = day.brightness(day.width / 2, day.height / 2),
              aside = day.brightness(day.width / 8, day.height / 2);
    EXPECT_GT(disc, 3 * 245) << "the sun's disc in the middle";
    EXPECT_LT(aside, disc - 3 * 40) << "the sky away from it";
    sun.intensity = 0.0f;
    EXPECT_LT(draw().brightness(day.width / 2, day.height / 2), aside + 3 * 10) << "no light, no disc";

    // A far wall in thick fog shows the fog's colour, times the ambient light of the hour.
    camera.clearFlags = CameraClear::SolidColor;
    addMesh("Wall", PrimitiveMesh::Cube, {0, 0, 50}, material({0, 0, 0, 1}, "Unlit"), glm::vec3(20.0f));
    camera.transform().setEulerAngles({0, 0, 0});
    e.fog = true;
    e.fogColor = {0.8f, 0.8f, 0.8f, 1};
    e.fogStart = 0.0f;
    e.fogEnd = 1.0f;
    struct Case {
        float ambientIntensity;
        int grey;
    };
    for (const Case c : {Case{1.0f, 204}, Case{0.25f, 51}, Case{2.0f, 204}}) {
        SCOPED_TRACE(c.ambientIntensity);
        e.ambientIntensity = c.ambientIntensity;
        EXPECT_TRUE(render_test::near(draw().centre(), glm::ivec3(c.grey), 3));
    }
}

}  // namespace

namespace {

TEST_F(LooksRender, TheSeaMovesAndMirrorsTheSkyTowardTheHorizon) {
    auto sky = makeAsset<Material>("Sky");
    sky->setShader("Skybox");
    sky->setColor({0.2f, 0.45f, 0.9f, 1});
    engine_.scene().system<Environment>().skybox = sky;
    addCamera({0, 3, 0}, {10, 0, 0});
    auto sea = material({0.05f, 0.15f, 0.12f, 0.9f}, "Water");
    addMesh("Sea", PrimitiveMesh::Plane, {0, 0, 40}, sea, glm::vec3(20.0f));
    addSun({40, 0, 0}).intensity = 0.8f;

    const Frame before = draw();
    engine_.frame(0.5);
    const Frame after = draw();
    int changed = 0;
    for (int y = before.height / 2; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x)
            if (glm::any(glm::greaterThan(glm::abs(before.at(x, y) - after.at(x, y)), glm::ivec3(2))))
                ++changed;
    EXPECT_GT(changed, before.width * before.height / 20) << "the waves moved";

    // Far water (just under the horizon, row 88 seen 10 degrees down) shows the sky's blue; the water at the
    // camera's feet its own dark green.
    const glm::ivec3 far = after.at(after.width / 2, 93),
                     nearby = after.at(after.width / 2, after.height - 4);
    EXPECT_GT(far.b, far.g + 20) << "the sky in the far water";
    EXPECT_GT(far.b + far.g + far.r, nearby.b + nearby.g + nearby.r + 3 * 30)
        << "the far water is the brighter";
}

}  // namespace

namespace {

TEST_F(LooksRender, CloudsCoverTheSkyAsItsCloudCoverSays) {
    auto sky = makeAsset<Material>("Sky");
    sky->setShader("Skybox");
    sky->setColor({0.3f, 0.5f, 0.8f, 1});
    engine_.scene().system<Environment>().skybox = sky;
    addCamera({0, 0, 0}, {-45, 0, 0}).clearFlags = CameraClear::Skybox;
    addSun({50, 200, 0}).intensity = 1.0f;
    sky->setFloat("_CloudCover", 0.0f);
    const Frame clear = draw();
    sky->setFloat("_CloudCover", 0.9f);
    const Frame overcast = draw();
    int clouded = 0, pixels = 0;
    for (int y = 0; y < clear.height; y += 4)
        for (int x = 0; x < clear.width; x += 4, ++pixels)
            clouded += overcast.brightness(x, y) > clear.brightness(x, y) + 3 * 20 ? 1 : 0;
    EXPECT_GT(clouded, pixels / 2) << "most of a nearly overcast sky is paler cloud";
    EXPECT_LT(clouded, pixels) << "with gaps between the clouds";
}

TEST_F(LooksRender, TheSeaDarkensWithTheDepthBelowIt) {
    addCamera({0, 20, 0}, {90, 0, 0});
    auto sea = material({0.1f, 0.35f, 0.45f, 0.9f}, "Water");
    addMesh("Sea", PrimitiveMesh::Plane, {0, 0, 0}, sea, glm::vec3(10.0f));
    // A ledge half a metre down on the left, the bed twelve metres down on the right.
    addMesh("Ledge", PrimitiveMesh::Cube, {-5, -0.5f - 5, 0}, material({0.8f, 0.8f, 0.8f, 1}, "Unlit"),
            glm::vec3(10.0f));
    addMesh("Bed", PrimitiveMesh::Cube, {5, -12.0f - 5, 0}, material({0.8f, 0.8f, 0.8f, 1}, "Unlit"),
            glm::vec3(10.0f));
    Environment& e = engine_.scene().system<Environment>();
    e.ambientMode = AmbientMode::Flat;
    e.ambientLight = {0.6f, 0.6f, 0.6f, 1};
    // The depth below is read from the multisampled target, so edges are smoothed here.
    device_->setAntiAliasing(4);
    const Frame f = draw();
    const int shallow = f.brightness(f.width / 4, f.height / 2),
              deep = f.brightness(f.width * 6 / 10, f.height / 2);
    EXPECT_GT(shallow, deep + 3 * 40) << "over the ledge the water is light, over the deep bed dark";
}

}  // namespace
