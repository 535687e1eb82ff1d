// The rest of the scene sees the controller only as GameplayControl; what it reads there must be
// the controller's own state.
#include "GameplayFixture.h"

#include "game/state/GameplayControl.h"

namespace gameplay_test {
namespace {

using Control = GameplayFixture;

TEST_F(Control, IsTheControllerAndReportsItsOwnState) {
    GameConstants::ModeId = 1;
    loadGameplay();
    frames();
    ASSERT_EQ(GameplayControl::current.get(), &controller());
    GameplayControl& control = GameplayControl::of(GameplayControl::current);

    EXPECT_EQ(&control.respawnPoint(), &at("/Respawn"));
    EXPECT_FLOAT_EQ(control.followDistance(), 12.0f) << "the ferry mode's distance";
    EXPECT_FLOAT_EQ(control.followHeight(), 5.0f);

    EXPECT_FALSE(control.levelEnded());
    control.level_fail_dailoug();
    EXPECT_TRUE(control.levelEnded());
    EXPECT_TRUE(shown("/UI/Fail"));
}

TEST_F(Control, AnEmptyOneIsReportedUnderTheControllersName) {
    const engine::Ref<GameplayControl> none;
    try {
        GameplayControl::of(none);
        FAIL() << "an empty reference was reached";
    } catch (const engine::MissingReference& e) {
        EXPECT_STREQ(e.what(), "empty reference to Gameplay_Script_Handler");
    }
}

}  // namespace
}  // namespace gameplay_test
