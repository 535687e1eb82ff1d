#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

#include <string_view>
#include <vector>

namespace engine {

// Plays clips by name on its object and the objects below it (all clips share one layer):
// - play(name) starts that clip from its beginning (again, if it was playing) and stops the others;
// - crossFade(name, seconds) fades that clip in and the others out linearly over the time, then
//   stops them; a clip already playing keeps its place;
// - play() plays the default clip; stop() stops everything, leaving the pose where it is.
// A Once clip stops at its end, on its last pose. Time is game time.
class Animation : public Component {
public:
    static constexpr float kDefaultFade = 0.3f;

    static void describe(TypeBuilder<Animation>& t);

    const AnimationClipRef& clip() const { return clip_; }
    void setClip(AnimationClipRef clip) { clip_ = std::move(clip); }
    // Also the default clip, when it is not in the list.
    void addClip(AnimationClipRef clip);
    bool playAutomatically() const { return playAutomatically_; }
    void setPlayAutomatically(bool on) { playAutomatically_ = on; }

    void play();
    bool play(std::string_view name);  // false (and a log line) for a clip it does not hold
    // Operations bound from scene data take their strings by value.
    void playClip(std::string name) { play(name); }  // NOLINT(performance-unnecessary-value-param)
    bool crossFade(std::string_view name, float fadeLength = kDefaultFade);
    void crossFadeTo(std::string name) { crossFade(name); }  // NOLINT(performance-unnecessary-value-param)
    void stop();
    void stop(std::string_view name);

    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    float weight(std::string_view name) const;
    float time(std::string_view name) const;

    void onActivate() override;
    void onFrame() override;

private:
    struct State {
        AnimationClipRef clip;
        float time = 0.0f;
        float weight = 0.0f;
        float target = 0.0f;
        float fadeSpeed = 0.0f;  // weight per second; 0 snaps
        bool playing = false;
    };

    State* state(std::string_view name);
    const State* state(std::string_view name) const;
    void syncStates();
    static void halt(State& s);
    void advance(float seconds);

    AnimationClipRef clip_;
    std::vector<AnimationClipRef> clips_;
    bool playAutomatically_ = true;
    std::vector<State> states_;
};

}  // namespace engine
