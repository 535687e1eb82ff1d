// Bodies, child colliders, trigger volumes and vehicles torn down in every order a game produces:
// each case must leave the world consistent (the sanitizer builds catch what a plain run cannot).
#include "PhysicsFixture.h"

#include "engine/vehicle/VehicleDefinitions.h"
#include "engine/vehicle/VehicleFactory.h"

#include <gtest/gtest.h>

namespace {

using physics_test::PhysicsScene;

// Ground, a trigger volume, a compound body (collider on the root and on a child) resting inside
// the volume, and a truck.
PhysicsScene yard() {
    return PhysicsScene([](engine::Scene& s) {
        physics_test::box(s, "Ground", {0, -0.5f, 0}, {200, 1, 200}, "Terren");
        engine::SceneObject& zone = physics_test::box(s, "Zone", {0, 1, 0}, {6, 2, 6}, "", true);
        zone.addComponent<physics_test::Journal>();
        engine::SceneObject& crate = physics_test::box(s, "Crate", {0, 0.5f, 0}, {1, 1, 1}, "Cargo");
        physics_test::makeBody(crate, 20);
        engine::SceneObject& lid = crate.createChild("Lid");
        lid.setTag("Lid");
        lid.transform().setLocalPosition({0, 0.6f, 0});
        lid.addComponent<engine::BoxCollider>().size = {1, 0.2f, 1};
        engine::VehicleFactory::spawn(
            s, *engine::VehicleDefinitions::read(PORTSIDE_SOURCE_DIR "/content").find("truck"), "Truck",
            {20, 1.6f, 0});
    });
}

struct Teardown {
    const char* name;
    const char* first = nullptr;  // destroyed in this order, two frames apart
    const char* second = nullptr;
};

class PhysicsTeardown : public ::testing::TestWithParam<Teardown> {};

TEST_P(PhysicsTeardown, LeavesTheWorldConsistent) {
    PhysicsScene p = yard();
    p.step(10);
    const auto* journal = p.find("/Zone").getComponent<physics_test::Journal>();
    ASSERT_NE(journal, nullptr);
    ASSERT_GE(journal->count("enter:Cargo"), 1);
    for (const char* path : {GetParam().first, GetParam().second}) {
        if (!path) continue;
        if (engine::SceneObject* o = p.scene().findPath(path)) o->destroy();
        p.step(2);
    }
    p.step(5);
    ASSERT_TRUE(p.engine.scenes().loadNow(0)) << "unloading what is left";
    p.step(5);
    EXPECT_NE(p.scene().findPath("/Truck"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsTeardown,
    ::testing::Values(Teardown{"ChildColliderThenBody", "/Crate/Lid", "/Crate"},
                      Teardown{"BodyWithItsChild", "/Crate"}, Teardown{"VolumeFirst", "/Zone", "/Crate"},
                      Teardown{"GroundUnderEverything", "/Ground"},
                      Teardown{"AWheelOfTheTruck", "/Truck/Wheel0"}, Teardown{"TheTruck", "/Truck"},
                      Teardown{"NothingBeforeTheUnload"}),
    [](const ::testing::TestParamInfo<Teardown>& p) { return std::string(p.param.name); });

}  // namespace
