#pragma once

#include "app/autopilot/PilotHands.h"

#include <cstdint>
#include <string>

namespace runner {
class GameSession;
}

namespace autopilot {

// Walks the front end as a new player does, by mouse clicks on what is shown: the consent, the
// menu, the mode, the level, the ship and the truck; and after a level, Next (or Restart after a
// failure). One look and at most one click a call, made before each frame.
class MenuPilot {
public:
    // Frames left between clicks, so a screen can come in before the next click.
    static constexpr int kClickGap = 12;

    explicit MenuPilot(runner::GameSession& session) : session_(session), hands_(session) {}

    // Toward level `level` of mode `mode`; true once the gameplay scene plays it.
    bool towardLevel(std::int32_t mode, std::int32_t level);
    // After a level's outcome: Next back to the menu, or Restart. True once the scene has changed.
    bool leaveLevel(bool completed);

private:
    engine::SceneObject* nextButton(std::int32_t mode, std::int32_t level) const;
    engine::SceneObject* menuButton(std::int32_t mode, std::int32_t level) const;
    engine::SceneObject* shownAt(const std::string& path) const;
    void clickOnce(engine::SceneObject* button);

    runner::GameSession& session_;
    PilotHands hands_;
    int wait_ = 0;
    const void* leaving_ = nullptr;  // the controller of the level being left
};

}  // namespace autopilot
