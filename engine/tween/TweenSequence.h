#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <functional>

namespace engine {

namespace detail {
struct SequenceData;
}

// A timeline of tweens played by the sequence's clock; the tweens' own clocks no longer count.
// A tween's slot in the timeline is its delay plus its loops (an endless tween counts one loop),
// so a delay inside a sequence postpones that tween within its slot and pushes later appends back.
// Configure a tween before adding it: the slot length is taken when it is added.
class TweenSequence {
public:
    TweenSequence() = default;

    // After everything already in the sequence.
    TweenSequence& append(Tween tween);
    // Together with the most recently appended (or joined) tween.
    TweenSequence& join(Tween tween);
    // At a fixed time from the sequence's start.
    TweenSequence& insert(float atSeconds, Tween tween);
    TweenSequence& appendInterval(float seconds);
    TweenSequence& appendCallback(std::function<void()> callback);
    TweenSequence& setDelay(float seconds);
    TweenSequence& setUpdate(UpdateClock clock);
    TweenSequence& onComplete(std::function<void()> callback);
    TweenSequence& play() { return *this; }

    // Ends the sequence and the tweens in it, without completion callbacks.
    void kill();
    bool isActive() const;
    float duration() const;

private:
    friend class TweenSystem;
    TweenSequence(TweenSystem& system, std::uint32_t slot, std::uint32_t generation)
        : system_(&system), slot_(slot), generation_(generation) {}
    detail::SequenceData* data() const;
    TweenSequence& place(Tween tween, double start, bool moveJoinPoint);

    TweenSystem* system_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
