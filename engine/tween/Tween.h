#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>

namespace engine {

class TweenSystem;
namespace detail {
struct TweenEntry;
}

// A handle to a running tween. Tweens play from the moment they are made; the setters below
// configure them before their first update (the same frame's after-frame moment). A handle whose
// tween has ended or been killed does nothing.
class Tween {
public:
    Tween() = default;

    Tween& setEase(Ease ease, float amplitude = kEaseParamDefault, float period = kEaseParamDefault);
    Tween& setDelay(float seconds);
    // 1, 0 (and anything below -1) play once; -1 loops forever. The one-argument form keeps the
    // loop type (Restart unless set).
    Tween& setLoops(int loops);
    Tween& setLoops(int loops, LoopType type);
    Tween& setUpdate(UpdateClock clock);
    // Starts from this value instead of the one the target has when the tween starts (for rotations:
    // Euler degrees).
    Tween& setFrom(float value);
    Tween& setFrom(const glm::vec2& value);
    Tween& setFrom(const glm::vec3& value);
    // Called once after the delay, when the tween takes its start value.
    Tween& onStart(std::function<void()> callback);
    // Called once after the last loop; not for endless loops, kills or destroyed targets.
    Tween& onComplete(std::function<void()> callback);
    // Tweens play on creation; this only reads well at the end of a chain.
    Tween& play() { return *this; }

    // Ends the tween; with complete it first jumps to the end and calls onComplete.
    void kill(bool complete = false);
    // Neither ended nor killed.
    bool isActive() const;

private:
    friend class TweenSystem;
    friend class TweenSequence;
    Tween(TweenSystem& system, std::uint32_t slot, std::uint32_t generation)
        : system_(&system), slot_(slot), generation_(generation) {}
    detail::TweenEntry entry() const;

    TweenSystem* system_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
