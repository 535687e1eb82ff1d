/*
 * Plays one scripted scenario against a scene loaded from a content folder and passes when the
 * runner returns 0. The session has to start before the parsed script can run on it, and the
 * runner's two streams are captured so that a failure shows what it printed. The script's steps
 * build on one another, so their order matters.
 */
#include "app/runner/GameSession.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/ScenarioScript.h"
#include "game/state/GameConstants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// The controller as a scene file sets it up, driven the way a player and the runner do: its fields,
// references, assets and button bindings (one with a text argument) all come from the data.
TEST(GameplaySceneData, AScenePlaysThroughItsButtons) {
    // Static state outlives a session, so it is set before the scene loads; the Mode0 paths and
    // preference key in the script rely on 0.
    GameConstants::ModeId = 0;
    runner::SessionOptions options;
    options.contentRoot = std::string(PORTSIDE_SOURCE_DIR) + "/tests/game/gameplay/content";
    options.dataDir = std::filesystem::temp_directory_path() / "portside-gameplay-scene-data";
    // Data saved by an earlier run would carry over and upset exact totals such as XP == 500.
    std::filesystem::remove_all(options.dataDir);
    runner::GameSession session(options);
    std::string error;
    ASSERT_TRUE(session.start(error)) << error;

    runner::ParseError parseError;
    // Both preferences come before the scene line so that the scene loads with level 2 chosen;
    // completing it then moves the unlocked level from 2 to 3.
    const auto script = runner::ScenarioScript::parse(R"(
pref-int Selected_level 2
pref-int UnlockedMode0UnlockedLevel 2
scene Level1
frames 1
expect active /Levels/Mode0 true
expect active /Levels/Mode0/Level2 true
expect active /Levels/Mode0/Level1 false
expect event User_Started_2
expect log "Selected2"
expect field Gameplay_Script_Handler.CamDis[1] == 12
expect field Gameplay_Script_Handler.unlockedLevel_Prefs == 2
press /Canvas/Stage2
expect shown /Canvas/Objective true
expect text /Canvas/Objective/Body/Message == "Take the trailer to the ferry"
expect field TimeScript.Stop == true
press /Canvas/Objective/Ok
expect shown /Canvas/Objective false
expect field TimeScript.Stop == false
expect log "nothing on '/DayLight' answers callDay_lightSystem"
seconds 1.1
expect field Gameplay_Script_Handler.isCameraGet == true
press /Canvas/PauseButton
expect timescale == 0.00001
expect shown /Canvas/Pause true
call Gameplay_Script_Handler level_complete_dailoug
expect pref-int XP == 500
expect pref-int UnlockedMode0UnlockedLevel == 3
expect vibrations == 1
press /Canvas/Home
frames 5
expect scene Main_Menu
expect pref-int GP_MM == 1
)",
                                                      parseError);
    // Stops here on a parse failure, since the script is dereferenced below.
    ASSERT_TRUE(script) << parseError.line << ": " << parseError.message;
    std::ostringstream out, err;
    runner::ScenarioRunner runner(session, out, err);
    EXPECT_EQ(runner.run(*script), 0) << out.str() << err.str();
}

}  // namespace
