/*
 * Builds small scenes out of box and plane colliders and checks what the minimap makes of them.
 * The plan tests place a MiniMap whose tag lists sort colliders into layers, build a MiniMapPlan
 * from the scene and that component, then ask for the layer at a world point or read the shape
 * list. The marker tests need no plan: they set a destination on the MiniMap and call
 * destinationMark. No frame is stepped here, so results come from the scene as loaded or last
 * changed.
 */
#include "VehicleFixture.h"
#include "engine/minimap/MiniMap.h"
#include "engine/minimap/MiniMapPlan.h"
#include "engine/physics/MeshCollider.h"

#include <gtest/gtest.h>

#include <optional>

using engine::MiniMapPlan;
using engine::SceneObject;
using vehicle_test::part;
using vehicle_test::VehicleScene;

namespace {

using PlanLayer = MiniMapPlan::Layer;

// Returns the collider so that callers can make it a trigger, move its centre or reach the new
// object through object(). The position is the middle of the box: y = -5 with a height of 10 puts
// the top at y = 0.
engine::BoxCollider& mapBlock(engine::Scene& s, const char* name, const char* tag, glm::vec3 at,
                              glm::vec3 size) {
    SceneObject& o = s.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    return c;
}

// A small harbour: sea to the north, a quay with a road on it, a warehouse turned 45 degrees, and
// things the plan must leave out.
void smallHarbour(engine::Scene& s) {
    // Sea and quay meet at z = 50 with their tops level. The sea is a trigger yet must show as
    // water, while the untagged trigger zone further down must not show.
    mapBlock(s, "Sea", "Water", {0, -5, 100}, {200, 10, 100}).isTrigger = true;
    mapBlock(s, "Quay", "Terren", {0, -5, 0}, {200, 10, 100});
    SceneObject& road = s.createObject("Road");
    road.setTag("Road");
    // Lifted a centimetre above the quay's top. The width of 10 puts the road's edges at x = -5
    // and 5, between the points at 4.9 and 5.2 that the test asks about.
    road.transform().setPosition({0, 0.01f, 0});
    auto& plane = road.addComponent<engine::MeshCollider>();
    plane.primitive = engine::MeshCollider::Primitive::Plane;
    plane.size = {10, 0, 100};
    engine::BoxCollider& warehouse = mapBlock(s, "Warehouse", "", {-50, 0, 0}, {20, 8, 20});
    warehouse.center = {0, 4, 0};
    warehouse.transform().setEulerAngles({0, 45, 0});
    mapBlock(s, "Kerb", "", {50, 0.15f, 0}, {20, 0.3f, 20});
    mapBlock(s, "Zone", "", {50, 1.5f, 30}, {20, 3, 20}).isTrigger = true;
    // Untagged like the warehouse and with its top at y = 3, the truck is marked as moving by its
    // Rigidbody; the bus has none and depends on its tag.
    mapBlock(s, "Truck", "", {30, 1, -30}, {6, 4, 12}).object().addComponent<engine::Rigidbody>();
    mapBlock(s, "Bus", "Traffic", {-20, 1.5f, -30}, {3, 3, 12});
    mapBlock(s, "Stored", "", {70, 5, -30}, {10, 10, 10}).object().setActive(false);
    auto& map = s.createObject("Map").addComponent<engine::MiniMap>();
    map.waterTags = {"Water"};
    map.groundTags = {"Terren"};
    map.roadTags = {"Road"};
    map.movingTags = {"Traffic"};
}

}  // namespace

TEST(MiniMapPlanTest, EachPlaceShowsTheLayerOfWhatStandsThere) {
    VehicleScene w(smallHarbour);
    const MiniMapPlan plan = MiniMapPlan::of(w.scene(), part<engine::MiniMap>(w.find("/Map")));
    struct Case {
        const char* what;
        glm::vec2 at;  // world (x, z)
        std::optional<PlanLayer> layer;
    };
    // Two points near the warehouse tell a turned box from an unturned one. (-41, 9) is 9 off the
    // centre on both axes, inside an unturned 20 by 20 square, but 12.7 along the diagonal, past
    // the turned side at 10. (-36, 0) is 14 out, where an unturned box would end at 10.
    const Case cases[] = {
        {"open sea", {60, 120}, PlanLayer::Water},
        {"the quay", {60, -20}, PlanLayer::Ground},
        {"the road over the quay", {0, -40}, PlanLayer::Road},
        {"the road's edge", {4.9f, 10}, PlanLayer::Road},
        {"just off the road", {5.2f, 10}, PlanLayer::Ground},
        {"the warehouse", {-50, 0}, PlanLayer::Building},
        // Turned 45 degrees, its corners point along the axes, 14.1 m out.
        {"the warehouse's turned corner", {-36, 0}, PlanLayer::Building},
        {"beside the turned warehouse's side", {-41, 9}, PlanLayer::Ground},
        {"a kerb too low to be a building", {50, 0}, PlanLayer::Ground},
        {"a trigger zone", {50, 30}, PlanLayer::Ground},
        {"a truck on its own body", {30, -30}, PlanLayer::Ground},
        {"traffic on a path", {-20, -30}, PlanLayer::Ground},
        {"a stored block, not active", {70, -30}, PlanLayer::Ground},
        {"beyond the harbour", {0, 300}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plan.layerAt(c.at), c.layer);
    }
}

TEST(MiniMapPlanTest, ShapesComeInDrawingOrderAndUntaggedGroundIsLeftOut) {
    VehicleScene w([](engine::Scene& s) {
        // Created in a different order from the one expected below, so the order of the shapes
        // must come from their layers.
        mapBlock(s, "Block", "", {0, 0, 0}, {10, 10, 10});
        mapBlock(s, "Road", "Road", {0, 0, 0}, {4, 0.1f, 40});
        mapBlock(s, "Sea", "Water", {0, 0, 0}, {100, 1, 100});
        mapBlock(s, "Yard", "", {0, -1, 0}, {100, 1, 100});  // untagged and low: open ground
        auto& map = s.createObject("Map").addComponent<engine::MiniMap>();
        map.waterTags = {"Water"};
        map.roadTags = {"Road"};
    });
    const MiniMapPlan plan = MiniMapPlan::of(w.scene(), part<engine::MiniMap>(w.find("/Map")));
    ASSERT_EQ(plan.shapes().size(), 3u);
    EXPECT_EQ(plan.shapes()[0].layer, PlanLayer::Water);
    EXPECT_EQ(plan.shapes()[1].layer, PlanLayer::Road);
    EXPECT_EQ(plan.shapes()[2].layer, PlanLayer::Building);
    EXPECT_EQ(plan.shapes()[2].outline.size(), 4u) << "a box standing upright shows as a rectangle";
    EXPECT_NEAR(plan.shapes()[2].radius, glm::length(glm::vec2(5, 5)), 1e-3f);
}

// The destination's marker: where it lies while on the map, else held on the edge on the line
// toward it, `inset` inside.
TEST(MiniMapTest, TheDestinationIsMarkedWhereItIsOrOnTheEdgeTowardIt) {
    // `at` is in map units: the player sits at (0, 0) and `range` metres reach 1, so 50 m ahead
    // with a range of 100 gives 0.5.
    struct Case {
        const char* what;
        glm::vec3 destination;
        float heading;
        bool rotate;
        glm::vec2 at;
        bool pinned;
    };
    // An inset of 0.1 leaves 0.9 as the limit on both axes. For (100, 400) the map position is (1,
    // 4); scaling both by 0.9 / 4 keeps the direction and gives (0.225, 0.9). At 95 m the goal is
    // within range, but 0.95 is past the limit, so it is pinned.
    const Case cases[] = {
        {"ahead, on the map", {0, 0, 50}, 0, false, {0, 0.5f}, false},
        {"east, on the map", {25, 3, 0}, 0, false, {0.25f, 0}, false},
        {"far north", {0, 0, 400}, 0, false, {0, 0.9f}, true},
        {"far south-west", {-300, 0, -300}, 0, false, {-0.9f, -0.9f}, true},
        {"far east, the map turned with a player facing east", {400, 0, 0}, 90, true, {0, 0.9f}, true},
        {"east, off the map by a little", {95, 0, 0}, 0, false, {0.9f, 0}, true},
        {"north-north-east, far", {100, 0, 400}, 0, false, {0.225f, 0.9f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VehicleScene w([&c](engine::Scene& s) {
            SceneObject& player = s.createObject("Player");
            player.transform().setEulerAngles({0, c.heading, 0});
            SceneObject& goal = s.createObject("Goal");
            goal.transform().setPosition(c.destination);
            auto& map = s.createObject("Map").addComponent<engine::MiniMap>();
            map.target.reset(&player);
            map.range = 100.0f;
            map.rotateWithTarget = c.rotate;
            map.destination.reset(&goal);
        });
        const auto mark = part<engine::MiniMap>(w.find("/Map")).destinationMark(0.1f);
        ASSERT_TRUE(mark.has_value());
        EXPECT_NEAR(mark->at.x, c.at.x, 1e-4f);
        EXPECT_NEAR(mark->at.y, c.at.y, 1e-4f);
        EXPECT_EQ(mark->pinned, c.pinned);
        EXPECT_NEAR(glm::dot(mark->toward, glm::normalize(c.at)), 1.0f, 1e-4f) << "pointing toward it";
    }
}

TEST(MiniMapTest, NoDestinationMarkWithoutAShownDestination) {
    VehicleScene w([](engine::Scene& s) {
        s.createObject("Goal").setActive(false);
        s.createObject("Map").addComponent<engine::MiniMap>();
    });
    auto& map = part<engine::MiniMap>(w.find("/Map"));
    EXPECT_FALSE(map.destinationMark().has_value()) << "none set";
    // The same component is asked again after each change with no frame in between, so the answer
    // must follow the destination's current state.
    map.destination.reset(&w.find("/Goal"));
    EXPECT_FALSE(map.destinationMark().has_value()) << "an inactive destination";
    w.find("/Goal").setActive(true);
    EXPECT_TRUE(map.destinationMark().has_value());
}
