/*
 * Builds a chain of checkpoints with a guide arrow and checks that it advances in order. ChainRig
 * wires the arrow, the list and the controller while their root is inactive, then switches the
 * root on and runs a frame. From there pass() moves a body through a spot, the shown checkpoint
 * raises its event, and the controller moves its subscription, the visible checkpoint and the
 * arrow on to the next. The last test uses a checkpoint without a controller.
 */
#include "LevelRig.h"

#include "engine/physics/BoxCollider.h"
#include "game/environment/LookAtTargetController.h"
#include "game/levels/Checkpoint.h"
#include "game/levels/CheckpointController.h"

#include <gtest/gtest.h>

#include <array>

using levels_test::LevelRig;
using levels_test::part;

namespace {

// The spots lie 20 apart and each volume is 4 wide, which leaves a gap of 16 between neighbours,
// so a body at one spot stays clear of the others.
const std::array<glm::vec3, 3> kSpots = {glm::vec3{0, 0, -20}, glm::vec3{20, 0, -20}, glm::vec3{40, 0, -20}};
const glm::vec3 kOutside{0.0f, 0.0f, -200.0f};

// A chain of three checkpoints with its guide arrow, added to the rig's scene.
struct ChainRig : LevelRig {
    engine::SceneObject* arrowObject = nullptr;
    std::array<engine::SceneObject*, 3> points{};
    CheckpointController* chain = nullptr;

    // count may be at most 3, the size of kSpots and points. Entries of points beyond count stay
    // null, so subscribed() must not be asked about them.
    explicit ChainRig(std::size_t count = 3) {
        engine::Scene& scene = engine().scene();
        arrowObject = &scene.createObject("GuideArrow");
        // The arrow first aims at /Respawn, so both a change of target and its absence can be
        // seen.
        arrowObject->addComponent<LookAtTargetController>().Target.reset(&at("/Respawn"));
        // Created inactive to hold back the controller's start until the arrow and the list are
        // filled. Started earlier, it would find an empty list and choose no first checkpoint.
        engine::SceneObject& root = scene.createObject("Checkpoints", nullptr, false);
        chain = &root.addComponent<CheckpointController>();
        chain->Arrow.reset(arrowObject->getComponent<LookAtTargetController>());
        for (std::size_t i = 0; i < count; ++i) {
            engine::SceneObject& point = scene.createObject("Checkpoint" + std::to_string(i), &root);
            point.transform().setPosition(kSpots[i]);
            auto& volume = point.addComponent<engine::BoxCollider>();
            volume.isTrigger = true;
            volume.size = glm::vec3(4.0f);
            chain->CheckpointsList.emplace_back(&point.addComponent<Checkpoint>());
            points[i] = &point;
        }
        root.setActive(true);
        frames(1);
    }
    engine::SceneObject* arrowTarget() { return part<LookAtTargetController>(*arrowObject).Target.get(); }
    // Returned as int so that tests can add the flags up; a sum of 1 means a single checkpoint is
    // being listened to.
    int subscribed(std::size_t i) {
        return part<Checkpoint>(*points[i]).CheckpointActivated.isSubscribed(chain);
    }
    // The body passes through a spot: one step inside, one step out.
    void pass(engine::SceneObject& body, std::size_t spot) {
        body.transform().setPosition(kSpots[spot]);
        frames(1);
        body.transform().setPosition(kOutside);
        frames(1);
    }
};

TEST(CheckpointChain, StartShowsOnlyTheFirstAndTurnsTheArrowToIt) {
    ChainRig rig;
    EXPECT_TRUE(rig.points[0]->activeSelf());
    EXPECT_FALSE(rig.points[1]->activeSelf());
    EXPECT_FALSE(rig.points[2]->activeSelf());
    EXPECT_EQ(rig.arrowTarget(), rig.points[0]);
    EXPECT_EQ(rig.chain->CurrentCheckpoint.get(), rig.points[0]->getComponent<Checkpoint>());
    EXPECT_EQ(rig.chain->CheckpointId, 0);
    EXPECT_EQ(rig.subscribed(0) + rig.subscribed(1) + rig.subscribed(2), 1);
    EXPECT_TRUE(rig.subscribed(0));
}

TEST(CheckpointChain, ThreeInOrderMoveTheArrowAndTheLastHidesIt) {
    ChainRig rig;
    engine::SceneObject& truck = rig.addBody("Player", "Player", kOutside);
    rig.frames(1);

    rig.pass(truck, 2);  // out of order: the third is not shown, so it cannot be touched
    rig.pass(truck, 1);
    EXPECT_EQ(rig.chain->CheckpointId, 0);
    EXPECT_FALSE(rig.logged("Activate"));

    rig.pass(truck, 0);
    EXPECT_TRUE(rig.logged("Activate"));
    EXPECT_EQ(rig.chain->CheckpointId, 1);
    EXPECT_FALSE(rig.points[0]->activeSelf());
    EXPECT_TRUE(rig.points[1]->activeSelf());
    EXPECT_EQ(rig.arrowTarget(), rig.points[1]);
    EXPECT_TRUE(rig.subscribed(1));
    EXPECT_FALSE(rig.subscribed(0));

    rig.pass(truck, 1);
    EXPECT_EQ(rig.arrowTarget(), rig.points[2]);
    EXPECT_TRUE(rig.points[2]->activeSelf());
    EXPECT_TRUE(rig.shown("/GuideArrow"));

    // After the last one CheckpointId is 3, the list's size and one past its last index, while
    // CurrentCheckpoint still points to the third.
    rig.pass(truck, 2);
    EXPECT_EQ(rig.chain->CheckpointId, 3);
    EXPECT_FALSE(rig.points[2]->activeSelf());
    EXPECT_FALSE(rig.shown("/GuideArrow"));
    EXPECT_EQ(rig.chain->CurrentCheckpoint.get(), rig.points[2]->getComponent<Checkpoint>())
        << "keeps the last";
    EXPECT_EQ(rig.subscribed(0) + rig.subscribed(1) + rig.subscribed(2), 0);
    EXPECT_EQ(rig.engine().log().count("Activate"), 3u);
}

TEST(CheckpointChain, AnyBodyAdvancesIt) {
    for (const char* tag : {"Player", "Cargo", ""}) {
        // Each tag gets a fresh rig, since passing the first checkpoint hides it.
        ChainRig rig;
        engine::SceneObject& body = rig.addBody("Body", tag, kOutside);
        rig.frames(1);
        rig.pass(body, 0);
        EXPECT_EQ(rig.chain->CheckpointId, 1) << "tag '" << tag << "'";
        EXPECT_EQ(rig.arrowTarget(), rig.points[1]) << "tag '" << tag << "'";
    }
}

TEST(CheckpointChain, AnEmptyListLeavesTheArrowAsTheSceneSetIt) {
    ChainRig rig(0);
    EXPECT_EQ(rig.chain->CurrentCheckpoint.get(), nullptr);
    EXPECT_EQ(rig.arrowTarget(), &rig.at("/Respawn"));
    EXPECT_TRUE(rig.shown("/GuideArrow"));
}

TEST(CheckpointChain, ACheckpointAloneLogsAndRaisesToWhoeverListens) {
    LevelRig rig;
    engine::SceneObject& point = rig.engine().scene().createObject("Lone");
    auto& volume = point.addComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = glm::vec3(4.0f);
    auto& checkpoint = point.addComponent<Checkpoint>();
    int heard = 0;
    int listener = 0;
    // The listener's address serves just as the key that unsubscribe() needs later; its value is
    // not read.
    checkpoint.CheckpointActivated.subscribe(&listener, [&] { ++heard; });
    rig.addBody("Crate", "Cargo", glm::vec3(0.0f));
    // The crate stays in the volume for these frames, so a count of 1 shows that staying doesn't
    // raise the event again.
    rig.frames(3);
    EXPECT_EQ(heard, 1) << "once, on entering";
    EXPECT_EQ(rig.engine().log().count("Activate"), 1u);
    checkpoint.CheckpointActivated.unsubscribe(&listener);
    EXPECT_FALSE(checkpoint.CheckpointActivated.hasSubscribers());
}

}  // namespace
