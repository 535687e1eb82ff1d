#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

// Runs an AnimatorController on its object: boolean parameters, one state at a time playing its
// clip. Each frame the first transition whose parameter has its value (from the current state or
// from any state) switches to its target state at once, which plays from the start.
class Animator : public Component {
public:
    static void describe(TypeBuilder<Animator>& t);

    const AnimatorControllerRef& controller() const { return controller_; }
    void setController(AnimatorControllerRef controller);

    // An unknown parameter changes nothing and logs a line; reading one gives false.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    const std::string& currentState() const { return state_; }
    float stateTime() const { return stateTime_; }

    void onActivate() override;
    void onFrame() override;

private:
    void resetFromController();
    void enter(const std::string& stateName);
    void followTransitions();

    AnimatorControllerRef controller_;
    std::map<std::string, bool, std::less<>> parameters_;
    std::string state_;
    float stateTime_ = 0.0f;
    bool initialised_ = false;
};

}  // namespace engine
