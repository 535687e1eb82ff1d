/*
 * Builds a sequence's timeline through a chainable handle. Each call looks its record up again by
 * slot and generation, so on a sequence that has ended or been killed the setters change nothing
 * and still return the handle for chaining. The placing methods differ only in the start time they
 * hand to place(), which ties the tween to the sequence and stretches its duration.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

detail::SequenceData* TweenSequence::data() const {
    return system_ ? system_->findSequence(slot_, generation_) : nullptr;
}

// A tween that has ended, or that already belongs to a sequence, is ignored, so one tween is never
// driven by two timelines.
TweenSequence& TweenSequence::place(Tween tween, double start, bool moveJoinPoint) {
    detail::SequenceData* s = data();
    const detail::TweenEntry t = tween.entry();
    if (!s || !t || t.run->has(detail::kTweenInSequence)) return *this;
    t.run->flags |= detail::kTweenInSequence;
    t.data->sequence = s->slot;
    // An endless tween would hold the sequence forever; inside one it plays a single loop.
    if (t.run->loops == -1) t.run->loops = 1;
    // With delay 0.5, duration 1 and 2 loops the span is 2.5; placed at 3 it stretches the
    // sequence to 5.5, unless that already runs longer.
    const double span =
        static_cast<double>(t.data->delay) + static_cast<double>(t.data->duration) * t.run->loops;
    s->items.push_back({tween.slot_, tween.generation_, start, {}, false});
    if (moveJoinPoint) s->lastStart = start;
    s->duration = std::max(s->duration, start + span);
    return *this;
}

TweenSequence& TweenSequence::append(Tween tween) {
    const detail::SequenceData* s = data();
    return s ? place(tween, s->duration, true) : *this;
}

TweenSequence& TweenSequence::join(Tween tween) {
    const detail::SequenceData* s = data();
    return s ? place(tween, s->lastStart, false) : *this;
}

TweenSequence& TweenSequence::insert(float atSeconds, Tween tween) {
    const double at = std::isfinite(atSeconds) ? static_cast<double>(std::max(atSeconds, 0.0f)) : 0.0;
    return place(tween, at, true);
}

TweenSequence& TweenSequence::appendInterval(float seconds) {
    if (detail::SequenceData* s = data())
        if (std::isfinite(seconds) && seconds > 0.0f) s->duration += static_cast<double>(seconds);
    return *this;
}

TweenSequence& TweenSequence::appendCallback(std::function<void()> callback) {
    // The callback sits at the present end and takes no time. It leaves the join point alone, so a
    // later join() still lines up with the last placed tween.
    if (detail::SequenceData* s = data()) s->items.push_back({0, 0, s->duration, std::move(callback), false});
    return *this;
}

TweenSequence& TweenSequence::setDelay(float seconds) {
    if (detail::SequenceData* s = data()) s->delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return *this;
}

TweenSequence& TweenSequence::setUpdate(UpdateClock clock) {
    if (detail::SequenceData* s = data()) s->clock = clock;
    return *this;
}

TweenSequence& TweenSequence::onComplete(std::function<void()> callback) {
    if (detail::SequenceData* s = data()) s->onComplete = std::move(callback);
    return *this;
}

void TweenSequence::kill() {
    if (detail::SequenceData* s = data()) system_->killSequence(*s);
}

bool TweenSequence::isActive() const {
    return data() != nullptr;
}

float TweenSequence::duration() const {
    const detail::SequenceData* s = data();
    return s ? static_cast<float>(s->duration) : 0.0f;
}

}  // namespace engine
