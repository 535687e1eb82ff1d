/*
 * Keeps one State per clip and, each frame, moves the playing states' times and weights on and
 * passes them as layers to PoseBlender. play, crossFade and stop only change states; the pose
 * itself changes in advance. States are made from the clip fields by syncStates, which activation
 * and the non-const lookup call, so the const queries see only states made by then.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/PoseBlender.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

void Animation::describe(TypeBuilder<Animation>& t) {
    t.name("Animation")
        .field("clip", &Animation::clip_)
        .field("clips", &Animation::clips_)
        .field("playAutomatically", &Animation::playAutomatically_)
        .op("play", static_cast<void (Animation::*)()>(&Animation::play))
        .op("playClip", &Animation::playClip)
        .op("crossFade", &Animation::crossFadeTo)
        .op("stop", static_cast<void (Animation::*)()>(&Animation::stop));
}

void Animation::addClip(AnimationClipRef clip) {
    if (clip && std::find(clips_.begin(), clips_.end(), clip) == clips_.end())
        clips_.push_back(std::move(clip));
}

// The clip lists are scene data and may change; states follow them by clip.
void Animation::syncStates() {
    auto ensure = [this](const AnimationClipRef& c) {
        if (!c) return;
        for (const State& s : states_)
            if (s.clip == c) return;
        states_.push_back(State{c});
    };
    ensure(clip_);
    for (const AnimationClipRef& c : clips_) ensure(c);
}

// Syncs before searching, because adding a state can reallocate states_ and leave older State
// pointers dangling. When two clips share a name, the first state wins.
Animation::State* Animation::state(std::string_view name) {
    syncStates();
    for (State& s : states_)
        if (s.clip->name == name) return &s;
    return nullptr;
}

const Animation::State* Animation::state(std::string_view name) const {
    for (const State& s : states_)
        if (s.clip->name == name) return &s;
    return nullptr;
}

void Animation::play() {
    if (!clip_) return;
    play(clip_->name);
}

bool Animation::play(std::string_view name) {
    State* target = state(name);
    if (!target) {
        log().warn("The animation state {} could not be played because it couldn't be found ({})", name,
                   object().path());
        return false;
    }
    // The target is halted with the rest, then started again from time 0.
    for (State& s : states_) halt(s);
    target->playing = true;
    target->time = 0.0f;
    target->weight = target->target = 1.0f;
    // Speed 0 makes advance leave the weight at 1, which also cancels a fade still under way.
    target->fadeSpeed = 0.0f;
    return true;
}

bool Animation::crossFade(std::string_view name, float fadeLength) {
    // Handled as a plain play, since the speed below divides by the length.
    if (fadeLength <= 0.0f) return play(name);
    State* target = state(name);
    if (!target) {
        log().warn("The animation state {} could not be played because it couldn't be found ({})", name,
                   object().path());
        return false;
    }
    // The speed is that of a full 0 to 1 fade, so a partial one ends sooner: with a length of 0.3
    // s, a state at weight 0.4 reaches 1 after 0.18 s.
    const float speed = 1.0f / fadeLength;
    for (State& s : states_) {
        if (&s == target || !s.playing) continue;
        s.target = 0.0f;
        s.fadeSpeed = speed;
    }
    // A target still fading out keeps its time and weight and turns back from there, without a
    // jump in the pose.
    if (!target->playing) {
        target->playing = true;
        target->time = 0.0f;
        target->weight = 0.0f;
    }
    target->target = 1.0f;
    target->fadeSpeed = speed;
    return true;
}

void Animation::stop() {
    for (State& s : states_) halt(s);
}

void Animation::stop(std::string_view name) {
    if (State* s = state(name)) halt(*s);
}

// fadeSpeed may keep its old value, as both ways of starting a state set it again.
void Animation::halt(State& s) {
    s.playing = false;
    s.weight = s.target = s.time = 0.0f;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.playing; });
}

bool Animation::isPlaying(std::string_view name) const {
    const State* s = state(name);
    return s && s->playing;
}

float Animation::weight(std::string_view name) const {
    const State* s = state(name);
    return s && s->playing ? s->weight : 0.0f;
}

float Animation::time(std::string_view name) const {
    const State* s = state(name);
    return s ? s->time : 0.0f;
}

void Animation::onActivate() {
    syncStates();
    if (playAutomatically_) play();
}

void Animation::onFrame() {
    advance(engine().time().deltaTime());
}

void Animation::advance(float seconds) {
    std::vector<PoseBlender::Layer> layers;
    for (State& s : states_) {
        if (!s.playing) continue;
        s.time += seconds;
        if (s.fadeSpeed > 0.0f) {
            // The step is clamped at the target, so a long frame cannot overshoot it: at speed 2,
            // a 0.1 s frame takes weight 0.9 to 1, not 1.1.
            const float step = s.fadeSpeed * seconds;
            s.weight = s.weight < s.target ? std::min(s.target, s.weight + step)
                                           : std::max(s.target, s.weight - step);
        }
        // The layer is added before the check that may stop the state, so a Once clip still gets
        // its last pose applied in the frame it ends.
        layers.push_back({s.clip.get(), s.time, s.weight});
        if ((s.target == 0.0f && s.weight <= 0.0f) || s.clip->finished(s.time)) s.playing = false;
    }
    if (!layers.empty()) PoseBlender::apply(object(), layers);
}

}  // namespace engine
