#pragma once

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenSequence.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class CanvasGroup;
class Component;
class RectTransform;
class SceneObject;
class Tracked;

// Owns every running tween and advances them once per frame, after the frame updates. Tweens end
// quietly when their target is destroyed. Defaults: ease OutQuad (Ease::Unset), one loop, loop
// type Restart, game time, no delay (docs/tweens.md).
class TweenSystem final : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Makes one, provides it as the engine's TweenSystem service and adds it to the frame.
    static TweenSystem& install(Engine& engine);

    // Plain floats. The owner, when given, ends the tween when it is destroyed.
    Tween floatTo(float* value, float to, float duration, const Tracked* owner = nullptr);
    Tween floatTo(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                  const Tracked* owner = nullptr);

    // Transforms; their target (for kill) is the object.
    Tween localMove(SceneObject& object, const glm::vec3& to, float duration);
    // World position; for a UI element (an object with a RectTransform) the canvas-space pivot, z ignored.
    Tween move(SceneObject& object, const glm::vec3& to, float duration);
    Tween scale(SceneObject& object, const glm::vec3& to, float duration);
    Tween localRotate(SceneObject& object, const glm::vec3& eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Fast);
    Tween rotate(SceneObject& object, const glm::vec3& eulerDegrees, float duration);  // world, Fast

    // UI; anchored positions count as the element's object for kill, a fade as the group.
    Tween anchorMove(RectTransform& rect, const glm::vec2& to, float duration);
    Tween anchorMove3D(RectTransform& rect, const glm::vec3& to, float duration);
    Tween fade(CanvasGroup& group, float alpha, float duration);

    TweenSequence sequence();

    // Kills every tween of the target (transforms and anchored positions of the object; a
    // component's own tweens such as a fade; a float). Returns how many ended. With complete they
    // jump to their end and call onComplete first.
    int kill(const SceneObject& object, bool complete = false);
    int kill(const RectTransform& rect, bool complete = false);
    int kill(const Component& component, bool complete = false);
    int kill(const float* value, bool complete = false);
    void killAll();

    // Tweens and sequences neither ended nor killed.
    std::size_t activeTweens() const;
    std::size_t activeSequences() const;

    // One step of both clocks; the frame calls it with the frame's scaled and real time.
    void update(float gameSeconds, float realSeconds);
    void frameUpdate() override;

private:
    friend class Tween;
    friend class TweenSequence;

    Tween make(detail::TweenProperty property, void* target, const void* key,
               std::shared_ptr<const LifeToken> life, const glm::vec4& to, float duration);
    std::uint32_t allocateSlot(bool sequence, std::size_t index);
    detail::TweenEntry findTween(std::uint32_t slot, std::uint32_t generation);
    detail::SequenceData* findSequence(std::uint32_t slot, std::uint32_t generation);
    std::size_t indexOf(std::uint32_t slot) const { return slots_[slot].index; }
    double clockNow(UpdateClock clock) const { return clocks_[clock == UpdateClock::Real ? 1 : 0]; }

    // The walk's common case, a started standalone tween inside its loops; false when tween i
    // needs advance() instead (its target is gone or its last loop is over). Inline in the walk.
    inline bool stepRunning(std::size_t i);
    void walk(float gameSeconds, float realSeconds);
    // Game code's callbacks: one that fails ends itself alone, with a log line.
    void callBack(const std::function<void()>& callback, const char* moment);
    // Drives tween i to `seconds` on its own timeline (delay included); true once it has ended.
    bool advance(std::size_t i, double seconds);
    bool start(std::size_t i, bool withCallback);
    void finish(std::size_t i, bool withCallbacks);
    void markDead(std::size_t i);
    void updateSequence(std::size_t j, float gameSeconds, float realSeconds);
    void finishSequence(std::size_t j);
    void killSequence(detail::SequenceData& s);
    int killKey(const void* key, bool complete);
    void compact();

    Engine& engine_;
    // Two records a tween at the same index: what the walk reads, and the rest.
    std::vector<detail::TweenRun> runs_;
    std::vector<detail::TweenData> tweens_;
    std::vector<detail::SequenceData> sequences_;
    std::vector<detail::TweenSlot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    // Game and real seconds since the system was made; a standalone tween's time is a reading of
    // its clock less the reading at which it began.
    std::array<double, 2> clocks_{};
    std::size_t deadTweens_ = 0;
    std::size_t deadSequences_ = 0;
    bool updating_ = false;
};

}  // namespace engine
