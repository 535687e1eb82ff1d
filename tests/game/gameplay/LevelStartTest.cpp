/*
 * Checks what the controller does while its scene loads and in the first frames after that: the
 * level it activates, the livery it applies, the decoration it shows, and what it logs and sends.
 * Each test sets the mode, the stored values and `shape` before loadGameplay(), because the start
 * reads them. Checks made right after the load concern the start itself, and those after frames()
 * concern work done per frame. Level and livery cases come from tables, the rest are single tests.
 */
#include "GameplayFixture.h"

#include <set>

namespace gameplay_test {
namespace {

using LevelStart = GameplayFixture;

struct ActivationCase {
    const char* name;
    int mode;
    int storedLevel;    // 0: absent
    int expectedChild;  // in the mode's root; -1: none
    bool startEventSent;
};

class LevelActivation : public GameplayFixture, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(LevelActivation, ActivatesTheLevelObjectOfTheStoredNumberInTheModesRoot) {
    const ActivationCase& c = GetParam();
    GameConstants::ModeId = c.mode;
    // A 0 in the table leaves the key unwritten, so that row tests the default and not a stored 0.
    if (c.storedLevel != 0) store().setInt("Selected_level", c.storedLevel);
    loadGameplay();

    EXPECT_TRUE(at("/Levels/Mode" + std::to_string(c.mode)).activeSelf());
    // 1 - mode names the other root, which holds only for modes 0 and 1.
    EXPECT_FALSE(at("/Levels/Mode" + std::to_string(1 - c.mode)).activeSelf());
    EXPECT_EQ(activeLevel(c.mode), c.expectedChild);
    const int level = c.storedLevel == 0 ? 1 : c.storedLevel;
    EXPECT_EQ(sent("User_Started_" + std::to_string(level)), c.startEventSent);
    EXPECT_EQ(controller().modeId, c.mode);
}

// The stored number is used directly as an index that counts from 0, so level 1 is the second
// child. With 12 children, 11 is the last number that activates one; 12 activates nothing, yet its
// start event is still sent.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelActivation,
    ::testing::Values(ActivationCase{"Level11Of12", 0, 11, 11, true},
                      ActivationCase{"Level12LoadsNothing", 0, 12, -1, true},
                      ActivationCase{"Mode1Level1IsTheSecondChild", 1, 1, 1, true},
                      ActivationCase{"AbsentKeyIsLevel1", 0, 0, 1, true},
                      ActivationCase{"Level3", 0, 3, 3, true},
                      // A stored number below the array ends the start there: nothing loads.
                      ActivationCase{"NegativeLevel", 0, -1, -1, false}),
    CaseName());

TEST_F(LevelStart, WritesItsLogLinesAndFillsTotalLevelsFromTheRoot) {
    store().setInt("Selected_level", 3);
    // Differs from the selected level, so reading one key in place of the other would show.
    store().setInt("UnlockedMode0UnlockedLevel", 4);
    loadGameplay();

    EXPECT_TRUE(log().contains("level 3"));
    EXPECT_TRUE(log().contains("levelNumber = 3"));
    // The number at the end is the length of the level list, not the selected level, which is 3.
    EXPECT_TRUE(log().contains("in if statement12"));
    EXPECT_TRUE(log().contains("Selected3"));
    EXPECT_EQ(controller().selectedLevel_Prefs, 3);
    EXPECT_EQ(controller().unlockedLevel_Prefs, 4);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(controller().totalLevels[static_cast<std::size_t>(i)].get(),
                  &at("/Levels/Mode0/Level" + std::to_string(i)));
    EXPECT_EQ(time().timeScale(), 1.0f);
}

TEST_F(LevelStart, ANumberPastTotalLevelsLoadsNothingButStillStarts) {
    // Children and array are both 8 long, so the valid indices are 0 to 7.
    shape.mode0Levels = 8;
    shape.totalLevelsLength = 8;
    store().setInt("Selected_level", 8);  // the length itself is past the end
    loadGameplay();

    EXPECT_EQ(activeLevel(0), -1);
    EXPECT_TRUE(log().contains("in if statement8"));
    EXPECT_TRUE(log().contains("Selected8"));
    EXPECT_TRUE(sent("User_Started_8"));
}

TEST_F(LevelStart, UnsetElementsPastTheChildrenKeepWhatTheSceneHad) {
    // Five children against an array of 12: elements 0 to 4 are filled, and element 5 stays empty
    // as the scene left it.
    shape.mode1Levels = 5;
    GameConstants::ModeId = 1;
    loadGameplay();
    ASSERT_EQ(controller().totalLevels.size(), 12u);
    EXPECT_EQ(controller().totalLevels[4].get(), &at("/Levels/Mode1/Level4"));
    EXPECT_EQ(controller().totalLevels[5].get(), nullptr);
}

TEST_F(LevelStart, TheFirstControllerOfEachSceneIsTheInstance) {
    loadGameplay();
    EXPECT_EQ(Gameplay_Script_Handler::instance.get(), &controller());
    // Replaces the scene and its controller, so the static reference must now lead to the new one.
    engine().scenes().loadNow("Level1");
    EXPECT_EQ(Gameplay_Script_Handler::instance.get(), &controller()) << "the unloaded one reads empty";
}

TEST_F(LevelStart, ExactlyOneDecorationSetIsShownAndLoadsVary) {
    std::set<int> chosen;
    // Repeated because one load cannot show variety. If three sets are equally likely and drawn
    // independently, twelve loads all agree about once in 177147 runs.
    for (int load = 0; load < 12; ++load) {
        loadGameplay();
        int active = -1, count = 0;
        for (int i = 0; i < 3; ++i) {
            if (at("/Props/Set" + std::to_string(i)).activeSelf()) {
                active = i;
                ++count;
            }
        }
        ASSERT_EQ(count, 1) << "load " << load;
        chosen.insert(active);
    }
    EXPECT_GT(chosen.size(), 1u);
}

TEST_F(LevelStart, NoDecorationSetsIsFine) {
    // There is nothing to choose from, and the start must still get as far as activating the
    // level.
    shape.propSets = 0;
    store().setInt("Selected_level", 2);
    loadGameplay();
    EXPECT_EQ(activeLevel(0), 2);
}

// ---- Liveries

struct LiveryCase {
    const char* name;
    int mode;
    int ship;          // -100: absent
    int cargoApplied;  // livery on material 0; -1: untouched
    int ferryApplied;  // livery on material 1; -1: untouched
};

class Livery : public GameplayFixture, public ::testing::WithParamInterface<LiveryCase> {};

TEST_P(Livery, TheStoredLiveryDressesOnlyTheModesShip) {
    const LiveryCase& c = GetParam();
    GameConstants::ModeId = c.mode;
    // -100 marks the absent key because -1 is itself a stored value tested further down.
    if (c.ship != -100) store().setInt("SHIP", c.ship);
    loadGameplay();
    const engine::TextureRef noTexture;
    // build() gives the materials no texture, so an empty reference means that the start left this
    // one alone.
    EXPECT_EQ(material(0)->mainTexture(), c.cargoApplied < 0 ? noTexture : cargoLivery(c.cargoApplied));
    EXPECT_EQ(material(1)->mainTexture(), c.ferryApplied < 0 ? noTexture : ferryLivery(c.ferryApplied));
}

// The last row uses mode 2, which has neither a ship nor a level root in this scene.
INSTANTIATE_TEST_SUITE_P(Cases, Livery,
                         ::testing::Values(LiveryCase{"AbsentIsLivery0", 0, -100, 0, -1},
                                           LiveryCase{"Mode0Livery2", 0, 2, 2, -1},
                                           LiveryCase{"Mode1ChangesOnlyTheFerry", 1, -100, -1, 0},
                                           LiveryCase{"Mode1Livery1", 1, 1, -1, 1},
                                           LiveryCase{"UnknownModeChangesNothing", 2, 1, -1, -1}),
                         CaseName());

struct OutOfRangeLivery {
    const char* name;
    int mode;
    int ship;
};

class LiveryOutOfRange : public GameplayFixture, public ::testing::WithParamInterface<OutOfRangeLivery> {};

// One bad stored value must not lock the player out of every level: it reads as livery 0.
TEST_P(LiveryOutOfRange, ReadsAsLivery0WithOneLineAndTheLevelStarts) {
    GameConstants::ModeId = GetParam().mode;
    store().setInt("SHIP", GetParam().ship);
    loadGameplay();
    frames(2);
    // The mode serves as the material index as well: 0 is the cargo ship, 1 the ferry.
    EXPECT_EQ(material(GetParam().mode)->mainTexture(),
              GetParam().mode == 0 ? cargoLivery(0) : ferryLivery(0));
    // Still a single line after two further frames, so it is not repeated per frame.
    EXPECT_EQ(
        log().count("SHIP " + std::to_string(GetParam().ship) + " is outside the 3 ship liveries; using 0"),
        1u);
    // This text appears when a start breaks off early, as in the test with no level root below.
    EXPECT_FALSE(log().contains("onCreate ended"));
    EXPECT_EQ(store().getInt("SHIP"), GetParam().ship) << "the stored value is the player's to change";

    // Pausing and going home must work too, which shows that the player is not stuck in the level.
    call("pause_game_play");
    EXPECT_TRUE(shown("/UI/Pause"));
    call("home");
    frames(5);
    EXPECT_EQ(sceneName(), "Main_Menu");
}

INSTANTIATE_TEST_SUITE_P(Cases, LiveryOutOfRange,
                         ::testing::Values(OutOfRangeLivery{"CargoPastTheEnd", 0, 3},
                                           OutOfRangeLivery{"FerryPastTheEnd", 1, 7},
                                           OutOfRangeLivery{"Negative", 0, -1}),
                         CaseName());

TEST_F(LevelStart, AModeWithoutALevelRootEndsTheStartWithoutACrash) {
    // The scene has roots for modes 0 and 1 only, so 5 lies outside that array of two.
    GameConstants::ModeId = 5;
    loadGameplay();
    frames(2);
    EXPECT_TRUE(
        log().contains("/Gameplay Gameplay_Script_Handler onCreate ended: index 5 outside an array of 2"));
    // The start broke off before it reached the start event.
    EXPECT_TRUE(events().empty());
    call("restart_game_play");
    frames();
    EXPECT_EQ(sceneName(), "Level1");
}

// ---- Before the first frame and each frame

TEST_F(LevelStart, BeforeTheFirstFrameTheMusicStarts) {
    loadGameplay();
    frames();
    EXPECT_TRUE(musicPlaying());
}

TEST_F(LevelStart, TheEscapeKeyPausesEvenOverAPanel) {
    loadGameplay();
    frames();
    // Opened directly and not through the controller, so the level has not ended; only the panel
    // is in the way.
    at("/UI/Fail").setActive(true);
    pressKey("escape");
    EXPECT_TRUE(shown("/UI/Pause"));
    // A paused game runs at a tiny scale and not at 0, so code that tests for exactly 0 would not
    // notice the pause.
    EXPECT_FLOAT_EQ(time().timeScale(), 0.00001f);
}

TEST_F(LevelStart, TestSwitchesBothSetCompleteOnTheFirstFrame) {
    shape.completeTest = true;
    shape.failTest = true;
    store().setInt("Selected_level", 2);
    loadGameplay();
    // The switches are not acted on during the load, only once a frame runs.
    EXPECT_FALSE(shown("/UI/Complete"));
    frames();
    EXPECT_TRUE(shown("/UI/Complete"));
    // With both set, completion wins. The failure switch is cleared along with it, so it cannot
    // fail the level on a later frame.
    EXPECT_FALSE(shown("/UI/Fail"));
    EXPECT_TRUE(sent("User_Completed_2"));
    EXPECT_FALSE(sent("User_Failed_2"));
    EXPECT_FALSE(controller().level_complete_test);
    EXPECT_FALSE(controller().level_fail_test);
}

TEST_F(LevelStart, TheFailureSwitchAloneFails) {
    shape.failTest = true;
    loadGameplay();
    frames();
    EXPECT_TRUE(shown("/UI/Fail"));
    // No level was stored, so the event carries the default number 1.
    EXPECT_TRUE(sent("User_Failed_1"));
}

}  // namespace
}  // namespace gameplay_test
