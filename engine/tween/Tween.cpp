/*
 * Implements the handle through which a tween is configured and stopped. The tween's state lives
 * in the TweenSystem; each call looks it up again by slot and generation. When the lookup finds
 * nothing, setters change nothing and still return the handle, so a chain of calls keeps working.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

detail::TweenEntry Tween::entry() const {
    return system_ ? system_->findTween(slot_, generation_) : detail::TweenEntry{};
}

Tween& Tween::setEase(Ease ease, float amplitude, float period) {
    if (const detail::TweenEntry t = entry()) {
        t.run->ease = ease;
        t.data->easeParams = {amplitude, period};
    }
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (const detail::TweenEntry t = entry()) {
        // Negative, infinite and NaN delays count as 0.
        const float delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
        // Shifts the start by the difference, so a second call replaces the delay: 2 s followed by
        // 0.5 s moves begins back by 1.5.
        t.run->begins += static_cast<double>(delay) - static_cast<double>(t.data->delay);
        t.data->delay = delay;
    }
    return *this;
}

Tween& Tween::setLoops(int loops) {
    // -1 is endless; every other count below 1 plays once.
    if (const detail::TweenEntry t = entry()) t.run->loops = loops == -1 ? -1 : std::max(loops, 1);
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    setLoops(loops);
    if (const detail::TweenEntry t = entry()) t.run->loopType = type;
    return *this;
}

Tween& Tween::setUpdate(UpdateClock clock) {
    // The time played so far carries over to the other clock.
    if (const detail::TweenEntry t = entry()) {
        // Must run before clock is overwritten. With the old clock at 10, the new at 4 and begins
        // at 8, begins becomes 2, and 2 seconds remain played.
        t.run->begins += system_->clockNow(clock) - system_->clockNow(t.run->clock);
        t.run->clock = clock;
    }
    return *this;
}

// The narrower overloads pad with zeros and end in the vec3 one.
Tween& Tween::setFrom(float value) {
    return setFrom(glm::vec3(value, 0.0f, 0.0f));
}

Tween& Tween::setFrom(const glm::vec2& value) {
    return setFrom(glm::vec3(value, 0.0f));
}

Tween& Tween::setFrom(const glm::vec3& value) {
    if (const detail::TweenEntry t = entry()) {
        t.data->startAt = glm::vec4(value, 0.0f);
        t.data->hasStartAt = true;
    }
    return *this;
}

Tween& Tween::onStart(std::function<void()> callback) {
    if (const detail::TweenEntry t = entry()) {
        // Hooks are allocated with the first callback; setting the same callback again replaces
        // it.
        if (!t.data->hooks) t.data->hooks = std::make_unique<detail::TweenHooks>();
        t.data->hooks->onStart = std::move(callback);
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (const detail::TweenEntry t = entry()) {
        if (!t.data->hooks) t.data->hooks = std::make_unique<detail::TweenHooks>();
        t.data->hooks->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::kill(bool complete) {
    // Checked first because indexOf receives the slot without the generation and could not tell
    // that the handle is stale.
    if (!entry()) return;
    if (complete)
        system_->finish(system_->indexOf(slot_), true);
    else
        system_->markDead(system_->indexOf(slot_));
}

bool Tween::isActive() const {
    return static_cast<bool>(entry());
}

}  // namespace engine
