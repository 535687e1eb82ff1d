#pragma once

#include "engine/anim/AnimationClip.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    AnimationClipRef clip;
};

// Taken when `parameter` has `value`; `from` empty means from any other state.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
};

// A small state machine in data: boolean parameters with defaults, states playing a clip each,
// and transitions on a parameter's value, checked in order.
struct AnimatorController {
    static constexpr const char* kAssetType = "AnimatorController";

    std::string name;
    std::map<std::string, bool, std::less<>> parameters;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    const AnimatorState* state(std::string_view stateName) const {
        for (const AnimatorState& s : states)
            if (s.name == stateName) return &s;
        return nullptr;
    }
};

using AnimatorControllerRef = AssetHandle<AnimatorController>;

}  // namespace engine
