// Foam on the water behind a vehicle that moves across it, drawn and read back.
#include "RenderFixture.h"

#include "engine/graphics/Environment.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Wake.h"

#include <memory>

using namespace engine;
using render_test::Frame;
using render_test::RenderTest;

namespace {

// Seen from straight above, 40 m up: 240 px over 2 * 40 * tan(30 degrees) metres.
constexpr float kWakeCameraHeight = 40.0f;
constexpr float kWakePixelsPerMetre = 240.0f / (2.0f * kWakeCameraHeight * 0.57735f);

struct HullRun {
    const char* name;
    float speed;   // m/s along +z
    float height;  // of the hull's origin over the water
    bool foamBehind;
};

class WakeRender : public RenderTest, public ::testing::WithParamInterface<HullRun> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine_.provide(std::make_shared<GraphicsDevice>());
        addCamera({0, kWakeCameraHeight, 0}, {90, 0, 0});
        addMesh("Sea", PrimitiveMesh::Plane, {0, 0, 0}, material({0.1f, 0.3f, 0.4f, 0.9f}, "Water"),
                glm::vec3(12.0f));
        SceneObject& sun = engine_.scene().createObject("Sun");
        sun.transform().setEulerAngles({50, 30, 0});
        sun.addComponent<Light>().color = {1, 1, 1, 1};
        Environment& e = engine_.scene().system<Environment>();
        e.ambientMode = AmbientMode::Flat;
        e.ambientLight = {0.4f, 0.4f, 0.4f, 1};
    }
    // A grey hull 3 m wide and 10 long that leaves a wake.
    SceneObject& addShip(glm::vec3 position) {
        MeshRenderer& hull =
            addMesh("Ship", PrimitiveMesh::Cube, position, material({0.5f, 0.5f, 0.5f, 1}), {3, 2, 10});
        Wake& wake = hull.object().addComponent<Wake>();
        wake.width = 3;
        wake.bow = 5;
        wake.stern = -5;
        return hull.object();
    }
    // Pixels of `f` brighter than in `calm` by more than 25 a channel, over world x -2..2 and z from
    // `nearZ` down to `farZ`.
    static int lighter(const Frame& f, const Frame& calm, float nearZ, float farZ) {
        int count = 0;
        for (float z = farZ; z <= nearZ; z += 0.25f)
            for (float x = -2.0f; x <= 2.0f; x += 0.25f) {
                const int px = static_cast<int>(static_cast<float>(f.width) * 0.5f + x * kWakePixelsPerMetre);
                const int py =
                    static_cast<int>(static_cast<float>(f.height) * 0.5f - z * kWakePixelsPerMetre);
                if (px < 0 || py < 0 || px >= f.width || py >= f.height) continue;
                if (f.brightness(px, py) > calm.brightness(px, py) + 3 * 25) ++count;
            }
        return count;
    }
};

TEST_P(WakeRender, AMovingHullLeavesFoamBehindItAndAStillOneNone) {
    const HullRun& run = GetParam();
    // The run ends with the hull's stern at z -1, whatever its speed.
    const float seconds = 3.0f, end = 4.0f;
    SceneObject& ship = addShip({0, run.height, end - run.speed * seconds});
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) {
        engine_.frame(0.1);
        ship.transform().setPosition({0, run.height, end - run.speed * (seconds - t - 0.1f)});
        draw();
    }
    const Frame withWake = draw();
    ship.getComponent<Wake>()->setEnabled(false);
    const Frame calm = draw();  // the same moment without any foam
    // The hull ends between z -1 and 9; its track lies behind it.
    if (run.foamBehind) {
        EXPECT_GT(lighter(withWake, calm, -8.0f, -16.0f), 60) << "foam in the hull's track";
    } else {
        EXPECT_EQ(lighter(withWake, calm, 12.0f, -20.0f), 0) << "calm water behind it and along its sides";
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, WakeRender,
                         ::testing::Values(HullRun{"Cruising", 6.0f, 0.3f, true},
                                           HullRun{"Still", 0.0f, 0.3f, false},
                                           HullRun{"Drifting", 0.4f, 0.3f, false},
                                           HullRun{"DivedDeep", 6.0f, -4.0f, false},
                                           HullRun{"FlyingHigh", 6.0f, 5.0f, false}),
                         [](const auto& hullRun) { return std::string(hullRun.param.name); });

}  // namespace
