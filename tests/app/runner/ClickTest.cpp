#include "app/runner/GameSession.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/ScriptProbe.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

// One scripted line against the pointer fixture: the left button on its own, the right one under a
// plain panel, one beyond the screen's right edge, one half above its top, a hidden one, and a
// label that takes no pointer over the left button. The fixture's canvas is the default screen.
struct ClickCase {
    const char* name;
    const char* line;
    int exit;
    const char* says;  // in what the runner printed; "" for nothing to find
    int pressed;       // the probe's number of the button whose binding ran; 0 for none
};

class Click : public ::testing::TestWithParam<ClickCase> {};

TEST_P(Click, ReachesOnlyWhatAPlayerCouldClick) {
    runner::SessionOptions options;
    options.contentRoot = PORTSIDE_SOURCE_DIR "/tests/fixtures/pointer";
    options.dataDir =
        std::filesystem::temp_directory_path() / (std::string("portside-click-") + GetParam().name);
    options.scriptProbe = true;
    std::filesystem::remove_all(options.dataDir);
    runner::GameSession session(options);
    std::string error;
    ASSERT_TRUE(session.start(error)) << error;

    runner::ParseError parseError;
    const auto script = runner::ScenarioScript::parse(
        std::string("frames 1\n") + GetParam().line + "\nframes 2\n", parseError);
    ASSERT_TRUE(script) << parseError.message;
    std::ostringstream out, err;
    runner::ScenarioRunner scenario(session, out, err);
    EXPECT_EQ(scenario.run(*script), GetParam().exit) << out.str() << err.str();
    EXPECT_NE((out.str() + err.str()).find(GetParam().says), std::string::npos) << out.str() << err.str();

    const auto& probe = session.engine().findPath("/Probe")->require<runner::ScriptProbe>();
    EXPECT_EQ(probe.calls, GetParam().pressed ? 1 : 0);
    EXPECT_EQ(probe.lastInt, GetParam().pressed);
    std::filesystem::remove_all(options.dataDir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Click,
    ::testing::Values(
        ClickCase{"OnTop", "click /Canvas/Left", 0, "", 1},
        ClickCase{"Covered", "click /Canvas/Right", 2,
                  "'/Canvas/Right' is covered at (1360, 540) by '/Canvas/Cover'", 0},
        ClickCase{"CoveredOnPurpose", "click-covered /Canvas/Right", 0, "", 0},
        ClickCase{"NotCovered", "click-covered /Canvas/Left", 2,
                  "'/Canvas/Left' is not covered at (560, 540)", 0},
        ClickCase{
            "BeyondTheEdge", "click /Canvas/Beyond", 2,
            "'/Canvas/Beyond' lies outside the canvas: drawn at [2060, 490, 200, 100] on a 1920x1080 screen",
            0},
        ClickCase{"HalfOff", "click /Canvas/Edge", 2,
                  "'/Canvas/Edge' lies outside the canvas: drawn at [860, -30", 0},
        ClickCase{"CoveredAndOff", "click-covered /Canvas/Beyond", 2, "lies outside the canvas", 0},
        ClickCase{"Hidden", "click /Canvas/Hidden", 2, "'/Canvas/Hidden' is not shown", 0},
        ClickCase{"ThroughALabel", "click /Canvas/Caption", 0, "", 1},
        // press hands the control its events directly, whatever lies over it
        ClickCase{"PressUnderAPanel", "press /Canvas/Right", 0, "", 2}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
