/*
 * Runs the shipped content through a real game session to check that the stored truck choice
 * reaches the materials of the truck in Level1. Each case builds a small scenario script that
 * writes the preferences, loads the scene, lets two frames pass and compares the printed material
 * list. The session keeps its data in a temporary folder, which is emptied first so that an
 * earlier choice cannot leak in.
 */
#include "app/runner/GameSession.h"
#include "app/runner/ScenarioRunner.h"
#include "app/runner/ScenarioScript.h"
#include "game/state/GameConstants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// The shipped gameplay truck after a stored truck choice: each of its five themed slots shows the
// chosen truck's material, the two plain slots keep theirs.
struct ShippedTheme {
    const char* name;
    std::optional<int> stored;
    const char* materials;  // the paintwork's whole list, as the runner prints it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ShippedTheme. Without it the parameter would be printed as raw bytes.
void PrintTo(const ShippedTheme& t, std::ostream* os) {
    *os << t.name;
}

class ShippedTruckThemes : public ::testing::TestWithParam<ShippedTheme> {};

TEST_P(ShippedTruckThemes, EveryThemedSlotFollowsTheStoredChoice) {
    // A static value that outlives a single test, so it is set here rather than taken as an
    // earlier test left it.
    GameConstants::ModeId = 0;
    runner::SessionOptions options;
    options.contentRoot = std::string(PORTSIDE_SOURCE_DIR) + "/content";
    // The case name is part of the path, so cases running side by side do not share a store.
    options.dataDir =
        std::filesystem::temp_directory_path() / (std::string("portside-truck-themes-") + GetParam().name);
    // A failed ASSERT returns before the cleanup at the end, so leftovers are also removed here.
    std::filesystem::remove_all(options.dataDir);
    runner::GameSession session(options);
    std::string error;
    ASSERT_TRUE(session.start(error)) << error;

    std::string text = "pref-int ConsentAccepted 1\npref-int Selected_level 1\n";
    // For the case without a choice the line is left out altogether, so the preference stays
    // absent instead of being 0.
    if (GetParam().stored) text += "pref-int TruckSelected " + std::to_string(*GetParam().stored) + "\n";
    text += "scene Level1\nframes 2\nexpect field /Vehicles/Truck/Paintwork.MeshRenderer.materials == ";
    text += GetParam().materials;
    text += "\n";
    runner::ParseError parseError;
    const auto script = runner::ScenarioScript::parse(text, parseError);
    ASSERT_TRUE(script) << parseError.line << ": " << parseError.message;
    std::ostringstream out, err;
    runner::ScenarioRunner runner(session, out, err);
    // The scenario's own output is attached to a failure, as the exit code alone does not tell
    // which materials were found.
    EXPECT_EQ(runner.run(*script), 0) << out.str() << err.str();
    std::filesystem::remove_all(options.dataDir);
}

// Slots 0, 1, 3, 4 and 6 follow the choice, while 2 and 5 stay Chassis. A stored 3 and a missing
// value both give the same list as 0. Long lists are split into adjacent raw strings, which the
// compiler joins into one.
INSTANTIATE_TEST_SUITE_P(
    Stored, ShippedTruckThemes,
    ::testing::Values(
        ShippedTheme{
            "Zero", 0,
            R"(["TruckPaint","TruckPaint","Chassis","TruckPaint","TruckTrim","Chassis","TruckDoor"])"},
        ShippedTheme{"One", 1,
                     R"(["TruckPaintRed","TruckPaintRed","Chassis","TruckPaintRed","TruckTrimRed","Chassis",)"
                     R"("TruckDoorRed"])"},
        ShippedTheme{
            "Two", 2,
            R"(["TruckPaintYellow","TruckPaintYellow","Chassis","TruckPaintYellow","TruckTrimYellow",)"
            R"("Chassis","TruckDoorYellow"])"},
        ShippedTheme{
            "Three", 3,
            R"(["TruckPaint","TruckPaint","Chassis","TruckPaint","TruckTrim","Chassis","TruckDoor"])"},
        ShippedTheme{
            "Nothing", std::nullopt,
            R"(["TruckPaint","TruckPaint","Chassis","TruckPaint","TruckTrim","Chassis","TruckDoor"])"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
