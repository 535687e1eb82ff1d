/*
 * Drives the objective dialog, its Ok button and the buttons around it in a gameplay scene built
 * for the test. Stored values and the shape are set before loadGameplay(), so that the scene comes
 * up with them; reactions are then run by name through call(), and the result is read from scene
 * objects, the countdown, the truck body and the log. A reaction that meets a missing part is
 * expected to end right there with a log line: what it did before that point stays, and later
 * calls still work.
 */
#include "GameplayFixture.h"

namespace gameplay_test {
namespace {

using Objective = GameplayFixture;

std::string labelText(GameplayFixture& f, const std::string& path) {
    return f.component<engine::Text>(path).text();
}

// Level 12 is never started, so its level component stays idle while the dialog reads it.
void idleLevelWithObjective(GameplayFixture& f, SceneShape& shape) {
    // Level 12 needs index 12, which an array of 12, the length the log names in the test of level
    // 30 below, does not have. With 13 entries it is the last valid index.
    shape.mode0Levels = 13;
    shape.totalLevelsLength = 13;
    shape.levelComponentAt = 12;
    f.store().setInt("Selected_level", 12);
}

TEST_F(Objective, TheDialogShowsTheLevelsObjectiveOnItsMessageLabel) {
    idleLevelWithObjective(*this, shape);
    loadGameplay();
    call("display_objective_dailoug");
    EXPECT_TRUE(shown("/UI/Objective"));
    EXPECT_EQ(labelText(*this, "/UI/Objective/Body/Message"), "Park the truck at the quay");
    // The message goes to one label found by its place among the children, so a write to the wrong
    // child would show here.
    EXPECT_EQ(labelText(*this, "/UI/Objective/Header/Title"), "Objective")
        << "only the second child's first child";
    EXPECT_FALSE(countdown().Stop) << "the start objective does not hold the countdown";
}

TEST_F(Objective, TheInGameObjectiveHoldsTheCountdownUntilOk) {
    loadGameplay();
    call("display_objective_dailoug_InGame", std::string("Now take the trailer to the ferry"));
    EXPECT_TRUE(shown("/UI/Objective"));
    EXPECT_EQ(labelText(*this, "/UI/Objective/Body/Message"), "Now take the trailer to the ferry");
    EXPECT_TRUE(countdown().Stop);
    call("Ok_dailoug_pressed");
    EXPECT_FALSE(countdown().Stop);
    EXPECT_FALSE(shown("/UI/Objective"));
}

TEST_F(Objective, ALabelOutOfPlaceEndsTheDialogWithoutACrash) {
    shape.adjust = [](engine::Scene& s, Gameplay_Script_Handler&) {
        // Taking Message from its parent leaves the panel whole but without the label the dialog
        // looks up.
        s.findPath("/UI/Objective/Body/Message")->setParent(nullptr, false);
    };
    loadGameplay();
    frames();
    call("display_objective_dailoug_InGame", std::string("text"));
    // The panel is shown before the label is looked up, so it stays open when the reaction ends.
    // Ok must still close it, or the player would be stuck behind it.
    EXPECT_TRUE(shown("/UI/Objective"));
    EXPECT_TRUE(log().contains(
        "call 'display_objective_dailoug_InGame' ended: the objective dialog has no message label"));
    call("Ok_dailoug_pressed");
    EXPECT_FALSE(shown("/UI/Objective"));
}

TEST_F(Objective, TheDialogOfALevelNumberPastTheArrayEndsThereWithoutACrash) {
    store().setInt("Selected_level", 30);
    loadGameplay();
    call("display_objective_dailoug");
    EXPECT_TRUE(shown("/UI/Objective"));
    EXPECT_TRUE(log().contains("call 'display_objective_dailoug' ended: index 30 outside an array of 12"));
}

struct OkCase {
    const char* name;
    bool skyboxrotation;
    // Whether the countdown is already held when Ok is pressed; it has to run afterwards either
    // way.
    bool heldBefore;
    // Calls the probe on /DayLight must have counted: 1 with skyboxrotation on, 0 with it off.
    int dayLightCalls;
};

class OkPressed : public GameplayFixture, public ::testing::WithParamInterface<OkCase> {};

TEST_P(OkPressed, RunsItsSixStepsAndFindsTheCameraASecondLater) {
    shape.skyboxrotation = GetParam().skyboxrotation;
    loadGameplay();
    frames();
    // The states that Ok has to undo are set by hand. Without them the checks after the call could
    // pass on a fresh scene where nothing was done.
    at("/UI/Objective").setActive(true);
    truckBody().isKinematic = true;
    countdown().Stop = GetParam().heldBefore;
    const int clicksBefore = static_cast<int>(component<engine::AudioSource>("/Sound/Click").startCount());

    call("Ok_dailoug_pressed");
    EXPECT_EQ(static_cast<int>(component<engine::AudioSource>("/Sound/Click").startCount()),
              clicksBefore + 1);
    EXPECT_FALSE(shown("/UI/Objective"));
    EXPECT_EQ(component<DayLightProbe>("/DayLight").calls, GetParam().dayLightCalls);
    EXPECT_FALSE(countdown().Stop);
    EXPECT_FALSE(truckBody().isKinematic);

    // The camera is looked up one second after Ok: 0.95 s falls short of it and the next 0.1 s
    // makes 1.05 s, so a lookup made at once or much later fails.
    seconds(0.95);
    EXPECT_FALSE(controller().isCameraGet);
    EXPECT_FALSE(controller().Drive_maincamera);
    seconds(0.1);
    EXPECT_TRUE(controller().isCameraGet);
    EXPECT_EQ(controller().Drive_maincamera.get(), &at("/MainCamera"));
}

INSTANTIATE_TEST_SUITE_P(Cases, OkPressed,
                         ::testing::Values(OkCase{"DayNightStarts", true, false, 1},
                                           OkCase{"DayNightOff", false, false, 0},
                                           OkCase{"ReleasesAHeldCountdown", false, true, 0}),
                         CaseName());

TEST_F(Objective, EveryOkStartsTheDayNightCycleAgain) {
    shape.skyboxrotation = true;
    loadGameplay();
    call("Ok_dailoug_pressed");
    call("Ok_dailoug_pressed");
    EXPECT_EQ(component<DayLightProbe>("/DayLight").calls, 2);
}

TEST_F(Objective, ADayLightHolderThatAnswersNothingIsLoggedAndOkGoesOn) {
    shape.skyboxrotation = true;
    // The truck stands in as the day-light holder, and nothing on it answers the call.
    shape.adjust = [](engine::Scene& s, Gameplay_Script_Handler& g) { g.lts = s.findPath("/Truck"); };
    loadGameplay();
    truckBody().isKinematic = true;
    call("Ok_dailoug_pressed");
    EXPECT_TRUE(log().contains("answers callDay_lightSystem"));
    EXPECT_FALSE(truckBody().isKinematic);
}

TEST_F(Objective, NoCameraInTheSceneLeavesTheHolderAlone) {
    shape.adjust = [](engine::Scene& s, Gameplay_Script_Handler&) {
        s.findPath("/MainCamera")->setActive(false);
    };
    loadGameplay();
    call("Ok_dailoug_pressed");
    // 1.5 s is well past the one-second lookup, so a camera that could be found would be known by
    // now and the holder would have left the origin.
    seconds(1.5);
    EXPECT_FALSE(controller().isCameraGet);
    EXPECT_EQ(at("/CamPos").transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(Objective, GameplayButtonsHideAndShowTogether) {
    loadGameplay();
    call("hide_all_game_play_buttons");
    for (const char* b : {"/UI/Gp1", "/UI/Gp2", "/UI/Gp3", "/UI/Gp4"}) EXPECT_FALSE(shown(b)) << b;
    call("show_all_game_play_buttons");
    for (const char* b : {"/UI/Gp1", "/UI/Gp2", "/UI/Gp3", "/UI/Gp4"}) EXPECT_TRUE(shown(b)) << b;
}

TEST_F(Objective, AMissingButtonEndsHidingAtThatButton) {
    // Buttons are hidden in order, so the first two are gone before the empty third reference ends
    // the reaction, and the fourth is never reached.
    shape.adjust = [](engine::Scene&, Gameplay_Script_Handler& g) { g.gp_3 = nullptr; };
    loadGameplay();
    call("hide_all_game_play_buttons");
    EXPECT_FALSE(shown("/UI/Gp1"));
    EXPECT_FALSE(shown("/UI/Gp2"));
    EXPECT_TRUE(shown("/UI/Gp4"));
    EXPECT_TRUE(log().contains("call 'hide_all_game_play_buttons' ended: empty reference"));
}

TEST_F(Objective, TheHornPlays) {
    loadGameplay();
    call("HornSoundClicked");
    EXPECT_TRUE(component<engine::AudioSource>("/Horn").isPlaying());
}

}  // namespace
}  // namespace gameplay_test
