/*
 * Starts each level of both modes and checks that the buttons a player can see lie on the screen
 * at two sizes. SetUp starts the level and gives the engine a screen model that the test keeps
 * hold of, so it can set the size itself. The test closes the objective first, waits for the
 * controls to appear, then sets a size, runs a few frames and compares each button's rectangle
 * with it. Gathering the buttons any earlier would miss the controls.
 */
#include "app/runner/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenModel.h"
#include "tests/support/ShippedLevel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct LevelCase {
    int mode;
    int level;
};

// Differs for each pair, for example Mode1Level11, because it names the test case and is also part
// of the name passed to startShippedLevel.
std::string nameOf(const LevelCase& c) {
    return "Mode" + std::to_string(c.mode) + "Level" + std::to_string(c.level);
}

// Every button a level shows once its objective is confirmed, on the two screens a desktop player
// most often has: each must lie wholly on the screen, or a mouse cannot reach it.
class HudButtonsOnScreen : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        std::string error;
        session_ = testsupport::startShippedLevel(GetParam().mode, GetParam().level,
                                                  "portside-hud-" + nameOf(GetParam()), error);
        // Must be a fatal check, as the lines below use the session.
        ASSERT_TRUE(session_) << error;
        screen_ = std::make_shared<engine::ScreenModel>();
        session_->engine().provide(screen_);
    }
    void TearDown() override { testsupport::stopShippedLevel(session_); }

    engine::SceneObject& at(const std::string& path) { return testsupport::objectAt(*session_, path); }

    // As a player's press on the objective's OK reaches it.
    void confirmObjective() {
        ASSERT_TRUE(testsupport::waitForObjective(*session_)) << "no objective within 20 s";
        testsupport::pressButton(*session_, "/HUD/Objective/Body/Ok");
        ASSERT_FALSE(at("/HUD/Objective").activeInHierarchy()) << "OK did not close the objective";
    }

    // A button counts only if its object and all the parents above it are active and the component
    // itself is enabled. The scene owns the buttons, so the pointers must not be kept past it.
    std::vector<const engine::Button*> shownButtons() {
        std::vector<const engine::Button*> buttons;
        session_->engine().scene().forEachObject([&](engine::SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            for (const engine::Button* b : o.getComponents<engine::Button>())
                if (b->enabled()) buttons.push_back(b);
        });
        return buttons;
    }

    std::unique_ptr<runner::GameSession> session_;
    std::shared_ptr<engine::ScreenModel> screen_;
};

TEST_P(HudButtonsOnScreen, EveryShownButtonLiesInsideTheScreen) {
    confirmObjective();
    testsupport::runSeconds(*session_, 2.0);  // the controls come a second after the objective
    for (const glm::vec2 size : {glm::vec2(1280.0f, 720.0f), glm::vec2(1920.0f, 1080.0f)}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        screen_->setSize(size);
        // Gives the canvases frames in which to lay themselves out for the new size before the
        // rectangles are read.
        for (int frame = 0; frame < 3; ++frame) session_->frame();
        const std::vector<const engine::Button*> buttons = shownButtons();
        // Without this, an empty list would pass the loop below with nothing checked.
        EXPECT_FALSE(buttons.empty());
        for (const engine::Button* button : buttons) {
            const auto* rect = button->object().getComponent<engine::RectTransform>();
            ASSERT_NE(rect, nullptr) << button->object().path() << " is laid out on no canvas";
            const engine::Rect r = rect->screenRect();
            // One unit of slack on each side allows for rounding: at a width of 1280 a right edge
            // at 1281 passes and one at 1281.5 fails.
            EXPECT_TRUE(r.x >= -1.0f && r.y >= -1.0f && r.x + r.width <= size.x + 1.0f &&
                        r.y + r.height <= size.y + 1.0f)
                << button->object().path() << " is drawn at [" << r.x << ", " << r.y << ", " << r.width
                << ", " << r.height << "]";
        }
    }
}

std::vector<LevelCase> everyLevel() {
    std::vector<LevelCase> cases;
    // Levels count from 1, so two modes of 11 levels make 22 cases.
    for (int mode = 0; mode <= 1; ++mode)
        for (int level = 1; level <= 11; ++level) cases.push_back({mode, level});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, HudButtonsOnScreen, ::testing::ValuesIn(everyLevel()),
                         [](const auto& c) { return nameOf(c.param); });

}  // namespace
