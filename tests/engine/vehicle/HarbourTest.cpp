#include "VehicleFixture.h"

#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vehicle/HarbourWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace vehicle_test;
using engine::SceneObject;
using nlohmann::json;

namespace {

json harbourFile() {
    std::ifstream in(std::string(PORTSIDE_SOURCE_DIR) + "/content/scenes/Harbour.json");
    return json::parse(in);
}

glm::vec3 vec3Of(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()}; }

const engine::FieldInfo* fieldOf(const engine::ComponentType& type, const std::string& name) {
    for (const engine::ComponentType* t = &type; t; t = t->base)
        if (const engine::FieldInfo* f = t->findField(name)) return f;
    return nullptr;
}

// The value a field holds, in the form the scene file writes it.
json fieldValue(engine::Component& c, const engine::FieldInfo& f) {
    void* at = f.address(c);
    switch (f.kind) {
    case engine::FieldKind::Bool: return *static_cast<bool*>(at);
    case engine::FieldKind::Float: return *static_cast<float*>(at);
    case engine::FieldKind::Vec3: {
        const glm::vec3& v = *static_cast<glm::vec3*>(at);
        return json::array({v.x, v.y, v.z});
    }
    case engine::FieldKind::Enum: {
        const int value = *static_cast<int*>(at);
        for (const auto& [name, v] : f.enumInfo->values)
            if (v == value) return name;
        return value;
    }
    default: return nullptr;
    }
}

void expectSame(const json& data, const SceneObject& built) {
    SCOPED_TRACE(built.path());
    EXPECT_EQ(data.at("name"), built.name());
    EXPECT_EQ(data.at("tag"), built.tag());
    const json& t = data.at("transform");
    EXPECT_NEAR(glm::distance(vec3Of(t.at("position")), built.transform().localPosition()), 0.0f, 1e-4f);
    const glm::vec3 euler = built.transform().localEulerAngles();
    const glm::vec3 wanted = vec3Of(t.at("rotation"));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(std::fmod(euler[i] - wanted[i] + 720.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_EQ(vec3Of(t.at("scale")), built.transform().localScale());
    ASSERT_EQ(data.at("components").size(), built.componentCount());
    for (std::size_t i = 0; i < built.componentCount(); ++i) {
        const json& cj = data.at("components").at(i);
        engine::Component& c = *built.component(i);
        EXPECT_EQ(cj.at("type"), c.type().name);
        for (const auto& [name, value] : cj.at("fields").items()) {
            const engine::FieldInfo* f = fieldOf(c.type(), name);
            ASSERT_NE(f, nullptr) << name;
            const json actual = fieldValue(c, *f);
            if (value.is_array()) {
                ASSERT_TRUE(actual.is_array()) << name;
                EXPECT_NEAR(glm::distance(vec3Of(value), vec3Of(actual)), 0.0f, 1e-4f) << name;
            } else if (value.is_number()) {
                EXPECT_NEAR(value.get<float>(), actual.get<float>(), 1e-4f) << name;
            } else {
                EXPECT_EQ(value, actual) << name;
            }
        }
    }
    ASSERT_EQ(data.at("children").size(), built.childCount());
    for (std::size_t i = 0; i < built.childCount(); ++i) expectSame(data.at("children").at(i), *built.child(i));
}

TEST(Harbour, SceneFileHoldsTheSameObjectsAsTheCodeBuilds) {
    VehicleScene w([](engine::Scene& s) { engine::buildHarbour(s); });
    const json file = harbourFile();
    const json& objects = file.at("objects");
    ASSERT_EQ(objects.size(), w.scene().rootCount());
    for (std::size_t i = 0; i < objects.size(); ++i) expectSame(objects.at(i), *w.scene().root(i));
}

TEST(Harbour, GroundRoadsAndWaterBehave) {
    VehicleScene w([](engine::Scene& s) {
        engine::buildHarbour(s);
        SceneObject& crate = s.createObject("Crate");
        crate.transform().setPosition({0, 2, 150});  // over the open water
        crate.addComponent<engine::Rigidbody>();
        crate.addComponent<engine::SphereCollider>();
    });
    auto& world = w.scene().system<engine::PhysicsWorld>();
    const auto onRoad = world.raycast({0, 5, -50}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(onRoad.has_value());
    EXPECT_EQ(onRoad->collider->object().tag(), "Road");
    const auto onGrass = world.raycast({100, 5, -150}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(onGrass.has_value());
    EXPECT_EQ(onGrass->collider->object().tag(), "Terren");
    EXPECT_NEAR(onGrass->point.y, 0.0f, 1e-3f);
    w.step(100);
    bool inWater = false;
    for (const auto& o : world.overlaps()) inWater |= o.volume->object().tag() == "Water" && o.other->object().name() == "Crate";
    EXPECT_TRUE(inWater);
}

TEST(Harbour, TruckDrivesDownTheMainRoad) {
    VehicleScene w([](engine::Scene& s) {
        engine::buildHarbour(s);
        engine::VehicleFactory::spawn(s, *engine::VehicleDefinitions::find("truck"), "Vehicle", {0, 1.6f, -150});
    });
    w.step(50);
    auto& truck = part<engine::VehicleController>(w.find("/Vehicle"));
    truck.throttle = 1.0f;
    w.step(200);
    EXPECT_GT(w.find("/Vehicle").transform().position().z, -130.0f);
    EXPECT_NEAR(engine::math::deltaAngle(w.find("/Vehicle").transform().eulerAngles().z, 0.0f), 0.0f, 2.0f);
}

}  // namespace
