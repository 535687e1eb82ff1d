// The shipped vehicle prefabs' looks against their colliders, without a display: what is drawn
// sits on the collider's floor (the model neither floats nor sinks) and fills its box, sticking
// out only as far as its own parts that may (rotors, a tail boom).
#include "app/runner/GameSession.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/PrimitiveGeometry.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kContent = PORTSIDE_SOURCE_DIR "/content";

struct Look {
    const char* prefab;
    std::set<std::string> loose;  // objects (and what is under them) left out: parts that swing wide
    float overhang;               // metres the rest may reach past the collider's sides and ends
};

struct Box {
    glm::vec3 low{1e9f}, high{-1e9f};
    void add(const glm::vec3& p) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
};

glm::mat4 partMatrix(const engine::ModelPart& part) {
    const glm::mat4 t = glm::translate(glm::mat4(1.0f), part.offset);
    return glm::scale(t * glm::mat4_cast(engine::math::fromEuler(part.rotation)), part.scale);
}

class VehicleBounds : public ::testing::TestWithParam<Look> {
protected:
    void SetUp() override {
        std::string error;
        if (!session_.start(error)) throw std::runtime_error(error);
        const std::string scene =
            fmt::format(R"({{"objects": [{{"prefab": "prefabs/vehicles/{}.json", "name": "Vehicle"}}]}})",
                        GetParam().prefab);
        engine::SceneManager& scenes = session_.engine().scenes();
        scenes.setBuildList({{0, "Prefab", ""}});
        scenes.setBuilder([this, scene](engine::Scene& s, const engine::BuildEntry&, std::string& why) {
            return session_.loader().buildFromText(s, scene, GetParam().prefab, why);
        });
        if (!scenes.loadNow(0)) throw std::runtime_error("the prefab scene was not built");
    }
    void TearDown() override { std::filesystem::remove_all(session_.options().dataDir); }

    // Every part of every renderer under the vehicle, shown or not (a ship carries one look per mode),
    // in the vehicle's own space.
    Box drawn(const engine::SceneObject& vehicle) {
        Box box;
        const glm::mat4 toVehicle = glm::inverse(vehicle.transform().localToWorld());
        session_.engine().scene().forEachObject([&](engine::SceneObject& o) {
            const auto* r = o.getComponent<engine::MeshRenderer>();
            if (!r || !o.isDescendantOf(vehicle) || isLoose(o, vehicle)) return;
            for (const engine::ModelPart& part : r->parts()) {
                const glm::mat4 m = toVehicle * o.transform().localToWorld() * partMatrix(part);
                for (const engine::MeshVertex& v : engine::buildPrimitive(part.mesh).vertices)
                    box.add(glm::vec3(m * glm::vec4(v.position, 1.0f)));
            }
        });
        return box;
    }

private:
    bool isLoose(const engine::SceneObject& o, const engine::SceneObject& vehicle) const {
        for (const engine::SceneObject* at = &o; at && at != &vehicle; at = at->parent())
            if (GetParam().loose.contains(at->name())) return true;
        return false;
    }
    static runner::SessionOptions options() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        runner::SessionOptions o;
        o.contentRoot = kContent;
        o.dataDir = std::filesystem::temp_directory_path() / ("portside-vehicle-bounds-" + name);
        return o;
    }

protected:
    runner::GameSession session_{options()};
};

TEST_P(VehicleBounds, TheLookSitsOnTheColliderAndFillsIt) {
    engine::SceneObject* vehicle = session_.engine().scene().findPath("/Vehicle");
    ASSERT_NE(vehicle, nullptr);
    const auto* collider = vehicle->getComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    const glm::vec3 low = collider->center - collider->size * 0.5f,
                    high = collider->center + collider->size * 0.5f;
    const Box look = drawn(*vehicle);
    SCOPED_TRACE(fmt::format(
        "drawn ({:.2f} {:.2f} {:.2f})..({:.2f} {:.2f} {:.2f}), collider ({:.2f} {:.2f} {:.2f})..({:.2f} "
        "{:.2f} {:.2f})",
        look.low.x, look.low.y, look.low.z, look.high.x, look.high.y, look.high.z, low.x, low.y, low.z,
        high.x, high.y, high.z));
    EXPECT_NEAR(look.low.y, low.y, 0.15f) << "the model's keel, skids or hull bottom on the collider's floor";
    EXPECT_GE(look.high.y, high.y - 0.3f) << "the model reaches the collider's top";
    for (int axis : {0, 2}) {
        SCOPED_TRACE(axis == 0 ? "across" : "along");
        EXPECT_LE(look.low[axis], low[axis] + 0.3f) << "the model fills the collider";
        EXPECT_GE(look.high[axis], high[axis] - 0.3f) << "the model fills the collider";
        EXPECT_GE(look.low[axis], low[axis] - GetParam().overhang);
        EXPECT_LE(look.high[axis], high[axis] + GetParam().overhang);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, VehicleBounds,
    ::testing::Values(Look{"Ship", {}, 0.3f}, Look{"Submarine", {}, 0.3f},
                      // Its spray and ground effects are not the model.
                      Look{"PlayerJetSki", {"Effects"}, 0.3f},
                      // The rotors and the wreck that replaces them swing wide, the
                      // tail boom reaches past the body's box.
                      Look{"PlayerHelicopter", {"Router", "TailRotor", "BlastRouter"}, 2.5f}),
    [](const auto& look) { return std::string(look.param.prefab); });

}  // namespace
