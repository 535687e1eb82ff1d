/*
 * Turns a playing time into clip values: localTime folds the time into the clip by its wrap mode,
 * and sample interpolates a track at a given time.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::vec3 AnimationTrack::sample(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The checks above leave a time strictly inside the track, so next has a key before it. With
    // keys at 1 and 3, time 1.5 gives f = 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (time - prev->time) / span : 1.0f;
    return glm::mix(prev->value, next->value, f);
}

float AnimationClip::length() const {
    float end = 0.0f;
    for (const AnimationTrack& t : tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    return end;
}

float AnimationClip::localTime(float time) const {
    const float len = length();
    if (len <= 0.0f) return 0.0f;
    switch (wrapMode) {
        case WrapMode::Loop:
            return std::fmod(std::max(time, 0.0f), len);
        case WrapMode::PingPong: {
            // One period is there and back. For length 2, time 3 is on the way back and gives 1,
            // and time 5 wraps to 1.
            const float t = std::fmod(std::max(time, 0.0f), 2.0f * len);
            return t <= len ? t : 2.0f * len - t;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return std::clamp(time, 0.0f, len);
    }
    return 0.0f;
}

}  // namespace engine
