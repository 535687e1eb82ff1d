// The jet ski's water set-up and the minimap switching between vehicles.
#include "game/vehicles/JetskiInWater.h"

#include "engine/minimap/MiniMap.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/SkidMarks.h"
#include "tests/game/vehicles/VehicleWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vehicles_test::VehicleWorld;

// A jet ski laid out as its model is: nine children, the ninth holding seven effects.
std::string jetskiScene() {
    std::string effects, children;
    // The comma goes before each effect but the first, since nothing follows the last one. The
    // parts below end with a comma instead, because the Effects entry always comes after them.
    for (int i = 0; i < 7; ++i)
        effects += (i ? "," : "") + std::string(R"({"name": "Effect)") + std::to_string(i) + "\"}";
    for (int i = 0; i < 8; ++i) children += R"({"name": "Part)" + std::to_string(i) + "\"},";
    return R"({"objects": [
      {"name": "Water", "components": [{"type": "BoxCollider", "enabled": false, "fields": {"size": [100, 1, 100]}}]},
      {"name": "SkidMarks", "components": [{"type": "SkidMarks"}]},
      {"name": "JetSki", "components": [{"type": "JetskiInWater", "fields": {"water": "/Water"}}],
       "children": [)" +
           children + R"({"name": "Effects", "children": [)" + effects + "]}]}]}";
}

// The step is 0.02 s, so the three stages end at 0.02 s, 0.98 s and 1.04 s, and the last two
// bracket the one-second delay. The water collider is written disabled in the scene, so finding it
// enabled shows that the component did it.
TEST(JetskiInWater, WaterAtOnceSkidMarksAndEffectsOffASecondLater) {
    VehicleWorld w(jetskiScene());
    w.steps(1);
    EXPECT_TRUE(w.part<engine::BoxCollider>("/Water").enabled())
        << "the surface is solid from the first frame";
    EXPECT_TRUE(w.part<engine::SkidMarks>("/SkidMarks").enabled());
    EXPECT_TRUE(w.at("/JetSki/Effects/Effect6").activeSelf());
    w.steps(48);  // 0.98 s
    EXPECT_TRUE(w.part<engine::SkidMarks>("/SkidMarks").enabled())
        << "a jet ski moving in its first second leaves marks";
    w.steps(3);
    EXPECT_FALSE(w.part<engine::SkidMarks>("/SkidMarks").enabled());
    EXPECT_FALSE(w.at("/JetSki/Effects/Effect6").activeSelf());
    // Of the seven effects the last two, 5 and 6, are turned off; 4 is checked as the nearest
    // neighbour that has to stay on, and Part0 as a direct child that must not be touched.
    EXPECT_FALSE(w.at("/JetSki/Effects/Effect5").activeSelf());
    EXPECT_TRUE(w.at("/JetSki/Effects/Effect4").activeSelf());
    EXPECT_TRUE(w.at("/JetSki/Part0").activeSelf());
}

// Both vehicles start inactive, so the activations happen inside the test and in a known order.
// They share one map, and each activation points it at the vehicle just activated.
TEST(MapSwitcher, TheLastVehicleActivatedOwnsTheMap) {
    VehicleWorld w(R"({"objects": [
      {"name": "LandMap"},
      {"name": "VehicleMap", "active": false, "children": [{"name": "View", "components": [{"type": "MiniMap"}]}]},
      {"name": "Boat", "active": false, "components": [{"type": "MapSwitcher", "fields": {"mini_map": "/VehicleMap", "offroad_map": "/LandMap"}}]},
      {"name": "Heli", "active": false, "components": [{"type": "MapSwitcher", "fields": {"mini_map": "/VehicleMap", "offroad_map": "/LandMap"}}]}]})");
    // Looks the target up again on each call, so every check sees the current owner and not an
    // earlier one.
    const auto target = [&] { return w.part<engine::MiniMap>("/VehicleMap/View").target.get(); };
    w.at("/Boat").setActive(true);
    EXPECT_TRUE(w.at("/VehicleMap").activeSelf());
    EXPECT_FALSE(w.at("/LandMap").activeSelf());
    EXPECT_EQ(target(), &w.at("/Boat"));
    // The boat is left active here: the newest activation wins even while the earlier vehicle is
    // still on.
    w.at("/Heli").setActive(true);
    EXPECT_EQ(target(), &w.at("/Heli"));
    // The boat is still active at this point, so it is turned off first to make the next call a
    // real activation.
    w.at("/Boat").setActive(false);
    w.at("/Boat").setActive(true);
    EXPECT_EQ(target(), &w.at("/Boat")) << "each activation takes it again";
}

}  // namespace
