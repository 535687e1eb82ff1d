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

inline constexpr std::uint32_t kNoSequence = std::numeric_limits<std::uint32_t>::max();

// Only tweens that need them pay for these.
struct TweenHooks {
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::function<float()> get;
    std::function<void(float)> set;
};

struct TweenData {
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    glm::vec4 path{0.0f};      // Fast rotations: axis and angle of the turn, worked out at start
    glm::vec4 startAt{0.0f};   // setFrom value
    double elapsed = 0.0;      // own clock, standalone tweens only
    float duration = 0.0f;
    float delay = 0.0f;
    EaseParams easeParams;
    void* target = nullptr;
    const void* key = nullptr;  // what kill(target) matches
    std::shared_ptr<const LifeToken> life;
    std::unique_ptr<TweenHooks> hooks;
    std::uint32_t slot = 0;
    std::uint32_t sequence = kNoSequence;
    int loops = 1;
    TweenProperty property = TweenProperty::FloatPointer;
    Ease ease = Ease::Unset;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    UpdateClock clock = UpdateClock::Game;
    bool started = false;
    bool hasStartAt = false;
    bool dead = false;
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
