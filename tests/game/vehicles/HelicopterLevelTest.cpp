// The helicopter in a level: a crash on the ground fails it, the landing zone completes it.
#include "tests/game/levels/LevelRig.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Joystick.h"
#include "engine/math/Transform.h"
#include "engine/physics/Contact.h"
#include "engine/store/PersistentStore.h"
#include "game/hazards/CutSceneTriger.h"
#include "game/vehicles/ControlPanel.h"
#include "game/vehicles/HeliRotorController.h"
#include "game/vehicles/HelicopterController.h"

#include <gtest/gtest.h>

namespace {

using levels_test::LevelRig;
using levels_test::part;

// A helicopter built as its prefab would be, flying level above the rig's ground.
struct HeliRig : LevelRig {
    // Both objects are made by member initialisers, which works because the LevelRig base, and
    // with it the engine, is complete by then.
    engine::SceneObject& heli = engine().scene().createObject("Heli");
    engine::SceneObject& panelObject = engine().scene().createObject("HeliPanel");

    HeliRig() {
        heli.setTag("Player");
        heli.transform().setPosition({0.0f, 20.0f, 0.0f});
        auto& body = heli.addComponent<engine::Rigidbody>();
        // Gravity and forces do not move a kinematic body, so the helicopter keeps its height of
        // 20 and ground contacts happen when a test calls touch().
        body.isKinematic = true;
        heli.addComponent<engine::BoxCollider>().size = glm::vec3(2.0f);
        auto& sound = heli.addComponent<engine::AudioSource>();
        panelObject.addComponent<engine::Joystick>();
        auto& panel = panelObject.addComponent<ControlPanel>();
        panel.joystickValue.reset(panelObject.getComponent<engine::Joystick>());
        auto& h = heli.addComponent<HelicopterController>();
        h.HelicopterSound.reset(&sound);
        h.ControlPanel.reset(&panel);
        h.HelicopterModel.reset(&body);
        h.MainRotorController.reset(&rotor("Main"));
        h.SubRotorController.reset(&rotor("Tail"));
        // The intact parts start shown and the blast parts hidden. A crash swaps the two sets,
        // which is what the crash test checks by path.
        h.Router.reset(&child("Router", true));
        h.HeliBody.reset(&child("Body", true));
        engine::SceneObject& blastRouter = child("BlastRouter", false);
        blastRouter.addComponent<engine::Rigidbody>();
        h.BlastRouter.reset(&blastRouter);
        h.BlastBody.reset(&child("BlastBody", false));
        h.Gameplay_Script_handler.reset(&controller());
        // Starts airborne, so a later IsOnGround of true can be put down to a contact.
        h.IsOnGround = false;
        h.maxHeight = 1000.0f;
    }

    // Parents the object to the helicopter, which gives it the path /Heli/<name> that the tests
    // look up.
    engine::SceneObject& child(const std::string& name, bool active) {
        engine::SceneObject& o = engine().scene().createObject(name, &heli, active);
        return o;
    }
    HeliRotorController& rotor(const std::string& name) {
        return child(name, true).addComponent<HeliRotorController>();
    }
    HelicopterController& controllerOfHeli() { return part<HelicopterController>(heli); }

    engine::SceneObject& ground(const std::string& tag) {
        engine::SceneObject& g = engine().scene().createObject("Ground");
        g.setTag(tag);
        g.addComponent<engine::BoxCollider>().size = glm::vec3(100.0f, 1.0f, 100.0f);
        return g;
    }
    // Hands the controller a contact directly, without a physics step, so its immediate effects
    // can be checked at once and several contacts can fall at the same moment. Both objects need a
    // collider before this is called.
    void touch(engine::SceneObject& other) {
        engine::Contact contact;
        contact.thisCollider = heli.getComponent<engine::Collider>();
        contact.otherCollider = other.getComponent<engine::Collider>();
        controllerOfHeli().onContactStart(contact);
    }
};

struct CrashCase {
    const char* name;
    const char* tag;
    // Contacts are delivered back to back with no frame between them, so the second arrives before
    // the first crash sequence has gone any further.
    int contacts;  // in the same step
    bool crashes;
};

class HelicopterCrash : public ::testing::TestWithParam<CrashCase> {};

// Follows a contact through time: the blast has begun 0.04 s after it, and the level fails 1.01 s
// after it, a 0.01 s delay followed by 1 s. A tag that is not ground must leave all of this
// undone.
TEST_P(HelicopterCrash, GroundContactsFailTheLevelOnce) {
    const CrashCase& c = GetParam();
    HeliRig rig;
    rig.start();
    rig.runUntil(3.0);
    engine::SceneObject& ground = rig.ground(c.tag);
    for (int i = 0; i < c.contacts; ++i) rig.touch(ground);
    // Expected in every case: any contact counts as standing on something, and the tag decides
    // just whether it is a crash.
    EXPECT_TRUE(rig.controllerOfHeli().IsOnGround);
    const double touched = rig.now();

    rig.runUntil(touched + 0.04);
    EXPECT_EQ(rig.controllerOfHeli().isBlast, c.crashes);
    EXPECT_EQ(rig.shown("/Heli/BlastBody"), c.crashes);
    EXPECT_EQ(rig.shown("/Heli/Router"), !c.crashes);
    // Only the first sequence turns the wreck over.
    EXPECT_NEAR(rig.heli.transform().localEulerAngles().x, c.crashes ? 90.0f : 0.0f, 1e-3f);

    // The failure time is bracketed by one frame on each side: not yet failed a frame before 1.01
    // s, failed a frame after. Early and late calls are both caught.
    rig.runUntil(touched + 0.01 + 1.0 - LevelRig::kFrame);
    EXPECT_FALSE(rig.controller().level_complete_or_fail_event);
    rig.runUntil(touched + 0.01 + 1.0 + LevelRig::kFrame);
    EXPECT_EQ(rig.controller().level_complete_or_fail_event, c.crashes);
    EXPECT_EQ(rig.logged("Parking Blast"), c.crashes);
    EXPECT_TRUE(rig.logged("Name:Ground"));
}

// The tag has to match exactly, including case: "terren" sets IsOnGround but causes no blast. Two
// contacts must end the same way as one.
INSTANTIATE_TEST_SUITE_P(Tags, HelicopterCrash,
                         ::testing::Values(CrashCase{"TwoCloseContacts", "Terren", 2, true},
                                           CrashCase{"OneContact", "Terren", 1, true},
                                           CrashCase{"TagInOtherCase", "terren", 1, false},
                                           CrashCase{"NotGround", "Untagged", 2, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The end of a contact clears the flag without looking at what was left, so an empty Contact will
// do. The level is never started, as the flag needs no running sequence.
TEST(HelicopterCrash, LeavingTheGroundMeansAirborne) {
    HeliRig rig;
    engine::SceneObject& pad = rig.ground("Untagged");
    rig.touch(pad);
    EXPECT_TRUE(rig.controllerOfHeli().IsOnGround);
    rig.controllerOfHeli().onContactEnd(engine::Contact{});
    EXPECT_FALSE(rig.controllerOfHeli().IsOnGround);
}

// Traces the landing from the moment of entry: the control panel is hidden at once, the cut scene
// replaces the helicopter at 0.5 s, and the level completes at 5.5 s.
TEST(CutSceneTriger, LandingCompletesFiveAndAHalfSecondsLaterOnce) {
    HeliRig rig;
    rig.start();
    rig.runUntil(3.0);
    engine::SceneObject& cutScene = rig.engine().scene().createObject("CutScene", nullptr, false);
    engine::SceneObject& zone = rig.engine().scene().createObject("LandingZone");
    auto& landing = zone.addComponent<CutSceneTriger>();
    landing.HeliControl.reset(&rig.panelObject);
    landing.CutScene.reset(&cutScene);
    landing.Heli.reset(&rig.heli);
    landing.GamePlayHandler.reset(&rig.at("/GamePlay"));
    // The tag differs from "Player" by its first letter alone, so this also shows that the
    // comparison is case-sensitive.
    engine::SceneObject& other = rig.addBody("Crate", "player", {50.0f, 0.0f, 50.0f});

    landing.onTriggerEnter(*other.getComponent<engine::Collider>());
    rig.frames(2);
    EXPECT_TRUE(rig.shown("/HeliPanel")) << "only the Player's vehicle lands";

    landing.onTriggerEnter(*rig.heli.getComponent<engine::Collider>());
    // All later times are measured from here; the half second of the first check and the 5.5 s of
    // completion both start at the entry.
    const double entered = rig.now();
    EXPECT_FALSE(rig.shown("/HeliPanel"));
    rig.runUntil(entered + 0.5 + LevelRig::kFrame);
    EXPECT_TRUE(rig.shown("/CutScene"));
    EXPECT_FALSE(rig.heli.activeSelf());
    // A second entry starts another sequence; its completion call is ignored.
    landing.onTriggerEnter(*rig.heli.getComponent<engine::Collider>());
    // Counted from the first entry: the second one, made a little over 0.5 s later, must neither
    // delay nor restart the first sequence.
    rig.runUntil(entered + 5.5 - LevelRig::kFrame);
    EXPECT_FALSE(rig.controller().level_complete_or_fail_event);
    rig.runUntil(entered + 5.5 + LevelRig::kFrame);
    EXPECT_TRUE(rig.controller().level_complete_or_fail_event);
    // Read after the first completion, so any reward it pays is already in. The second sequence
    // would complete a little after 6.0 s, inside the run to 8.0 s, and an unchanged value shows
    // that it paid nothing more.
    const int xp = rig.engine().service<engine::PersistentStore>()->getInt("XP", 0);
    rig.runUntil(entered + 8.0);
    EXPECT_EQ(rig.engine().service<engine::PersistentStore>()->getInt("XP", 0), xp);
}

}  // namespace
