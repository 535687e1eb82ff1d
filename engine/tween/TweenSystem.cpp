/*
 * Creates, advances and ends tweens and sequences once a frame. A tween is a TweenRun and a
 * TweenData at the same index of two vectors, and handles reach them through a slot table that
 * records the current index. update() adds the frame's time to two clocks, steps the standalone
 * tweens, then lets the sequences drive theirs. Ending only sets a dead flag; compact() removes
 * the records after the walk, so indices hold while callbacks run. Callbacks can still grow the
 * vectors, so code that calls out must fetch records again by index afterwards.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Component.h"
#include "engine/core/Reaction.h"
#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/EaseCurves.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using detail::SequenceData;
using detail::TweenData;
using detail::TweenEntry;
using detail::TweenProperty;
using detail::TweenRun;

namespace {

struct Progress {
    float eased = 0.0f;
    bool finished = false;
};

glm::vec4 pack(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat unpack(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

// The eased value of loop `index` at `p` through it, with what the loop type does to it.
[[gnu::always_inline]] inline float easedAt(const TweenRun& r, const EaseParams& params, std::int64_t index,
                                            float p) {
    // Odd loops of a yoyo run backwards: a quarter into loop 1, p becomes 0.75. An incremental
    // tween adds whole loops instead, so halfway through loop 2 a linear ease gives 2.5 and the
    // value goes on from where the last loop ended.
    if (r.loopType == LoopType::Yoyo && (index & 1) != 0) p = 1.0f - p;
    float e = detail::easeCurve(r.ease, p, params);
    if (r.loopType == LoopType::Incremental) e += static_cast<float>(index);
    return e;
}

// An endless tween has no last loop, so completing it early uses the end of loop 0.
std::int64_t lastLoop(const TweenRun& r) {
    return r.loops < 0 ? 0 : r.loops - 1;
}

// A yoyo with an even number of loops ends on a reversed loop, so its final value is the start
// value.
Progress endProgress(const TweenRun& r, const TweenData& t) {
    return {easedAt(r, t.easeParams, lastLoop(r), 1.0f), true};
}

// Where the tween stands `active` seconds after its delay.
Progress progressAt(const TweenRun& r, const TweenData& t, double active) {
    // An instant tween keeps a rate of 0, so the division into loops below would hold it at its
    // start. It takes its end value at once, and with endless loops it stays there without
    // finishing.
    if (r.has(detail::kTweenInstant)) return {endProgress(r, t).eased, r.loops >= 0};
    // active >= 0, so truncation is floor without a library call.
    const double cycles = active * r.rate;
    // With duration 2 and 3 loops, 5 active seconds make 2.5 cycles: loop 2, halfway through. At 6
    // seconds the index reaches 3 and the exact end value is used instead of the start of a fourth
    // loop.
    const auto index = static_cast<std::int64_t>(cycles);
    if (r.loops >= 0 && index >= r.loops) return endProgress(r, t);
    return {easedAt(r, t.easeParams, index, static_cast<float>(cycles - static_cast<double>(index))), false};
}

// The target was stored as void*, so the cast must name the type the creating method passed in:
// SceneObject here, RectTransform for the canvas and anchored properties. A new property has to
// keep the two in step.
SceneObject& objectOf(const TweenRun& r) {
    return *static_cast<SceneObject*>(r.target);
}
RectTransform& rectOf(const TweenRun& r) {
    return *static_cast<RectTransform*>(r.target);
}

// The factor is not clamped, so an ease that overshoots or an incremental loop carries the value
// past `to`.
glm::vec3 lerp3(const TweenData& t, float e) {
    return glm::vec3(t.from) + (glm::vec3(t.to) - glm::vec3(t.from)) * e;
}
glm::vec2 lerp2(const TweenData& t, float e) {
    return glm::vec2(t.from) + (glm::vec2(t.to) - glm::vec2(t.from)) * e;
}
float lerp1(const TweenRun& r, float e) {
    return r.from + r.change * e;
}

// The shortest turn from `a` to `b`, as axis and angle (radians).
glm::vec4 turnBetween(const glm::quat& a, const glm::quat& b) {
    // This is the turn applied on the left of `a` to reach `b`, which is why alongTurn()
    // multiplies in the same order.
    glm::quat delta = b * glm::inverse(a);
    // A quaternion and its negation are the same rotation, and a negative w means a turn of more
    // than 180 degrees. A 270 degree turn has w near -0.707; negated, it becomes 90 degrees about
    // the opposite axis.
    if (delta.w < 0.0f) delta = -delta;
    // Rounding can push w slightly past 1, where acos would return NaN.
    const float angle = 2.0f * std::acos(std::clamp(delta.w, -1.0f, 1.0f));
    const float s = std::sqrt(std::max(0.0f, 1.0f - delta.w * delta.w));
    // With hardly any turn the axis has no usable length to divide by. The angle is then close to
    // zero, so a fixed axis serves.
    const glm::vec3 axis = s < 1e-6f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(delta.x, delta.y, delta.z) / s;
    return {axis, angle};
}

// Gives the start rotation at 0 and the target at 1; beyond 1 it keeps turning about the same
// axis.
glm::quat alongTurn(const TweenData& t, float e) {
    return glm::angleAxis(t.path.w * e, glm::vec3(t.path)) * unpack(t.from);
}

glm::quat parentRotation(const Transform& transform) {
    return transform.parent() ? transform.parent()->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void applyLocalRotation(const TweenRun& r, const TweenData& t, float e) {
    Transform& tr = objectOf(r).transform();
    switch (t.rotateMode) {
        case RotateMode::Fast:
            tr.setLocalRotation(alongTurn(t, e));
            break;
        case RotateMode::FastBeyond360:
            // Angles are blended one by one rather than along the shortest turn, so going from 0
            // to 720 degrees really makes two turns.
            tr.setLocalEulerAngles(lerp3(t, e));
            break;
        case RotateMode::LocalAxisAdd:
            // Here `to` is an offset, not a goal. Multiplying it on the right turns about the
            // object's own starting axes: (0, 90, 0) at 0.5 adds 45 degrees.
            tr.setLocalRotation(unpack(t.from) * math::fromEuler(glm::vec3(t.to) * e));
            break;
        case RotateMode::WorldAxisAdd: {
            const glm::quat p = parentRotation(tr);
            // The world rotation is p times the local one, so this product leaves the added turn
            // in front of p * from, about world axes. The parent's rotation is read anew at each
            // step, since it may turn meanwhile.
            tr.setLocalRotation(glm::inverse(p) * math::fromEuler(glm::vec3(t.to) * e) * p * unpack(t.from));
            break;
        }
    }
}

// The target must still exist here; callers check the life token first. An accessor's setter is
// game code that may add tweens and move both records, so nothing may read r or t after it
// returns.
void applyValue(const TweenRun& r, const TweenData& t, float e) {
    switch (r.property) {
        case TweenProperty::FloatPointer:
            *static_cast<float*>(r.target) = lerp1(r, e);
            break;
        case TweenProperty::FloatAccessor:
            t.hooks->set(lerp1(r, e));
            break;
        case TweenProperty::LocalPosition:
            objectOf(r).transform().setLocalPosition(lerp3(t, e));
            break;
        case TweenProperty::WorldPosition:
            objectOf(r).transform().setPosition(lerp3(t, e));
            break;
        case TweenProperty::CanvasPosition:
            rectOf(r).setPositionInCanvas(lerp2(t, e));
            break;
        case TweenProperty::LocalScale:
            objectOf(r).transform().setLocalScale(lerp3(t, e));
            break;
        case TweenProperty::LocalRotation:
            applyLocalRotation(r, t, e);
            break;
        case TweenProperty::WorldRotation:
            objectOf(r).transform().setRotation(alongTurn(t, e));
            break;
        case TweenProperty::AnchoredPosition:
            rectOf(r).setAnchoredPosition(lerp2(t, e));
            break;
        case TweenProperty::AnchoredPosition3D:
            rectOf(r).setAnchoredPosition3D(lerp3(t, e));
            break;
        case TweenProperty::CanvasAlpha:
            static_cast<CanvasGroup*>(r.target)->setAlpha(lerp1(r, e));
            break;
    }
}

// setFrom: put the target at the given start before the tween reads it.
void writeStart(const TweenRun& r, const TweenData& t) {
    const glm::vec4& v = t.startAt;
    switch (r.property) {
        case TweenProperty::FloatPointer:
            *static_cast<float*>(r.target) = v.x;
            break;
        case TweenProperty::FloatAccessor:
            t.hooks->set(v.x);
            break;
        case TweenProperty::LocalPosition:
            objectOf(r).transform().setLocalPosition(glm::vec3(v));
            break;
        case TweenProperty::WorldPosition:
            objectOf(r).transform().setPosition(glm::vec3(v));
            break;
        case TweenProperty::CanvasPosition:
            rectOf(r).setPositionInCanvas(glm::vec2(v));
            break;
        case TweenProperty::LocalScale:
            objectOf(r).transform().setLocalScale(glm::vec3(v));
            break;
        case TweenProperty::LocalRotation:
            // The value is in Euler degrees and goes through the transform, so captureStart()
            // reads it back in whichever form the rotate mode needs.
            objectOf(r).transform().setLocalEulerAngles(glm::vec3(v));
            break;
        case TweenProperty::WorldRotation:
            objectOf(r).transform().setEulerAngles(glm::vec3(v));
            break;
        case TweenProperty::AnchoredPosition:
            rectOf(r).setAnchoredPosition(glm::vec2(v));
            break;
        case TweenProperty::AnchoredPosition3D:
            rectOf(r).setAnchoredPosition3D(glm::vec3(v));
            break;
        case TweenProperty::CanvasAlpha:
            static_cast<CanvasGroup*>(r.target)->setAlpha(v.x);
            break;
    }
}

float readScalar(const TweenRun& r, const TweenData& t) {
    switch (r.property) {
        case TweenProperty::FloatAccessor:
            return t.hooks->get();
        case TweenProperty::CanvasAlpha:
            return static_cast<CanvasGroup*>(r.target)->alpha();
        default:
            return *static_cast<float*>(r.target);
    }
}

// Reads the start value once, after the delay, so the tween continues from wherever the target is
// by then. Scalars store start and change in the run record, where the per-frame step finds them;
// vectors and rotations use TweenData.
void captureStart(TweenRun& r, TweenData& t) {
    if (detail::isScalar(r.property)) {
        r.from = readScalar(r, t);
        r.change = t.to.x - r.from;
        return;
    }
    switch (r.property) {
        case TweenProperty::LocalPosition:
            t.from = glm::vec4(objectOf(r).transform().localPosition(), 0.0f);
            break;
        case TweenProperty::WorldPosition:
            t.from = glm::vec4(objectOf(r).transform().position(), 0.0f);
            break;
        case TweenProperty::CanvasPosition:
            t.from = glm::vec4(rectOf(r).positionInCanvas(), 0.0f, 0.0f);
            break;
        case TweenProperty::LocalScale:
            t.from = glm::vec4(objectOf(r).transform().localScale(), 0.0f);
            break;
        case TweenProperty::LocalRotation: {
            const Transform& tr = objectOf(r).transform();
            if (t.rotateMode == RotateMode::FastBeyond360) {
                t.from = glm::vec4(tr.localEulerAngles(), 0.0f);
            } else {
                t.from = pack(tr.localRotation());
                // Only this mode heads for a fixed rotation along one turn. The two adding modes
                // need no path, because their `to` is applied on top of `from`.
                if (t.rotateMode == RotateMode::Fast)
                    t.path = turnBetween(tr.localRotation(), math::fromEuler(glm::vec3(t.to)));
            }
            break;
        }
        case TweenProperty::WorldRotation: {
            const glm::quat q = objectOf(r).transform().rotation();
            t.from = pack(q);
            t.path = turnBetween(q, math::fromEuler(glm::vec3(t.to)));
            break;
        }
        case TweenProperty::AnchoredPosition:
            t.from = glm::vec4(rectOf(r).anchoredPosition(), 0.0f, 0.0f);
            break;
        case TweenProperty::AnchoredPosition3D:
            t.from = glm::vec4(rectOf(r).anchoredPosition3D(), 0.0f);
            break;
        default:
            break;
    }
}

// A tween without a life token is never reported gone, so whatever it writes to has to outlive it.
bool targetGone(const TweenData& t) {
    return t.life && !t.life->alive;
}

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::install(Engine& engine) {
    // A second call returns the system already provided, so it is not added to the engine's Tweens
    // slot twice.
    if (TweenSystem* existing = engine.service<TweenSystem>()) return *existing;
    auto system = std::make_shared<TweenSystem>(engine);
    engine.provide(system);
    engine.addSystem(*system, SystemSlot::Tweens);
    return *system;
}

// --- making tweens ---------------------------------------------------------------------------

std::uint32_t TweenSystem::allocateSlot(bool sequence, std::size_t index) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        // A reused slot keeps the generation that compact() raised, which is what makes handles to
        // its former user miss.
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    detail::TweenSlot& s = slots_[slot];
    // The index is where the caller's next record will go, so callers pass the vector's size
    // before they add to it.
    s.index = static_cast<std::uint32_t>(index);
    s.used = true;
    s.sequence = sequence;
    return slot;
}

// Shared end of the creating methods. `target` is what gets written, `key` is what the kill
// methods compare, and `life` may be null for an untracked target. The two vectors must grow
// together, since one index serves both.
Tween TweenSystem::make(TweenProperty property, void* target, const void* key,
                        std::shared_ptr<const LifeToken> life, const glm::vec4& to, float duration) {
    const std::uint32_t slot = allocateSlot(false, tweens_.size());
    TweenRun& r = runs_.emplace_back();
    TweenData& t = tweens_.emplace_back();
    r.property = property;
    r.target = target;
    // Measured before this frame's time is added: a tween made at clock 10 and updated with 0.02
    // seconds is already 0.02 in at its first step.
    r.begins = clockNow(r.clock);
    t.key = key;
    if (life) r.flags |= detail::kTweenTracked;
    t.life = std::move(life);
    t.to = to;
    // NaN, infinite and negative durations become 0, which makes the tween instant and keeps the
    // rate below finite.
    t.duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    if (t.duration > 0.0f)
        r.rate = 1.0 / static_cast<double>(t.duration);
    else
        r.flags |= detail::kTweenInstant;
    t.slot = slot;
    return Tween(*this, slot, slots_[slot].generation);
}

// Without an owner nothing ends the tween when the float goes away, so the caller must kill it
// before then. The float's address is also the key for kill(const float*).
Tween TweenSystem::floatTo(float* value, float to, float duration, const Tracked* owner) {
    if (!value) {
        engine_.log().warn("tween of a null float ignored");
        return {};
    }
    return make(TweenProperty::FloatPointer, value, value, owner ? owner->lifeToken() : nullptr,
                glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
}

Tween TweenSystem::floatTo(std::function<float()> get, std::function<void(float)> set, float to,
                           float duration, const Tracked* owner) {
    if (!get || !set) {
        engine_.log().warn("tween without a getter or setter ignored");
        return {};
    }
    Tween handle = make(TweenProperty::FloatAccessor, nullptr, owner, owner ? owner->lifeToken() : nullptr,
                        glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
    // make() has just added this record at the back. The hooks live on the heap, so the functions
    // stay put even when the vector moves while one of them runs.
    TweenData& t = tweens_.back();
    t.hooks = std::make_unique<detail::TweenHooks>();
    // Game code: a getter or setter that fails leaves the value as it was, and the walk goes on.
    t.hooks->get = [&engine = engine_, get = std::move(get)] {
        float value = 0.0f;
        runReaction(engine, "tween getter", [&] { value = get(); });
        return value;
    };
    t.hooks->set = [&engine = engine_, set = std::move(set)](float value) {
        runReaction(engine, "tween setter", [&] { set(value); });
    };
    return handle;
}

Tween TweenSystem::localMove(SceneObject& object, const glm::vec3& to, float duration) {
    return make(TweenProperty::LocalPosition, &object, &object, object.lifeToken(), glm::vec4(to, 0.0f),
                duration);
}

Tween TweenSystem::move(SceneObject& object, const glm::vec3& to, float duration) {
    // An object with a RectTransform moves in canvas space, using only x and y. The life token
    // comes from the rect, as that is what gets written, but the key stays the object so that
    // kill(object) finds the tween.
    if (RectTransform* rect = object.getComponent<RectTransform>())
        return make(TweenProperty::CanvasPosition, rect, &object, rect->lifeToken(), glm::vec4(to, 0.0f),
                    duration);
    return make(TweenProperty::WorldPosition, &object, &object, object.lifeToken(), glm::vec4(to, 0.0f),
                duration);
}

Tween TweenSystem::scale(SceneObject& object, const glm::vec3& to, float duration) {
    return make(TweenProperty::LocalScale, &object, &object, object.lifeToken(), glm::vec4(to, 0.0f),
                duration);
}

Tween TweenSystem::localRotate(SceneObject& object, const glm::vec3& eulerDegrees, float duration,
                               RotateMode mode) {
    Tween handle = make(TweenProperty::LocalRotation, &object, &object, object.lifeToken(),
                        glm::vec4(eulerDegrees, 0.0f), duration);
    // captureStart() picks what to store by mode, so the mode has to be set before the first
    // update.
    tweens_.back().rotateMode = mode;
    return handle;
}

Tween TweenSystem::rotate(SceneObject& object, const glm::vec3& eulerDegrees, float duration) {
    return make(TweenProperty::WorldRotation, &object, &object, object.lifeToken(),
                glm::vec4(eulerDegrees, 0.0f), duration);
}

Tween TweenSystem::anchorMove(RectTransform& rect, const glm::vec2& to, float duration) {
    return make(TweenProperty::AnchoredPosition, &rect, &rect.object(), rect.lifeToken(),
                glm::vec4(to, 0.0f, 0.0f), duration);
}

Tween TweenSystem::anchorMove3D(RectTransform& rect, const glm::vec3& to, float duration) {
    return make(TweenProperty::AnchoredPosition3D, &rect, &rect.object(), rect.lifeToken(),
                glm::vec4(to, 0.0f), duration);
}

// Keyed by the group rather than its object, so kill(SceneObject) does not reach a fade.
Tween TweenSystem::fade(CanvasGroup& group, float alpha, float duration) {
    return make(TweenProperty::CanvasAlpha, &group, &group, group.lifeToken(),
                glm::vec4(alpha, 0.0f, 0.0f, 0.0f), duration);
}

// A sequence left empty has duration 0 and ends at the first update that reaches its delay, after
// which its handle adds nothing.
TweenSequence TweenSystem::sequence() {
    const std::uint32_t slot = allocateSlot(true, sequences_.size());
    sequences_.emplace_back().slot = slot;
    return TweenSequence(*this, slot, slots_[slot].generation);
}

// --- lookup ----------------------------------------------------------------------------------

TweenEntry TweenSystem::findTween(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= slots_.size()) return {};
    const detail::TweenSlot& s = slots_[slot];
    if (!s.used || s.sequence || s.generation != generation) return {};
    TweenRun& r = runs_[s.index];
    if (r.has(detail::kTweenDead)) return {};
    return {&r, &tweens_[s.index]};
}

SequenceData* TweenSystem::findSequence(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= slots_.size()) return nullptr;
    const detail::TweenSlot& s = slots_[slot];
    if (!s.used || !s.sequence || s.generation != generation) return nullptr;
    SequenceData& q = sequences_[s.index];
    return q.dead ? nullptr : &q;
}

std::size_t TweenSystem::activeTweens() const {
    return static_cast<std::size_t>(std::count_if(
        runs_.begin(), runs_.end(), [](const TweenRun& r) { return !r.has(detail::kTweenDead); }));
}

std::size_t TweenSystem::activeSequences() const {
    return static_cast<std::size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](const SequenceData& s) { return !s.dead; }));
}

// --- running ---------------------------------------------------------------------------------

void TweenSystem::frameUpdate() {
    update(engine_.time().deltaTime(), engine_.time().unscaledDeltaTime());
}

// Forced inline: as a call it costs a third of the walk.
[[gnu::always_inline]] inline bool TweenSystem::stepRunning(std::size_t i) {
    const TweenRun& r = runs_[i];
    // The records of the rest (ease parameters, vectors, the life token) are read only by the
    // tweens that have them.
    const TweenData& t = tweens_[i];
    if (r.has(detail::kTweenTracked) && targetGone(t)) return false;
    const double cycles = (clockNow(r.clock) - r.begins) * r.rate;
    const auto index = static_cast<std::int64_t>(cycles);
    if (r.loops >= 0 && index >= r.loops) return false;
    const float e = easedAt(r, t.easeParams, index, static_cast<float>(cycles - static_cast<double>(index)));
    if (r.property == TweenProperty::FloatPointer)
        *static_cast<float*>(r.target) = lerp1(r, e);
    else
        applyValue(r, t, e);
    return true;
}

void TweenSystem::update(float gameSeconds, float realSeconds) {
    // A callback that calls update() gets nothing done: a nested walk would add time twice, and
    // its compact() would shift records under the outer walk.
    if (updating_) return;
    walk(gameSeconds, realSeconds);
    if (deadTweens_ > 0 || deadSequences_ > 0) compact();
}

void TweenSystem::walk(float gameSeconds, float realSeconds) {
    // Callbacks are guarded, but a throwing target (a transform's setter) must not leave the flag
    // set: that would freeze every tween for good.
    struct Updating {
        bool& flag;
        explicit Updating(bool& f) : flag(f) { flag = true; }
        ~Updating() { flag = false; }
    } updating(updating_);
    // Both clocks move before any tween reads them, so the whole walk sees one reading of each.
    clocks_[0] += static_cast<double>(gameSeconds);
    clocks_[1] += static_cast<double>(realSeconds);
    // Tweens made by callbacks on the way land past `count` and start next frame.
    const std::size_t count = runs_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TweenRun& r = runs_[i];
        // One comparison rules out tweens that are dead, instant, in a sequence or not yet
        // started; being tracked makes no difference.
        if ((r.flags & ~detail::kTweenTracked) == detail::kTweenStarted) {
            if (stepRunning(i)) continue;
        } else if (r.has(detail::kTweenDead) || r.has(detail::kTweenInSequence)) {
            continue;
        }
        // advance() counts from before the delay, while `begins` lies after it, so the delay is
        // added back. With a delay of 2 and `begins` at 12, clock 12.5 gives 2.5 seconds, of which
        // 0.5 are active.
        advance(i, clockNow(runs_[i].clock) - runs_[i].begins + static_cast<double>(tweens_[i].delay));
    }
    // Sequences made by tween callbacks in this walk are already included here, while those made
    // by sequence callbacks wait for the next frame.
    const std::size_t sequenceCount = sequences_.size();
    for (std::size_t j = 0; j < sequenceCount; ++j) updateSequence(j, gameSeconds, realSeconds);
}

void TweenSystem::callBack(const std::function<void()>& callback, const char* moment) {
    runReaction(engine_, moment, callback);
}

void TweenSystem::markDead(std::size_t i) {
    TweenRun& r = runs_[i];
    // Counting a tween once keeps deadTweens_ equal to the number of records compact() will
    // remove.
    if (r.has(detail::kTweenDead)) return;
    r.flags |= detail::kTweenDead;
    ++deadTweens_;
}

bool TweenSystem::start(std::size_t i, bool withCallback) {
    // Set before the callback runs: if onStart kills the tween with complete, finish() must not
    // start it a second time.
    runs_[i].flags |= detail::kTweenStarted;
    if (tweens_[i].hasStartAt) writeStart(runs_[i], tweens_[i]);
    captureStart(runs_[i], tweens_[i]);
    if (withCallback && tweens_[i].hooks && tweens_[i].hooks->onStart) {
        // The callback may add tweens (moving the storage) or kill this one.
        const std::function<void()> callback = tweens_[i].hooks->onStart;
        callBack(callback, "tween onStart");
    }
    // The callback may have destroyed the target, and the caller writes to it next unless this
    // returns false.
    if (!runs_[i].has(detail::kTweenDead) && targetGone(tweens_[i])) markDead(i);
    return !runs_[i].has(detail::kTweenDead);
}

// Moves a tween to `seconds` since its beginning, delay included, and returns true once it is over
// for whatever reason. Both walk() and updateSequence() come through here, each with its own idea
// of time.
bool TweenSystem::advance(std::size_t i, double seconds) {
    if (runs_[i].has(detail::kTweenDead)) return true;
    if (targetGone(tweens_[i])) {
        markDead(i);
        return true;
    }
    if (seconds < static_cast<double>(tweens_[i].delay)) return false;
    if (!runs_[i].has(detail::kTweenStarted) && !start(i, true)) return true;
    const Progress p = progressAt(runs_[i], tweens_[i], seconds - static_cast<double>(tweens_[i].delay));
    applyValue(runs_[i], tweens_[i], p.eased);
    if (!p.finished) return false;
    // Moved out first because the callback may grow the storage. The tween is marked dead before
    // the call, so inside onComplete its handle is already inactive and a kill cannot complete it
    // again.
    std::function<void()> callback = tweens_[i].hooks ? std::move(tweens_[i].hooks->onComplete) : nullptr;
    markDead(i);
    if (callback) callBack(callback, "tween onComplete");
    return true;
}

// Jumps to the end from any point. A tween still in its delay is started first, because the end
// value is worked out from the captured start; with callbacks on, its onStart therefore runs
// before onComplete.
void TweenSystem::finish(std::size_t i, bool withCallbacks) {
    if (runs_[i].has(detail::kTweenDead)) return;
    if (targetGone(tweens_[i])) {
        markDead(i);
        return;
    }
    if (!runs_[i].has(detail::kTweenStarted) && !start(i, withCallbacks)) return;
    applyValue(runs_[i], tweens_[i], endProgress(runs_[i], tweens_[i]).eased);
    std::function<void()> callback =
        withCallbacks && tweens_[i].hooks ? std::move(tweens_[i].hooks->onComplete) : nullptr;
    markDead(i);
    if (callback) callBack(callback, "tween onComplete");
}

void TweenSystem::updateSequence(std::size_t j, float gameSeconds, float realSeconds) {
    if (sequences_[j].dead) return;
    SequenceData& s = sequences_[j];
    // A sequence keeps its own elapsed time, so an item's time is this less the sequence delay:
    // 1.5 elapsed with a delay of 1 puts the timeline at 0.5.
    s.elapsed += static_cast<double>(s.clock == UpdateClock::Real ? realSeconds : gameSeconds);
    const double now = s.elapsed - static_cast<double>(s.delay);
    if (now < 0.0) return;
    // Callbacks may grow either storage, so everything is re-read by index after each one.
    for (std::size_t k = 0; k < sequences_[j].items.size(); ++k) {
        detail::SequenceItem& item = sequences_[j].items[k];
        // Items are visited in the order they were added, not by start time, so two that fall due
        // in the same frame run in that order.
        if (item.done || now < item.start) continue;
        if (item.callback) {
            // Marked before the call, since a callback that appends to this sequence can move the
            // items and leave `item` dangling. The function is copied for the same reason.
            item.done = true;
            const std::function<void()> callback = item.callback;
            callBack(callback, "sequence callback");
        } else if (!findTween(item.slot, item.generation)) {
            // The tween was killed on its own. Its item is skipped, but its span still counts
            // towards the sequence's duration.
            item.done = true;
        } else {
            const double start = item.start;
            const bool ended = advance(indexOf(item.slot), now - start);
            // Fetched again by index, because callbacks inside advance() may have moved the items.
            if (ended) sequences_[j].items[k].done = true;
        }
        if (sequences_[j].dead) return;
    }
    // The duration is read again because a callback may have appended more, in which case the
    // sequence plays on.
    if (now >= sequences_[j].duration) finishSequence(j);
}

// Items appended by a callback during this loop are reached too, and their tweens jump straight to
// the end.
void TweenSystem::finishSequence(std::size_t j) {
    // Rounding can leave a tween a hair short of its end when the sequence's time is up.
    for (std::size_t k = 0; k < sequences_[j].items.size(); ++k) {
        detail::SequenceItem& item = sequences_[j].items[k];
        if (item.done) continue;
        item.done = true;
        if (item.callback) {
            const std::function<void()> callback = item.callback;
            callBack(callback, "sequence callback");
        } else if (findTween(item.slot, item.generation)) {
            finish(indexOf(item.slot), true);
        }
        if (sequences_[j].dead) return;
    }
    SequenceData& s = sequences_[j];
    std::function<void()> callback = std::move(s.onComplete);
    // Dead before onComplete, so killing the sequence from its own callback does nothing.
    s.dead = true;
    ++deadSequences_;
    if (callback) callBack(callback, "sequence onComplete");
}

// --- killing ---------------------------------------------------------------------------------

void TweenSystem::killSequence(SequenceData& s) {
    if (s.dead) return;
    s.dead = true;
    ++deadSequences_;
    for (const detail::SequenceItem& item : s.items)
        if (findTween(item.slot, item.generation)) markDead(indexOf(item.slot));
}

// Completing may run callbacks that add tweens with the same key. The count is taken first, so
// those survive and the loop ends.
int TweenSystem::killKey(const void* key, bool complete) {
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (runs_[i].has(detail::kTweenDead) || tweens_[i].key != key) continue;
        ++killed;
        if (complete)
            finish(i, true);
        else
            markDead(i);
    }
    return killed;
}

int TweenSystem::kill(const SceneObject& object, bool complete) {
    return killKey(&object, complete);
}
// Rect tweens are keyed by their object, so this also ends the object's other tweens, such as a
// localMove.
int TweenSystem::kill(const RectTransform& rect, bool complete) {
    return killKey(&rect.object(), complete);
}
int TweenSystem::kill(const Component& component, bool complete) {
    return killKey(&component, complete);
}
int TweenSystem::kill(const float* value, bool complete) {
    return killKey(value, complete);
}

void TweenSystem::killAll() {
    // Tweens go first, so killSequence() then finds none left alive and only marks the sequences.
    for (std::size_t i = 0; i < runs_.size(); ++i) markDead(i);
    for (SequenceData& s : sequences_) killSequence(s);
}

// Closes the gaps left by dead records while keeping the order. With a dead record at 0 and live
// ones at 1 and 2, these move to 0 and 1 and their slots are pointed there. Handles and sequence
// items name slots, not indices, so they need no change.
void TweenSystem::compact() {
    auto release = [this](std::uint32_t slot) {
        detail::TweenSlot& s = slots_[slot];
        s.used = false;
        // From here on, handles holding the old generation no longer match, even once the slot is
        // reused.
        ++s.generation;
        freeSlots_.push_back(slot);
    };
    std::size_t kept = 0;
    for (std::size_t r = 0; r < tweens_.size(); ++r) {
        if (runs_[r].has(detail::kTweenDead)) {
            release(tweens_[r].slot);
            continue;
        }
        // Skips moving a record onto itself, which would happen until the first gap.
        if (kept != r) {
            runs_[kept] = runs_[r];
            tweens_[kept] = std::move(tweens_[r]);
        }
        slots_[tweens_[kept].slot].index = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    // Both vectors are cut to the same length; the tail holds only dead or moved-from records.
    runs_.resize(kept);
    tweens_.resize(kept);
    kept = 0;
    for (std::size_t r = 0; r < sequences_.size(); ++r) {
        if (sequences_[r].dead) {
            release(sequences_[r].slot);
            continue;
        }
        if (kept != r) sequences_[kept] = std::move(sequences_[r]);
        slots_[sequences_[kept].slot].index = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    sequences_.resize(kept);
    deadTweens_ = 0;
    deadSequences_ = 0;
}

}  // namespace engine
