/*
 * Moves tagged bodies into trigger volumes and checks what each entry does to the level's outcome
 * or to a struck character. The script goes on the volume first; then enter() and leave() place
 * the body inside or far outside and run one frame, so the contact is reported before the
 * expectations are read. Level outcomes are read from the shown panels and from analytics events
 * counted by prefix, because a panel can't tell one failure from two.
 */
#include "HazardRig.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/hazards/CargoFallTriggerScript.h"
#include "game/hazards/CivillianHitTriger.h"
#include "game/hazards/Water_TriggreScript.h"

#include <gtest/gtest.h>

#include <string>

using hazards_test::HazardRig;

namespace {

enum class Hazard { Cargo, Water };

// The name serves as failure text and as the test name suffix, so within a suite it must be unique
// and made of letters, digits and underscores, as GoogleTest demands.
struct EntryCase {
    const char* name;
    Hazard hazard;
    std::string enteringTag;
    bool fails;
};

std::ostream& operator<<(std::ostream& os, const EntryCase& c) {
    return os << c.name;
}

// Sets the handler right after adding the script, before a frame runs, so the first entry already
// finds it.
void arm(HazardRig& rig, Hazard hazard, engine::SceneObject& volume) {
    if (hazard == Hazard::Cargo)
        volume.addComponent<CargoFallTriggerScript>().Gameplay_Script_handler = &rig.controller();
    else
        volume.addComponent<Water_TriggreScript>().Gameplay_Script_handler = &rig.controller();
}

class FailureVolume : public ::testing::TestWithParam<EntryCase> {};

TEST_P(FailureVolume, OnlyTheExactTagFailsTheLevel) {
    HazardRig rig;
    engine::SceneObject& volume = rig.volume("Volume");
    arm(rig, GetParam().hazard, volume);
    engine::SceneObject& body = rig.body("Body", GetParam().enteringTag);
    rig.enter(body);
    EXPECT_EQ(rig.failed(), GetParam().fails);
    EXPECT_EQ(rig.outcomes("User_Failed_"), GetParam().fails ? 1 : 0);
    rig.leave(body);
    rig.enter(body);  // every entry calls again; only the first outcome counts
    EXPECT_EQ(rig.outcomes("User_Failed_"), GetParam().fails ? 1 : 0);
    EXPECT_FALSE(rig.completed());
}

// Near misses show that the comparison is exact: "Player " with a trailing space differs from
// "Player", so the body enters the water and the count stays 0.
INSTANTIATE_TEST_SUITE_P(
    Tags, FailureVolume,
    ::testing::Values(EntryCase{"cargoOnGround", Hazard::Cargo, "Terren", true},
                      EntryCase{"cargoTouchedByThePlayer", Hazard::Cargo, "Player", false},
                      EntryCase{"cargoOnLowercaseGround", Hazard::Cargo, "terren", false},
                      EntryCase{"cargoOnUntagged", Hazard::Cargo, "", false},
                      EntryCase{"waterPlayer", Hazard::Water, "Player", true},
                      EntryCase{"waterMarkedObject", Hazard::Water, "LevelFailTrigger", true},
                      EntryCase{"waterLowercasePlayer", Hazard::Water, "player", false},
                      EntryCase{"waterMarkedWrongCase", Hazard::Water, "levelFailTrigger", false},
                      EntryCase{"waterGround", Hazard::Water, "Terren", false},
                      EntryCase{"waterPlayerWithSpace", Hazard::Water, "Player ", false}),
    [](const ::testing::TestParamInfo<EntryCase>& c) { return std::string(c.param.name); });

struct FirstOutcomeCase {
    const char* name;
    const char* earlier;  // the controller operation that ended the level first
    const char* keptEvent;
};

std::ostream& operator<<(std::ostream& os, const FirstOutcomeCase& c) {
    return os << c.name;
}

class FirstOutcome : public ::testing::TestWithParam<FirstOutcomeCase> {};

// Ends the level through the controller by operation name, then moves a player body into the
// water. The sum of both kinds must be 1: the completed row gives 0 + 1 and the failed row 1 + 0,
// so a second outcome of either kind would make it 2.
TEST_P(FirstOutcome, WaterAfterTheLevelEndedChangesNothing) {
    HazardRig rig;
    arm(rig, Hazard::Water, rig.volume("Water"));
    rig.controller().callOperation(GetParam().earlier);
    rig.frames(1);
    rig.enter(rig.body("Truck", "Player"));
    EXPECT_EQ(rig.outcomes("User_Failed_") + rig.outcomes("User_Completed_"), 1);
    EXPECT_EQ(rig.outcomes(GetParam().keptEvent), 1);
    EXPECT_EQ(rig.completed(), std::string(GetParam().keptEvent) == "User_Completed_");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FirstOutcome,
    ::testing::Values(FirstOutcomeCase{"completed", "level_complete_dailoug", "User_Completed_"},
                      FirstOutcomeCase{"failed", "level_fail_dailoug", "User_Failed_"}),
    [](const ::testing::TestParamInfo<FirstOutcomeCase>& c) { return std::string(c.param.name); });

// The handler is left unset, so the entry ends at the empty reference with a log line. The further
// frames show that the engine keeps stepping after it.
TEST(FailureVolume, WithoutItsControllerNothingFailsAndTheFrameGoesOn) {
    HazardRig rig;
    rig.volume("Water").addComponent<Water_TriggreScript>();
    rig.enter(rig.body("Truck", "Player"));
    EXPECT_FALSE(rig.failed());
    EXPECT_TRUE(rig.logged("Water_TriggreScript onTriggerEnter ended: empty reference"));
    rig.frames(3);
}

// A character in a volume of its own, with its death clip and hit sound.
struct Civilian {
    // Raw pointers into the scene. After the removal character and anim must not be followed,
    // which is why gone() asks by path; sound sits on an object of its own.
    engine::SceneObject* character = nullptr;
    engine::Animation* anim = nullptr;
    engine::AudioSource* sound = nullptr;

    Civilian(HazardRig& rig, const std::string& tag) {
        character = &rig.volume("Civilian", tag);
        anim = &character->addComponent<engine::Animation>();
        // With autoplay off here and on the sound below, a playing clip or a start count above 0
        // comes from the script.
        anim->setPlayAutomatically(false);
        anim->addClip(hazards_test::clip("idle", engine::WrapMode::Loop));
        anim->addClip(hazards_test::clip("death"));
        sound = &rig.engine().scene().createObject("HitSound").addComponent<engine::AudioSource>();
        sound->setClip(engine::makeAsset<engine::AudioClip>(engine::AudioClip{}));
        sound->setPlayOnAwake(false);
        character->addComponent<CivillianHitTriger>().HitSound = sound;
    }
    bool gone(HazardRig& rig) { return rig.engine().findPath("/Civilian") == nullptr; }
};

struct HitCase {
    const char* name;
    std::string ownTag;
    std::string enteringTag;
    bool reacts;
};

std::ostream& operator<<(std::ostream& os, const HitCase& c) {
    return os << c.name;
}

class CivilianHit : public ::testing::TestWithParam<HitCase> {};

// Clip and sound are read right after the hit because the character is gone later. The wait of 3 s
// outlasts the removal delay, so the same check also shows that the rows with another tag keep
// their character.
TEST_P(CivilianHit, OnlyACharacterTaggedSoldierReactsToAnythingThatHitsIt) {
    HazardRig rig;
    Civilian civ(rig, GetParam().ownTag);
    rig.enter(rig.body("Hitter", GetParam().enteringTag));
    const bool reacts = GetParam().reacts;
    EXPECT_EQ(civ.anim->isPlaying("death"), reacts);
    EXPECT_EQ(civ.sound->startCount(), reacts ? 1u : 0u);
    EXPECT_EQ(rig.logged("Death anim play"), reacts);
    rig.runUntil(rig.now() + 3.0);
    EXPECT_EQ(civ.gone(rig), reacts);
    EXPECT_FALSE(rig.failed()) << "a hit fails nothing";
}

INSTANTIATE_TEST_SUITE_P(Tags, CivilianHit,
                         ::testing::Values(HitCase{"soldierHitByPlayer", "Soldier", "Player", true},
                                           HitCase{"soldierHitByTraffic", "Soldier", "Traffic", true},
                                           HitCase{"soldierHitByUntagged", "Soldier", "", true},
                                           HitCase{"lowercaseSoldier", "soldier", "Player", false},
                                           HitCase{"untaggedCharacter", "", "Player", false},
                                           HitCase{"playerTaggedCharacter", "Player", "Player", false}),
                         [](const ::testing::TestParamInfo<HitCase>& c) {
                             return std::string(c.param.name);
                         });

// The second hit comes about 1 s after the first. If it restarted the countdown, the character
// would still be there 0.05 s past the delay and the last check would fail. The 0.05 s on each
// side allows for time advancing in whole frames.
TEST(CivilianHit, GoesTwoAndAHalfSecondsAfterTheFirstHitWhateverHitsItAgain) {
    HazardRig rig;
    Civilian civ(rig, "Soldier");
    engine::SceneObject& truck = rig.body("Truck", "Player");
    rig.enter(truck);
    const double firstHit = rig.now();
    rig.runUntil(firstHit + 1.0);
    rig.leave(truck);
    rig.enter(truck);
    EXPECT_EQ(civ.sound->startCount(), 2u) << "each entry plays the sound again";
    EXPECT_TRUE(civ.anim->isPlaying("death"));
    rig.runUntil(firstHit + CivillianHitTriger::kRemoveDelay - 0.05);
    EXPECT_FALSE(civ.gone(rig));
    rig.runUntil(firstHit + CivillianHitTriger::kRemoveDelay + 0.05);
    EXPECT_TRUE(civ.gone(rig));
}

TEST(CivilianHit, PracticallyStaysWhileTheGameIsPaused) {
    HazardRig rig;
    Civilian civ(rig, "Soldier");
    rig.enter(rig.body("Truck", "Player"));
    // The scale is tiny but not zero: 6000 frames of 0.02 s are 120 s of real time and advance the
    // game by 0.0012 s. The 130 frames at full scale then add 2.6 s, enough to finish the delay.
    rig.engine().time().setTimeScale(0.00001f);
    rig.frames(50 * 120);  // two minutes of real time
    EXPECT_FALSE(civ.gone(rig));
    rig.engine().time().setTimeScale(1.0f);
    rig.frames(130);
    EXPECT_TRUE(civ.gone(rig));
}

}  // namespace
