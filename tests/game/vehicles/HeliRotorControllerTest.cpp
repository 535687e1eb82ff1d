// The rotor spin, from a fixture scene as a prefab would set it up: a rotor authored at a tilt
// under a turned helicopter.
#include "game/vehicles/HeliRotorController.h"

#include "engine/EngineTypes.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "game/GameTypes.h"
#include "tests/engine/math/MathTestUtil.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using engine::math::test::near;
using engine::math::test::sameRotation;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Three different angles, so that swapped axes or a lost angle show up in the comparison.
const glm::vec3 kAuthored{10.0f, 20.0f, 30.0f};

struct RotorCase {
    const char* name;
    const char* axis;
    float speed;        // as the scene writes it
    float startDegree;  // rotateDegree as the scene writes it
    float timeScale;
    int frames;
    float keptSpeed;  // RotarSpeed after the first frame
    // The start angle plus keptSpeed x frames / 60 x timeScale, brought back into 0 to 360.
    float expectedDegree;
};

class RotorSpin : public ::testing::TestWithParam<RotorCase> {
protected:
    engine::Engine engine;
    engine::TypeRegistry types;

    // The types are registered before the scene is loaded, because the loader looks up component
    // names such as HeliRotorController in that registry. The time scale is set last, once the
    // scene stands.
    void SetUp() override {
        engine::registerEngineTypes(types);
        registerGameTypes(types);
        const RotorCase& c = GetParam();
        // The parent is yawed by 90 degrees so that the rotor's local and world rotations differ;
        // a controller working in world angles would not pass. Doubled braces come out of the
        // format call as single JSON braces.
        const std::string scene =
            fmt::format(R"({{"objects": [
  {{"name": "Heli", "transform": {{"rotation": [0, 90, 0]}}, "children": [
    {{"name": "Rotor", "transform": {{"rotation": [{}, {}, {}]}},
     "components": [{{"type": "HeliRotorController",
                      "fields": {{"RotateAxis": "{}", "RotarSpeed": {}, "rotateDegree": {}}}}}]}}]}}]}})",
                        kAuthored.x, kAuthored.y, kAuthored.z, c.axis, c.speed, c.startDegree);
        auto loader = std::make_shared<engine::SceneLoader>(types, ".");
        engine.scenes().setBuildList({{0, "Rotors", ""}});
        // The builder captures the loader pointer and the scene text by value, so both outlive
        // SetUp() for as long as the callback is kept. It ignores the build entry and builds the
        // captured text whatever is asked for.
        engine.scenes().setBuilder(
            [loader, scene](engine::Scene& s, const engine::BuildEntry&, std::string& error) {
                return loader->buildFromText(s, scene, "rotor fixture", error);
            });
        // Throwing here makes the test fail before its body can use a scene that does not exist.
        if (!engine.scenes().loadNow(0)) throw std::runtime_error("the rotor fixture was not built");
        engine.time().setTimeScale(c.timeScale);
    }

    // Looks the object up afresh on each call and throws instead of handing back a null reference.
    engine::SceneObject& rotorObject() {
        engine::SceneObject* o = engine.scene().findPath("/Heli/Rotor");
        if (!o) throw std::logic_error("the fixture has no rotor");
        return *o;
    }
    HeliRotorController& rotor() {
        auto* c = rotorObject().getComponent<HeliRotorController>();
        if (!c) throw std::logic_error("the rotor has no HeliRotorController");
        return *c;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
};

// Runs the case's frames, then checks the controller's fields and the resulting transform
// separately, so a right angle written to the wrong axis is still caught.
TEST_P(RotorSpin, TurnsItsOwnAxisByGameTimeAndKeepsTheOtherAngles) {
    const RotorCase& c = GetParam();
    frames(c.frames);
    EXPECT_TRUE(near(rotor().OriginalRotate, kAuthored, 1e-3f))
        << "the angles it was authored with, in its parent";
    EXPECT_FLOAT_EQ(rotor().RotarSpeed, c.keptSpeed);
    EXPECT_NEAR(rotor().rotateDegree, c.expectedDegree, 1e-3f);
    // The kept angle lies in a half-open range: a full turn must read as 0, not 360.
    EXPECT_GE(rotor().rotateDegree, 0.0f);
    EXPECT_LT(rotor().rotateDegree, 360.0f);
    glm::vec3 expected = kAuthored;
    // The axis value is used directly as a vector index, so its enumerators have to be 0, 1 and 2
    // for X, Y and Z. The other two angles stay as authored.
    expected[static_cast<glm::length_t>(rotor().RotateAxis)] = c.expectedDegree;
    // Rotations are compared instead of Euler angles, because different triples can describe the
    // same orientation.
    EXPECT_TRUE(sameRotation(rotorObject().transform().localRotation(), engine::math::fromEuler(expected)));
}

// Thirty frames are 0.5 s. At 3000 degrees a second that is 1500, less four turns (1440), leaving
// 60; from 350 at 60 a second it is 380, which wraps to 20. Speeds outside 0 to 3000 are clamped,
// so 5000 gives the same 60 and -200 leaves the angle at 40.
INSTANTIATE_TEST_SUITE_P(
    Rotors, RotorSpin,
    ::testing::Values(RotorCase{"MainRotorAboutY", "Y", 90.0f, 0.0f, 1.0f, 30, 90.0f, 45.0f},
                      RotorCase{"TailRotorAboutX", "X", 120.0f, 0.0f, 1.0f, 15, 120.0f, 30.0f},
                      RotorCase{"AboutZ", "Z", 60.0f, 0.0f, 1.0f, 60, 60.0f, 60.0f},
                      RotorCase{"WrapsPastAFullTurn", "Y", 3000.0f, 0.0f, 1.0f, 30, 3000.0f, 60.0f},
                      RotorCase{"GoesOnFromTheWrittenAngle", "Y", 60.0f, 350.0f, 1.0f, 30, 60.0f, 20.0f},
                      RotorCase{"TooFastIsKeptAt3000", "Y", 5000.0f, 0.0f, 1.0f, 30, 3000.0f, 60.0f},
                      RotorCase{"BackwardsIsKeptAtRest", "Y", -200.0f, 40.0f, 1.0f, 30, 0.0f, 40.0f},
                      RotorCase{"SlowMotionTurnsLess", "Y", 90.0f, 0.0f, 0.5f, 30, 90.0f, 22.5f},
                      RotorCase{"PausedStands", "Y", 90.0f, 0.0f, 0.0f, 30, 90.0f, 0.0f}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
