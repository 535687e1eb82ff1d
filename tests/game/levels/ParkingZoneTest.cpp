/*
 * Checks a single parking zone: which colliders it counts, how fast its bar fills, when it
 * completes and what empties it. A body is placed inside the zone and frames are run, the first of
 * which reports the entry and the following ones a stay per collider. Results are read from the
 * bar's image, the zone's visibility and the level's counter, which goes from 1 to 2 when a zone
 * that is not the last completes. Frame counts are exact, so a change to the fill speed or to the
 * physics step breaks these tests.
 */
#include "LevelRig.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/levels/Parking.h"

#include <gtest/gtest.h>

using levels_test::LevelRig;
using levels_test::part;

namespace {

const glm::vec3 kInZone0{0.0f, 0.0f, 40.0f};
const glm::vec3 kFarAway{0.0f, 0.0f, -100.0f};

// A bus level with its first zone shown; each frame is one physics step, so one stay report per
// collider inside.
struct ZoneRig : LevelRig {
    // The type is set before the start, and the level is running when the constructor returns, so
    // a test can add its body and count frames from there.
    ZoneRig() {
        level().leveltype = LevelType::bus;
        start();
    }
    float fill() { return part<engine::Image>(at("/UI/ParkingBar")).fillAmount(); }
    bool barShown() { return shown("/UI/ParkingBar"); }
    bool zoneShown() { return shown("/Level/Zone0"); }
};

// How many stays the body makes after entering, and whether that is enough to park.
struct Stay {
    int steps;
    bool completes;
};

std::ostream& operator<<(std::ostream& os, const Stay& s) {
    return os << s.steps << " steps";
}

class ParkingStay : public ::testing::TestWithParam<Stay> {};

// Enters, makes 100 stays, then one or two more before leaving. With 101 the bar is full but the
// body is gone before the completing step, so the zone stays and the counter is 1. With 102 the
// zone closes, Zone1 appears and the counter is 2. The bar ends hidden and empty in both cases.
TEST_P(ParkingStay, CompletesOnlyOnTheStepAfterTheBarIsFull) {
    ZoneRig rig;
    engine::SceneObject& truck = rig.addBody("Player", "Player", kInZone0);
    rig.frames(1);
    ASSERT_TRUE(rig.barShown()) << "entering shows the bar";
    EXPECT_EQ(rig.fill(), 0.0f);
    rig.frames(100);
    EXPECT_LT(rig.fill(), 1.0f) << "100 steps of 0.01 stay just below full";
    rig.frames(GetParam().steps - 100);
    // Moved well out of the zone; the frame after it delivers the exit.
    truck.transform().setPosition(kFarAway);
    rig.frames(1);
    EXPECT_EQ(rig.zoneShown(), !GetParam().completes);
    EXPECT_EQ(rig.level().Counter, GetParam().completes ? 2 : 1);
    EXPECT_EQ(rig.shown("/Level/Zone1"), GetParam().completes);
    EXPECT_FALSE(rig.barShown());
    EXPECT_EQ(rig.fill(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Steps, ParkingStay, ::testing::Values(Stay{101, false}, Stay{102, true}));

TEST(ParkingZone, TheFullBarWaitsForTheNextStep) {
    ZoneRig rig;
    rig.addBody("Player", "Player", kInZone0);
    rig.frames(1 + 101);
    EXPECT_EQ(rig.fill(), 1.0f);
    EXPECT_TRUE(rig.zoneShown());
    rig.frames(1);
    EXPECT_FALSE(rig.zoneShown());
}

// Three bodies that must not count: one with another tag, one whose tag differs only in case, and
// one whose tagged root carries the rigidbody while its untagged child holds the collider. 300
// frames is nearly three times what a parking needs.
TEST(ParkingZone, BodiesWithoutThePlayerTagNeverShowTheBar) {
    ZoneRig rig;
    rig.addBody("Crate", "Cargo", kInZone0);
    rig.addBody("Lowercase", "player", kInZone0);
    // The tag that counts is the collider's own object's, not its body's.
    engine::SceneObject& truck = rig.engine().scene().createObject("Truck");
    truck.setTag("Player");
    truck.transform().setPosition(kInZone0);
    truck.addComponent<engine::Rigidbody>().isKinematic = true;
    rig.engine().scene().createObject("Hull", &truck).addComponent<engine::BoxCollider>();
    rig.frames(300);
    EXPECT_FALSE(rig.barShown());
    EXPECT_EQ(rig.fill(), 0.0f);
    EXPECT_TRUE(rig.zoneShown());
}

// A truck whose two parts are both tagged "Player".
engine::SceneObject& twoPartTruck(LevelRig& rig) {
    engine::SceneObject& truck = rig.engine().scene().createObject("Truck");
    truck.transform().setPosition(kInZone0);
    // Kinematic, so gravity does not pull the truck out of the zone while the frames run. The two
    // parts hang under this one body but are reported separately.
    truck.addComponent<engine::Rigidbody>().isKinematic = true;
    for (const char* name : {"Cab", "Trailer"}) {
        engine::SceneObject& piece = rig.engine().scene().createObject(name, &truck);
        piece.setTag("Player");
        piece.addComponent<engine::BoxCollider>();
    }
    return truck;
}

// Two reports of 0.01 per step make 0.5 after 25 stays. After 50 stays, 100 reports leave the bar
// just short of full, and step 51 brings reports 101 and 102, which fill and complete in the same
// frame.
TEST(ParkingZone, TwoTaggedCollidersFillTwiceAsFast) {
    ZoneRig rig;
    twoPartTruck(rig);
    rig.frames(1 + 25);
    EXPECT_NEAR(rig.fill(), 0.5f, 1e-4);
    rig.frames(25);
    EXPECT_TRUE(rig.zoneShown());
    rig.frames(1);  // the first report fills up, the second completes
    EXPECT_FALSE(rig.zoneShown());
    EXPECT_EQ(rig.level().Counter, 2);
}

// After 30 stays of two reports the bar is at 0.6. One part leaving must reset it although the
// other is still inside, whichever of the two it is.
TEST(ParkingZone, EitherColliderLeavingEmptiesTheBar) {
    for (const char* leaving : {"Cab", "Trailer"}) {
        ZoneRig rig;
        engine::SceneObject& truck = twoPartTruck(rig);
        rig.frames(1 + 30);
        ASSERT_NEAR(rig.fill(), 0.6f, 1e-4);
        // A body's shape is built from its parts once; switching a part off takes it out.
        part<engine::BoxCollider>(*truck.findChild(leaving)).setEnabled(false);
        rig.frames(1);
        EXPECT_FALSE(rig.barShown()) << leaving;
        // The part still inside may report after the exit within the same step.
        EXPECT_LE(rig.fill(), part<Parking>(rig.at("/Level/Zone0")).speed) << leaving;
    }
}

// The zone's flag and what the level should look like right after the parking.
struct LastFlag {
    bool last;
    int counterAfter;
    bool buttonsHidden;  // the completion sequence hides them at once
};

std::ostream& operator<<(std::ostream& os, const LastFlag& f) {
    return os << "last " << f.last;
}

class ParkingLastFlag : public ::testing::TestWithParam<LastFlag> {};

// The level first runs for three seconds until its buttons are up, as hiding them would otherwise
// show nothing. The flag is set before the body enters, so the whole parking runs with it.
TEST_P(ParkingLastFlag, ReachesTheLevelWithTheZonesFlag) {
    ZoneRig rig;
    rig.runUntil(3.0);
    ASSERT_TRUE(rig.shown("/UI/GpButton0"));
    part<Parking>(rig.at("/Level/Zone0")).last = GetParam().last;
    rig.addBody("Player", "Player", kInZone0);
    rig.frames(1 + 102);
    EXPECT_FALSE(rig.zoneShown());
    EXPECT_EQ(rig.level().Counter, GetParam().counterAfter);
    EXPECT_EQ(rig.shown("/UI/GpButton0"), !GetParam().buttonsHidden);
}

// An ordinary zone moves the counter to 2 and keeps the buttons. The last one leaves it at 1,
// because no further zone is shown, and hides them.
INSTANTIATE_TEST_SUITE_P(Flags, ParkingLastFlag,
                         ::testing::Values(LastFlag{false, 2, false}, LastFlag{true, 1, true}));

}  // namespace
