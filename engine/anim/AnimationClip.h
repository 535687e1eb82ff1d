#pragma once

#include "engine/core/AssetHandle.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

// What happens past the last keyframe. Once stops the clip (holding its last pose);
// ClampForever holds the last pose and keeps playing; Loop starts over; PingPong plays backwards.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };

struct Keyframe {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

// One property of one object below the animated object ("" is the object itself, "Wing/Flap" a
// descendant), keyframes in time order, interpolated linearly.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<Keyframe> keys;

    glm::vec3 sample(float time) const;
};

struct AnimationClip {
    static constexpr const char* kAssetType = "AnimationClip";

    std::string name;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationTrack> tracks;

    // Time of the last keyframe of any track.
    float length() const;
    // Where in the clip `time` seconds of playing land, after the wrap mode.
    float localTime(float time) const;
    // True once a Once clip has played to its end.
    bool finished(float time) const { return wrapMode == WrapMode::Once && time >= length(); }
};

using AnimationClipRef = AssetHandle<AnimationClip>;

}  // namespace engine
