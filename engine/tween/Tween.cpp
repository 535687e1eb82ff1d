#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

#include <cmath>

namespace engine {

detail::TweenData* Tween::data() const { return system_ ? system_->findTween(slot_, generation_) : nullptr; }

Tween& Tween::setEase(Ease ease, float amplitude, float period) {
    if (detail::TweenData* t = data()) {
        t->ease = ease;
        t->easeParams = {amplitude, period};
    }
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (detail::TweenData* t = data()) t->delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return *this;
}

Tween& Tween::setLoops(int loops) {
    if (detail::TweenData* t = data()) t->loops = loops;
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (detail::TweenData* t = data()) {
        t->loops = loops;
        t->loopType = type;
    }
    return *this;
}

Tween& Tween::setUpdate(UpdateClock clock) {
    if (detail::TweenData* t = data()) t->clock = clock;
    return *this;
}

Tween& Tween::setFrom(float value) { return setFrom(glm::vec3(value, 0.0f, 0.0f)); }

Tween& Tween::setFrom(const glm::vec2& value) { return setFrom(glm::vec3(value, 0.0f)); }

Tween& Tween::setFrom(const glm::vec3& value) {
    if (detail::TweenData* t = data()) {
        t->startAt = glm::vec4(value, 0.0f);
        t->hasStartAt = true;
    }
    return *this;
}

Tween& Tween::onStart(std::function<void()> callback) {
    if (detail::TweenData* t = data()) {
        if (!t->hooks) t->hooks = std::make_unique<detail::TweenHooks>();
        t->hooks->onStart = std::move(callback);
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (detail::TweenData* t = data()) {
        if (!t->hooks) t->hooks = std::make_unique<detail::TweenHooks>();
        t->hooks->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::kill(bool complete) {
    detail::TweenData* t = data();
    if (!t) return;
    if (complete) system_->finish(system_->indexOf(slot_), true);
    else system_->markDead(*t);
}

bool Tween::isActive() const { return data() != nullptr; }

}  // namespace engine
