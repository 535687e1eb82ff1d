/*
 * Checks that global game values do not leak from one session to the next. Each round registers
 * the values, finds them at their defaults and then changes them; destroying the registry at the
 * end of the round has to restore them.
 */
#include "engine/core/ProcessValues.h"
#include "game/state/GameConstants.h"

#include <gtest/gtest.h>

namespace {

// A session's ProcessValues (one per GameSession) puts every value back as it found it.
TEST(GameConstants, StartOverWithEverySession) {
    for (int session = 0; session < 2; ++session) {
        engine::ProcessValues values;
        GameConstants::describe(values);
        EXPECT_EQ(GameConstants::vehicleNo, 0) << "session " << session;
        EXPECT_TRUE(GameConstants::GameJustStarted) << "session " << session;
        EXPECT_FALSE(GameConstants::isWatchVideoPlayLevel);
        const engine::ProcessValues::Value* vehicle = values.find("vehicleNo");
        ASSERT_NE(vehicle, nullptr);
        // One value is changed through the registry and the others directly, as both ways must be
        // undone.
        ASSERT_TRUE(vehicle->set(4));
        GameConstants::GameJustStarted = false;
        GameConstants::isWatchVideoPlayLevel = true;
        GameConstants::ModeId = 2;
    }
    // The second round's changes are undone by now too, since its registry went out of scope with
    // the loop body.
    EXPECT_EQ(GameConstants::vehicleNo, 0);
    EXPECT_EQ(GameConstants::ModeId, 0);
    EXPECT_TRUE(GameConstants::GameJustStarted);
    EXPECT_FALSE(GameConstants::isWatchVideoPlayLevel);
}

}  // namespace
