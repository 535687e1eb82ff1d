/*
 * Drives tagged bodies through a road ring (CheckpointCollection) and a water ring
 * (RingCollisionEnabler) and checks which tags count as a pass. Both rigs build on LevelRig, add a
 * ring volume and a hidden next ring, and run one frame before a body arrives. A body is created
 * away from the ring and then moved onto it, so the pass shows in the frame after the move. A
 * counted pass removes the ring and reveals the next one, unless there is none or the ring is the
 * last; the road ring also moves the respawn point, and the water ring also drops its map marker.
 */
#include "LevelRig.h"

#include "engine/audio/AudioSource.h"
#include "engine/minimap/MiniMap.h"
#include "engine/minimap/MiniMapItem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/CheckpointCollection.h"
#include "game/levels/RingCollisionEnabler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using levels_test::LevelRig;
using levels_test::part;

namespace {

const glm::vec3 kRingSpot{5.0f, 1.0f, -30.0f};
// The tests look for this yaw in the respawn point and in the respawned truck, so taking over the
// position alone would not pass.
const glm::vec3 kRingAngles{0.0f, 30.0f, 0.0f};
// 170 units from the ring along z, while the ring's 4-unit box reaches less than 4 from its
// centre, so a new body does not touch it.
const glm::vec3 kOutside{0.0f, 0.0f, -200.0f};

// Builds only the trigger box; the caller adds the ring script, because the road and water rings
// use different ones.
engine::SceneObject& ringVolume(engine::Scene& scene, const std::string& name) {
    engine::SceneObject& ring = scene.createObject(name);
    ring.transform().setPosition(kRingSpot);
    ring.transform().setEulerAngles(kRingAngles);
    auto& volume = ring.addComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = glm::vec3(4.0f);
    return ring;
}

// A vehicle body with parts: the root's tag and each part's tag, all parts at the root.
engine::SceneObject& vehicleWithParts(engine::Scene& scene, const std::string& rootTag,
                                      const std::vector<std::string>& partTags) {
    engine::SceneObject& root = scene.createObject("Vehicle");
    root.setTag(rootTag);
    root.transform().setPosition(kOutside);
    // Kinematic, so the body stays where the test puts it.
    root.addComponent<engine::Rigidbody>().isKinematic = true;
    // The root gets no collider of its own. Contacts come from the parts, whose tags may differ
    // from the root's.
    for (std::size_t i = 0; i < partTags.size(); ++i) {
        engine::SceneObject& piece = scene.createObject("Part" + std::to_string(i), &root);
        piece.setTag(partTags[i]);
        piece.addComponent<engine::BoxCollider>();
    }
    return root;
}

struct RoadRig : LevelRig {
    engine::SceneObject* ring = nullptr;
    engine::SceneObject* next = nullptr;
    engine::AudioSource* ting = nullptr;

    explicit RoadRig(bool lastRing = false) {
        // The level type has to be in place before start() runs.
        level().leveltype = LevelType::bus;
        start();
        engine::Scene& scene = engine().scene();
        // Created inactive, so a true activeSelf() later shows that the ring was passed.
        next = &scene.createObject("NextRing", nullptr, false);
        ring = &ringVolume(scene, "RoadRing");
        // The chime sits apart from the ring, which goes once passed.
        ting = &scene.createObject("Ting").addComponent<engine::AudioSource>();
        ting->setClip(engine::makeAsset<engine::AudioClip>(engine::AudioClip{}));
        // Keeps startCount() at 0 until the ring plays the chime; a start on awake would be
        // counted as a pass.
        ting->setPlayOnAwake(false);
        auto& road = ring->addComponent<CheckpointCollection>();
        road.nextRing.reset(next);
        road.lastRing = lastRing;
        road.TingSound.reset(ting);
        frames(1);
    }
    // One frame has to be enough for the ring to notice the body. Afterwards `ring` may point at a
    // removed object, so the tests look it up by path instead.
    void driveThrough(engine::SceneObject& body) {
        body.transform().setPosition(kRingSpot);
        frames(1);
    }
};

// Used by the road and the water suite alike; `counts` is whether the body is expected to pass the
// ring.
struct RoadCase {
    const char* name;
    std::string rootTag;
    std::vector<std::string> partTags;
    bool counts;
};

// Lets gtest print the case by name in a failure message instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const RoadCase& c) {
    return os << c.name;
}

class RoadRing : public ::testing::TestWithParam<RoadCase> {};

TEST_P(RoadRing, OnlyPlayerCollidersMoveTheRespawnPointAndRemoveTheRing) {
    RoadRig rig;
    // A copy taken before the drive, to prove that a body that does not count leaves the respawn
    // point alone.
    const glm::vec3 respawnBefore = rig.at("/Respawn").transform().position();
    rig.driveThrough(vehicleWithParts(rig.engine().scene(), GetParam().rootTag, GetParam().partTags));
    const bool counts = GetParam().counts;
    EXPECT_EQ(rig.engine().findPath("/RoadRing") == nullptr, counts);
    EXPECT_EQ(rig.next->activeSelf(), counts);
    EXPECT_EQ(rig.ting->startCount(), counts ? 1u : 0u) << "one chime however many parts pass";
    const engine::Transform& respawn = rig.at("/Respawn").transform();
    if (counts) {
        EXPECT_NEAR(glm::distance(respawn.position(), kRingSpot), 0.0f, 1e-4);
        EXPECT_NEAR(respawn.eulerAngles().y, kRingAngles.y, 1e-3);
    } else {
        EXPECT_EQ(respawn.position(), respawnBefore);
    }
}

// "cargo" shows that a Player root does not help when the touching part is tagged Cargo, and
// "twoPlayerParts" that two parts arriving in the same frame still give one chime. "submarine"
// passes a water ring but not this one.
INSTANTIATE_TEST_SUITE_P(Colliders, RoadRing,
                         ::testing::Values(RoadCase{"player", "Player", {"Player"}, true},
                                           RoadCase{"twoPlayerParts", "", {"Player", "Player"}, true},
                                           RoadCase{"cargo", "Player", {"Cargo"}, false},
                                           RoadCase{"lowercase", "", {"player"}, false},
                                           RoadCase{"submarine", "Submarine", {"Hull"}, false}),
                         [](const ::testing::TestParamInfo<RoadCase>& c) {
                             return std::string(c.param.name);
                         });

TEST(RoadRing, ALastRingRevealsNothing) {
    // `next` is still assigned here, so it stays hidden because of lastRing and not for want of a
    // reference.
    RoadRig rig(true);
    rig.driveThrough(vehicleWithParts(rig.engine().scene(), "Player", {"Player"}));
    EXPECT_EQ(rig.engine().findPath("/RoadRing"), nullptr);
    EXPECT_FALSE(rig.next->activeSelf());
}

TEST(RoadRing, RespawningAfterARingPutsTheVehicleAtTheRing) {
    RoadRig rig;
    // This body is a separate object from vehicle(0), so the truck reaches the ring through the
    // stored respawn point and not by having driven there.
    rig.driveThrough(vehicleWithParts(rig.engine().scene(), "", {"Player"}));
    rig.controller().RespawnVehicle();
    const engine::Transform& truck = rig.vehicle(0).transform();
    EXPECT_NEAR(glm::distance(truck.position(), kRingSpot), 0.0f, 1e-4);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(truck.eulerAngles()[i], kRingAngles[i], 1e-3) << i;
}

struct WaterRig : LevelRig {
    engine::SceneObject* ring = nullptr;
    engine::SceneObject* next = nullptr;
    engine::MiniMap* map = nullptr;

    WaterRig() {
        engine::Scene& scene = engine().scene();
        map = &scene.createObject("Map").addComponent<engine::MiniMap>();
        next = &scene.createObject("NextRing", nullptr, false);
        ring = &ringVolume(scene, "WaterRing");
        // The marker is on the map after the frame below; the suite asserts one item before it
        // moves the boat.
        ring->addComponent<engine::MiniMapItem>();
        ring->addComponent<RingCollisionEnabler>().nextRing.reset(next);
        frames(1);
    }
    // The water ring's cue is counted on the level's own sound object, not on a source made by
    // this rig.
    std::uint32_t chimes() { return part<engine::AudioSource>(at("/Sound/Ring")).startCount(); }
};

class WaterRing : public ::testing::TestWithParam<RoadCase> {};

TEST_P(WaterRing, TheSubmarineByItsRootOrAPlayerPartPassesIt) {
    WaterRig rig;
    // Without this check, the expected count of 0 after a pass would also hold for a marker that
    // never got onto the map.
    ASSERT_EQ(rig.map->items().size(), 1u);
    engine::SceneObject& boat =
        vehicleWithParts(rig.engine().scene(), GetParam().rootTag, GetParam().partTags);
    boat.transform().setPosition(kRingSpot);
    rig.frames(1);
    const bool counts = GetParam().counts;
    EXPECT_EQ(rig.engine().findPath("/WaterRing") == nullptr, counts);
    EXPECT_EQ(rig.next->activeSelf(), counts);
    EXPECT_EQ(rig.map->items().size(), counts ? 0u : 1u) << "the marker leaves the map at once";
    EXPECT_EQ(rig.chimes(), counts ? 1u : 0u) << "one cue however many parts pass";
}

// Either the root's Submarine tag or a Player part is enough, and the match is case-sensitive.
// With two hull parts the ring still has to react once.
INSTANTIATE_TEST_SUITE_P(
    Colliders, WaterRing,
    ::testing::Values(RoadCase{"submarineThroughAChild", "Submarine", {"Hull"}, true},
                      RoadCase{"submarineWithTwoParts", "Submarine", {"Hull", "Tower"}, true},
                      RoadCase{"playerPart", "Boat", {"Player"}, true},
                      RoadCase{"otherBoat", "Boat", {"Hull"}, false},
                      RoadCase{"lowercaseRoot", "submarine", {"Hull"}, false}),
    [](const ::testing::TestParamInfo<RoadCase>& c) { return std::string(c.param.name); });

TEST(WaterRing, WithoutANextRingRevealsNothing) {
    WaterRig rig;
    // Clears only the ring's reference. rig.next still points at the hidden object, so the test
    // can check that nothing else activated it.
    part<RingCollisionEnabler>(*rig.ring).nextRing.reset();
    vehicleWithParts(rig.engine().scene(), "Submarine", {"Hull"}).transform().setPosition(kRingSpot);
    rig.frames(1);
    EXPECT_EQ(rig.engine().findPath("/WaterRing"), nullptr);
    EXPECT_FALSE(rig.next->activeSelf());
}

}  // namespace
