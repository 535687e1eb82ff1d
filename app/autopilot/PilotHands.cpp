/*
 * Carries the autopilot's decisions into the session's input and remembers what is down, held or
 * deflected. That memory lets drive, key and hold send changes rather than repeat a state, and
 * lets letGo undo them. A click spans two calls: click presses the pointer, and nextFrame releases
 * it.
 */
#include "app/autopilot/PilotHands.h"

#include "app/runner/GameSession.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputMapper.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace autopilot {

namespace {

constexpr int kSteerAxis = 0;
constexpr int kDriveAxis = 1;

}  // namespace

void PilotHands::drive(float steer, float forward) {
    const glm::vec2 wanted{std::clamp(steer, -1.0f, 1.0f), std::clamp(forward, -1.0f, 1.0f)};
    // The pad reports only what moved, as a real one does.
    if (wanted.x != pad_.x) session_.input().gamepadAxis(kSteerAxis, wanted.x);
    if (wanted.y != pad_.y) session_.input().gamepadAxis(kDriveAxis, wanted.y);
    pad_ = wanted;
}

void PilotHands::key(const std::string& name, bool down) {
    const auto it = std::find(keysDown_.begin(), keysDown_.end(), name);
    const bool isDown = it != keysDown_.end();
    // Already in the wanted state: a repeated press or release is not sent again.
    if (down == isDown) return;
    session_.giveKey(name, down);
    if (down)
        keysDown_.push_back(name);
    else
        keysDown_.erase(it);
}

void PilotHands::stick(engine::Joystick& joystick, glm::vec2 deflection) {
    joystick.setDeflection(deflection.x, deflection.y);
    // Listed once however often the stick is moved, so letGo can centre it.
    const engine::Ref<engine::Joystick> ref(&joystick);
    if (std::find(sticks_.begin(), sticks_.end(), ref) == sticks_.end()) sticks_.push_back(ref);
}

// The list is the whole set wanted, not an addition. With A and B held, asking for B and C
// releases A, leaves B pressed and presses C. Entries must not be null.
void PilotHands::hold(const std::vector<engine::Button*>& buttons) {
    for (auto it = held_.begin(); it != held_.end();) {
        engine::Button* b = it->get();
        if (b && std::find(buttons.begin(), buttons.end(), b) != buttons.end()) {
            ++it;
            continue;
        }
        if (b) b->release();
        it = held_.erase(it);
    }
    for (engine::Button* b : buttons) {
        const engine::Ref<engine::Button> ref(b);
        if (std::find(held_.begin(), held_.end(), ref) != held_.end()) continue;
        // A press that is refused is not recorded, so the next call with the same button tries
        // again.
        if (b->press()) held_.push_back(ref);
    }
}

void PilotHands::click(engine::SceneObject& control) {
    if (clickPending_) return;
    const auto* rect = control.getComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Rect r = rect->screenRect();
    // The middle of the control: x 100 and width 40 give 120. The point is stored so that the
    // release lands where the press did, even if the control moves meanwhile.
    clickAt_ = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    session_.givePointer(clickAt_, true);
    clickPending_ = true;
}

void PilotHands::letGo() {
    drive(0.0f, 0.0f);
    // Walks a copy, because key() erases from keysDown_ while the loop runs.
    for (const std::string& name : std::vector<std::string>(keysDown_)) key(name, false);
    hold({});
    for (const auto& ref : sticks_)
        if (engine::Joystick* j = ref.get()) j->setDeflection(0.0f, 0.0f);
    sticks_.clear();
}

void PilotHands::nextFrame() {
    if (!clickPending_) return;
    session_.givePointer(clickAt_, false);
    clickPending_ = false;
}

}  // namespace autopilot
