#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

// The tween system's storage: plain structs in contiguous vectors, walked once per frame.
namespace engine::detail {

enum class TweenProperty : std::uint8_t {
    FloatPointer,
    FloatAccessor,
    LocalPosition,
    WorldPosition,
    CanvasPosition,  // "world" position of a UI element, in canvas space
    LocalScale,
    LocalRotation,
    WorldRotation,
    AnchoredPosition,
    AnchoredPosition3D,
    CanvasAlpha,
};

// Floats and alphas; the rest are vectors and rotations.
inline constexpr bool isScalar(TweenProperty p) {
    return p == TweenProperty::FloatPointer || p == TweenProperty::FloatAccessor ||
           p == TweenProperty::CanvasAlpha;
}

inline constexpr std::uint32_t kNoSequence = std::numeric_limits<std::uint32_t>::max();

// Only tweens that need them pay for these.
struct TweenHooks {
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::function<float()> get;
    std::function<void(float)> set;
};

enum TweenFlag : std::uint8_t {
    kTweenStarted = 1u << 0,     // has read its start value
    kTweenDead = 1u << 1,        // ended or killed; compacted away after the walk
    kTweenInSequence = 1u << 2,  // its sequence drives it, not its own clock
    kTweenTracked = 1u << 3,     // ends when its life token says the target is gone
    kTweenInstant = 1u << 4,     // zero duration: jumps to its end
};

// What the walk reads for every tween, one record beside each TweenData (same index): a running
// tween costs these 48 bytes a frame, and nothing in it is written while it runs.
struct TweenRun {
    double begins = 0.0;  // own clock reading at which the delay is over (standalone tweens)
    double rate = 0.0;    // loops per second: 1 / duration
    void* target = nullptr;
    float from = 0.0f;  // scalar properties: start value and change (vector ones keep theirs in TweenData)
    float change = 0.0f;
    std::int32_t loops = 1;  // -1 endless, else at least 1
    TweenProperty property = TweenProperty::FloatPointer;
    Ease ease = Ease::Unset;
    LoopType loopType = LoopType::Restart;
    UpdateClock clock = UpdateClock::Game;
    std::uint8_t flags = 0;  // TweenFlag bits

    bool has(TweenFlag flag) const { return (flags & flag) != 0; }
};

// Everything else a tween has: read when it starts, ends or is set up, and by vector properties.
struct TweenData {
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    glm::vec4 path{0.0f};     // Fast rotations: axis and angle of the turn, worked out at start
    glm::vec4 startAt{0.0f};  // setFrom value
    float duration = 0.0f;
    float delay = 0.0f;
    EaseParams easeParams;
    const void* key = nullptr;  // what kill(target) matches
    std::shared_ptr<const LifeToken> life;
    std::unique_ptr<TweenHooks> hooks;
    std::uint32_t slot = 0;
    std::uint32_t sequence = kNoSequence;
    RotateMode rotateMode = RotateMode::Fast;
    bool hasStartAt = false;
};

// A live tween's two records, as handles and sequences reach them.
struct TweenEntry {
    TweenRun* run = nullptr;
    TweenData* data = nullptr;
    explicit operator bool() const { return run != nullptr; }
};

struct SequenceItem {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    double start = 0.0;
    std::function<void()> callback;  // set for appendCallback items, which hold no tween
    bool done = false;
};

struct SequenceData {
    std::vector<SequenceItem> items;
    std::function<void()> onComplete;
    double elapsed = 0.0;
    double duration = 0.0;
    double lastStart = 0.0;  // where join() places the next tween
    float delay = 0.0f;
    std::uint32_t slot = 0;
    UpdateClock clock = UpdateClock::Game;
    bool dead = false;
};

// Handles name a slot and its generation; a freed slot bumps the generation so old handles miss.
struct TweenSlot {
    std::uint32_t generation = 0;
    std::uint32_t index = 0;
    bool used = false;
    bool sequence = false;
};

}  // namespace engine::detail
