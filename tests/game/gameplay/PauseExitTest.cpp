/*
 * Checks pausing, the two ways to resume, the exits from a level and putting the vehicle back. A
 * pause freezes the body, sound, music and nearly all game time, and clears isCameraGet. While
 * that flag is set, /CamPos copies the camera's local position, so after a pause it keeps the
 * place to which resume_game_play returns the camera; resume_on_settings leaves both where they
 * are. The camera is known only a second after Ok, so tests that move it press Ok and wait first.
 */
#include "GameplayFixture.h"

namespace gameplay_test {
namespace {

using PauseAndExits = GameplayFixture;

TEST_F(PauseAndExits, PauseFreezesEverythingAtACrawl) {
    loadGameplay();
    frames();
    // Set by hand, because the flag is otherwise still false this early and the pause would have
    // nothing to clear.
    controller().isCameraGet = true;
    call("pause_game_play");

    EXPECT_FALSE(controller().isCameraGet);
    EXPECT_TRUE(truckBody().isKinematic);
    EXPECT_FALSE(ears().enabled());
    EXPECT_TRUE(shown("/UI/Pause"));
    EXPECT_FLOAT_EQ(time().timeScale(), 0.00001f);
    EXPECT_FALSE(musicPlaying());

    const double before = time().time();
    // Sixty frames make one second of real time, so the game clock should gain 1.0 x 0.00001 s;
    // the tolerance of 1e-7 is one percent of that.
    frames(60);
    EXPECT_NEAR(time().time() - before, 1.0 * 0.00001, 1e-7)
        << "a second of real time is a crawl of game time";
}

// The camera holder follows the camera while it is known; a pause stops it, and a resume from
// the pause panel puts the camera back where the holder stayed.
TEST_F(PauseAndExits, ResumeFromThePausePanelPutsTheCameraBack) {
    loadGameplay();
    frames();
    call("Ok_dailoug_pressed");
    // Just past the one-second delay after which Ok looks for the camera.
    seconds(1.1);
    ASSERT_TRUE(controller().isCameraGet);
    engine::SceneObject& camera = at("/MainCamera");
    camera.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    frames();
    EXPECT_EQ(at("/CamPos").transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));

    call("pause_game_play");
    // Moving the camera during the pause tells a restored place (1, 2, 3) from one merely left
    // alone (9, 9, 9).
    camera.transform().setLocalPosition({9.0f, 9.0f, 9.0f});
    frames(3);
    EXPECT_EQ(at("/CamPos").transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f))
        << "the holder stopped following";

    call("resume_game_play");
    const glm::vec3 back = camera.transform().localPosition();
    EXPECT_FLOAT_EQ(back.x, 1.0f);
    // With a frame of 1/60 s the lift is about 0.0167 x 0.00001 x 70 = 0.000012, above 2 but far
    // inside 1e-3. The frame time of an unpaused frame would lift it by more than 1.
    EXPECT_NEAR(back.y, 2.0f, 1e-3) << "lifted by the last, paused, frame time x 70";
    EXPECT_GT(back.y, 2.0f);
    EXPECT_FLOAT_EQ(back.z, 3.0f);
    EXPECT_TRUE(controller().isCameraGet);
    EXPECT_FALSE(truckBody().isKinematic);
    EXPECT_TRUE(ears().enabled());
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(time().timeScale(), 1.0f);
    EXPECT_FALSE(shown("/UI/Pause"));
}

TEST_F(PauseAndExits, ResumeFromTheSettingsLeavesTheCameraAlone) {
    loadGameplay();
    frames();
    call("Ok_dailoug_pressed");
    seconds(1.1);
    at("/MainCamera").transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    frames();
    call("pause_game_play");
    at("/MainCamera").transform().setLocalPosition({9.0f, 9.0f, 9.0f});

    call("resume_on_settings");
    EXPECT_EQ(at("/MainCamera").transform().localPosition(), glm::vec3(9.0f, 9.0f, 9.0f));
    // With the flag left off nothing copies the camera, so the holder keeps (1, 2, 3) while the
    // camera is at 9.
    EXPECT_FALSE(controller().isCameraGet);
    frames(2);
    EXPECT_EQ(at("/CamPos").transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f))
        << "the holder stays put";
    EXPECT_FALSE(truckBody().isKinematic);
    EXPECT_TRUE(ears().enabled());
    EXPECT_EQ(time().timeScale(), 1.0f);
    EXPECT_FALSE(shown("/UI/Pause"));

    // A later pause and resume from the panel goes back to the holder's older place.
    call("pause_game_play");
    call("resume_game_play");
    // Comparing x is enough to tell 1 from 9; y is left out because the resume lifts it.
    EXPECT_NEAR(at("/MainCamera").transform().localPosition().x, 1.0f, 1e-6);
}

// Before the objective is confirmed the camera is not known; resuming still lets the game run.
TEST_F(PauseAndExits, PauseDuringTheIntroThenResumeUnfreezes) {
    loadGameplay();
    frames(10);
    ASSERT_FALSE(controller().Drive_maincamera);
    call("pause_game_play");
    call("resume_game_play");

    EXPECT_EQ(time().timeScale(), 1.0f);
    EXPECT_FALSE(shown("/UI/Pause"));
    EXPECT_FALSE(truckBody().isKinematic);
    EXPECT_TRUE(ears().enabled());
    EXPECT_TRUE(musicPlaying());
    EXPECT_FALSE(controller().isCameraGet) << "nothing to mirror yet";
    // With no camera known, the resume must leave this one in place and not move it to the
    // holder's position.
    EXPECT_EQ(at("/MainCamera").transform().localPosition(), glm::vec3(0.0f, 4.0f, -8.0f));
    frames(3);
    pressKey("escape");
    EXPECT_TRUE(shown("/UI/Pause")) << "the frame goes on: the back key still pauses";
}

TEST_F(PauseAndExits, ResumingAfterTheEndReleasesTheFrozenBody) {
    loadGameplay();
    call("level_fail_dailoug");
    // The failure has already frozen the body and the pause freezes it again. The resume does not
    // ask whether the level has ended, so one call releases it, and the fail panel stays up
    // meanwhile.
    call("pause_game_play");
    EXPECT_TRUE(shown("/UI/Fail"));
    call("resume_game_play");
    EXPECT_FALSE(truckBody().isKinematic);
}

struct ExitCase {
    const char* name;
    enum Op { Restart, Home, Next } op;
    bool watchedVideo;
    const char* scene;
    bool atOnce;  // else in the background, a few frames later
    // Whether the exit stores GP_MM as 1; otherwise the key must be absent, not zero.
    bool gpMm;
    // Whether the time scale is back at 1 right after the call, before another frame runs.
    bool timeScaleReset;
};

class Exits : public GameplayFixture, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(Exits, LeaveTheLevelForTheirScene) {
    const ExitCase& c = GetParam();
    store().setInt("Selected_level", 6);
    GameConstants::isWatchVideoPlayLevel = c.watchedVideo;
    loadGameplay();
    frames();
    // Leaving from a pause starts at a time scale of 0.00001, which makes a reset to 1 visible.
    call("pause_game_play");
    switch (c.op) {
        case ExitCase::Restart:
            call("restart_game_play");
            break;
        case ExitCase::Home:
            call("home");
            break;
        case ExitCase::Next:
            call("next_button_pressed");
            break;
    }
    EXPECT_EQ(time().timeScale() == 1.0f, c.timeScaleReset);
    frames();
    // A direct load has changed the scene by now, while a background load still shows Level1 and
    // gets four more frames.
    EXPECT_EQ(sceneName(), c.atOnce ? c.scene : "Level1");
    frames(4);
    EXPECT_EQ(sceneName(), c.scene);
    EXPECT_EQ(store().findInt("GP_MM"), c.gpMm ? std::optional<int>(1) : std::nullopt);
    EXPECT_EQ(store().getInt("Selected_level", 0), 6) << "the level number stays";
}

// Next goes to the menu at once and leaves the time scale as the pause set it. After a level
// played for a video it acts like Home instead: a background load, GP_MM at 1 and the time scale
// reset. Restart names the scene it starts from, so the test below proves the reload by a second
// start event.
INSTANTIATE_TEST_SUITE_P(
    Cases, Exits,
    ::testing::Values(ExitCase{"Restart", ExitCase::Restart, false, "Level1", true, false, true},
                      ExitCase{"Home", ExitCase::Home, false, "Main_Menu", false, true, true},
                      ExitCase{"Next", ExitCase::Next, false, "Main_Menu", true, false, false},
                      ExitCase{"NextAfterAVideoLevelIsHome", ExitCase::Next, true, "Main_Menu", false, true,
                               true}),
    CaseName());

TEST_F(PauseAndExits, RestartStartsTheSameLevelAgain) {
    store().setInt("Selected_level", 6);
    loadGameplay();
    call("restart_game_play");
    frames(2);
    EXPECT_EQ(activeLevel(0), 6);
    EXPECT_EQ(std::count(events().begin(), events().end(), "User_Started_6"), 2);
}

TEST_F(PauseAndExits, RespawnPutsTheVehicleAtTheRespawnPoint) {
    loadGameplay();
    frames();
    engine::SceneObject& spot = at("/Respawn");
    spot.transform().setPosition({12.0f, 1.0f, -30.0f});
    spot.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    // The truck starts away from the respawn point in place and heading, so both have to be taken
    // over.
    at("/Truck").transform().setPosition({0.0f, 5.0f, 0.0f});
    call("RespawnVehicle");
    const engine::Transform& truck = at("/Truck").transform();
    EXPECT_NEAR(glm::distance(truck.position(), glm::vec3(12.0f, 1.0f, -30.0f)), 0.0f, 1e-5);
    EXPECT_NEAR(truck.eulerAngles().y, 90.0f, 1e-3);
}

TEST_F(PauseAndExits, RespawnWithoutAVehicleEndsQuietly) {
    shape.adjust = [](engine::Scene&, Gameplay_Script_Handler& g) { g.Vehicle = nullptr; };
    loadGameplay();
    call("RespawnVehicle");
    EXPECT_TRUE(log().contains("call 'RespawnVehicle' ended: empty reference"));
    // A later call still works, so the empty reference ended that one reaction and not the
    // controller.
    call("pause_game_play");
    EXPECT_TRUE(shown("/UI/Pause"));
}

TEST_F(PauseAndExits, ResetJeepOutsideTheLevelsEndsThereAndTheSceneGoesOn) {
    // The scene loads even with level 40; the number does harm only where ResetJeep uses it as an
    // index into 12 entries.
    store().setInt("Selected_level", 40);
    loadGameplay();
    frames();
    call("ResetJeep");
    EXPECT_TRUE(log().contains("call 'ResetJeep' ended: index 40 outside an array of 12"));
    call("home");
    // Home loads in the background, so the menu needs a few frames to appear.
    frames(5);
    EXPECT_EQ(sceneName(), "Main_Menu");
}

}  // namespace
}  // namespace gameplay_test
