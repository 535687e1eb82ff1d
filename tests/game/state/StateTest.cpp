/*
 * Pins the names of the game's keys and the starting values of its shared constants. The key tests
 * compare literal text, since a value stored under one spelling is not found under another. The
 * constants test also writes a static through its registered name, so it puts the value back at
 * the end.
 */
#include "engine/core/ProcessValues.h"
#include "game/state/GameConstants.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

namespace {

struct UnlockKeyCase {
    int mode;
    const char* key;
};

class UnlockKey : public ::testing::TestWithParam<UnlockKeyCase> {};

TEST_P(UnlockKey, IsComposedOfTheModeInPlainDecimal) {
    EXPECT_EQ(Keys::unlockedLevel(GetParam().mode), GetParam().key);
}

// The mode number stands between two fixed parts; mode 10 shows that both digits are kept.
INSTANTIATE_TEST_SUITE_P(Modes, UnlockKey,
                         ::testing::Values(UnlockKeyCase{0, "UnlockedMode0UnlockedLevel"},
                                           UnlockKeyCase{1, "UnlockedMode1UnlockedLevel"},
                                           UnlockKeyCase{10, "UnlockedMode10UnlockedLevel"}));

TEST(Keys, TruckKeysHaveNoLeadingZeros) {
    EXPECT_EQ(Keys::unlockTruck(1), "unLockTruck1");
    EXPECT_EQ(Keys::unlockTruck(2), "unLockTruck2");
    EXPECT_EQ(Keys::unlockTruck(3), "unLockTruck3");
}

TEST(Keys, FixedKeysKeepTheirExactSpelling) {
    EXPECT_EQ(Keys::kSelectedLevel, "Selected_level");
    EXPECT_EQ(Keys::kXp, "XP");
    EXPECT_EQ(Keys::kShip, "SHIP");
    EXPECT_EQ(Keys::kSelectedHorse, "Selected Horse");
    EXPECT_EQ(Keys::kTruckSelected, "TruckSelected");
    EXPECT_EQ(Keys::kSelectedMode, "SelectedMode");
    EXPECT_EQ(Keys::kFerryUnlocked, "FerryUnlocked");
    EXPECT_EQ(Keys::kModeUnlockedOnce, "ModeUnlockedOnce");
    EXPECT_EQ(Keys::kGpMm, "GP_MM");
    EXPECT_EQ(Keys::kConsentAccepted, "ConsentAccepted");
    EXPECT_EQ(Keys::kIsFirst, "isFirst");
    // This key and the next differ only in case and are separate, so neither can stand in for the
    // other.
    EXPECT_EQ(Keys::kRateus, "rateus");
    EXPECT_EQ(Keys::kRateUs, "RateUs");
    EXPECT_EQ(Keys::kMusicValue, "MusicValue");
    EXPECT_EQ(Keys::kFxValue, "FXValue");
}

// ctest runs each case in a process of its own, and nothing before this one changes the values.
TEST(GameConstantsValues, StartWithTheirInitialValuesAndAreReachableByName) {
    EXPECT_FALSE(GameConstants::isWatchVideoPlayLevel);
    EXPECT_TRUE(GameConstants::GameJustStarted);
    EXPECT_EQ(GameConstants::vehicleNo, 0);
    EXPECT_EQ(GameConstants::ModeId, 0);

    engine::ProcessValues values;
    // Ties names to the variables themselves: setting ModeId through its entry below changes the
    // static, not a copy.
    GameConstants::describe(values);
    ASSERT_NE(values.find("ModeId"), nullptr);
    EXPECT_TRUE(values.find("ModeId")->set(1));
    EXPECT_EQ(GameConstants::ModeId, 1);
    EXPECT_FALSE(values.find("UnlockedMode")->set("Other")) << "key parts never change";
    EXPECT_EQ(values.find("UnlockedMode")->get(), "UnlockedMode");
    EXPECT_EQ(values.find("UnlockedLevel")->get(), "UnlockedLevel");
    for (const char* name : {"isWatchVideoPlayLevel", "GameJustStarted", "vehicleNo"})
        EXPECT_NE(values.find(name), nullptr);
    // The static outlives the test. Left at 1, a repeat in the same process would fail the initial
    // check for 0.
    GameConstants::ModeId = 0;
}

}  // namespace
