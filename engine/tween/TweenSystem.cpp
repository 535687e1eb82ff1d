#include "engine/tween/TweenSystem.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using detail::SequenceData;
using detail::TweenData;
using detail::TweenProperty;

namespace {

struct Progress {
    float eased = 0.0f;
    bool finished = false;
};

glm::vec4 pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

long long loopCount(const TweenData& t) { return t.loops == -1 ? -1 : std::max(t.loops, 1); }

float easedAt(const TweenData& t, long long index, float p) {
    if (t.loopType == LoopType::Yoyo && index % 2 == 1) p = 1.0f - p;
    float e = evaluateEase(t.ease, p, t.easeParams);
    if (t.loopType == LoopType::Incremental) e += static_cast<float>(index);
    return e;
}

// Where the tween stands `active` seconds after its delay.
Progress progressAt(const TweenData& t, double active) {
    const long long total = loopCount(t);
    if (t.duration <= 0.0f) return {easedAt(t, total < 0 ? 0 : total - 1, 1.0f), total >= 0};
    // active >= 0, so truncation is floor without a library call.
    const double cycles = active / static_cast<double>(t.duration);
    const auto index = static_cast<long long>(cycles);
    const double within = cycles - static_cast<double>(index);
    if (total >= 0 && index >= total) return {easedAt(t, total - 1, 1.0f), true};
    return {easedAt(t, index, static_cast<float>(within)), false};
}

Progress endProgress(const TweenData& t) {
    const long long total = loopCount(t);
    return {easedAt(t, total < 0 ? 0 : total - 1, 1.0f), true};
}

SceneObject& objectOf(const TweenData& t) { return *static_cast<SceneObject*>(t.target); }
RectTransform& rectOf(const TweenData& t) { return *static_cast<RectTransform*>(t.target); }

glm::vec3 lerp3(const TweenData& t, float e) { return glm::vec3(t.from) + (glm::vec3(t.to) - glm::vec3(t.from)) * e; }
glm::vec2 lerp2(const TweenData& t, float e) { return glm::vec2(t.from) + (glm::vec2(t.to) - glm::vec2(t.from)) * e; }
float lerp1(const TweenData& t, float e) { return t.from.x + (t.to.x - t.from.x) * e; }

// The shortest turn from `a` to `b`, as axis and angle (radians).
glm::vec4 turnBetween(const glm::quat& a, const glm::quat& b) {
    glm::quat delta = b * glm::inverse(a);
    if (delta.w < 0.0f) delta = -delta;
    const float angle = 2.0f * std::acos(std::clamp(delta.w, -1.0f, 1.0f));
    const float s = std::sqrt(std::max(0.0f, 1.0f - delta.w * delta.w));
    const glm::vec3 axis = s < 1e-6f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(delta.x, delta.y, delta.z) / s;
    return {axis, angle};
}

glm::quat alongTurn(const TweenData& t, float e) {
    return glm::angleAxis(t.path.w * e, glm::vec3(t.path)) * unpack(t.from);
}

glm::quat parentRotation(const Transform& transform) {
    return transform.parent() ? transform.parent()->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void applyLocalRotation(TweenData& t, float e) {
    Transform& tr = objectOf(t).transform();
    switch (t.rotateMode) {
        case RotateMode::Fast: tr.setLocalRotation(alongTurn(t, e)); break;
        case RotateMode::FastBeyond360: tr.setLocalEulerAngles(lerp3(t, e)); break;
        case RotateMode::LocalAxisAdd: tr.setLocalRotation(unpack(t.from) * math::fromEuler(glm::vec3(t.to) * e)); break;
        case RotateMode::WorldAxisAdd: {
            const glm::quat p = parentRotation(tr);
            tr.setLocalRotation(glm::inverse(p) * math::fromEuler(glm::vec3(t.to) * e) * p * unpack(t.from));
            break;
        }
    }
}

void applyValue(TweenData& t, float e) {
    switch (t.property) {
        case TweenProperty::FloatPointer: *static_cast<float*>(t.target) = lerp1(t, e); break;
        case TweenProperty::FloatAccessor: t.hooks->set(lerp1(t, e)); break;
        case TweenProperty::LocalPosition: objectOf(t).transform().setLocalPosition(lerp3(t, e)); break;
        case TweenProperty::WorldPosition: objectOf(t).transform().setPosition(lerp3(t, e)); break;
        case TweenProperty::CanvasPosition: rectOf(t).setPositionInCanvas(lerp2(t, e)); break;
        case TweenProperty::LocalScale: objectOf(t).transform().setLocalScale(lerp3(t, e)); break;
        case TweenProperty::LocalRotation: applyLocalRotation(t, e); break;
        case TweenProperty::WorldRotation: objectOf(t).transform().setRotation(alongTurn(t, e)); break;
        case TweenProperty::AnchoredPosition: rectOf(t).setAnchoredPosition(lerp2(t, e)); break;
        case TweenProperty::AnchoredPosition3D: rectOf(t).setAnchoredPosition3D(lerp3(t, e)); break;
        case TweenProperty::CanvasAlpha: static_cast<CanvasGroup*>(t.target)->setAlpha(lerp1(t, e)); break;
    }
}

// setFrom: put the target at the given start before the tween reads it.
void writeStart(TweenData& t) {
    const glm::vec4& v = t.startAt;
    switch (t.property) {
        case TweenProperty::FloatPointer: *static_cast<float*>(t.target) = v.x; break;
        case TweenProperty::FloatAccessor: t.hooks->set(v.x); break;
        case TweenProperty::LocalPosition: objectOf(t).transform().setLocalPosition(glm::vec3(v)); break;
        case TweenProperty::WorldPosition: objectOf(t).transform().setPosition(glm::vec3(v)); break;
        case TweenProperty::CanvasPosition: rectOf(t).setPositionInCanvas(glm::vec2(v)); break;
        case TweenProperty::LocalScale: objectOf(t).transform().setLocalScale(glm::vec3(v)); break;
        case TweenProperty::LocalRotation: objectOf(t).transform().setLocalEulerAngles(glm::vec3(v)); break;
        case TweenProperty::WorldRotation: objectOf(t).transform().setEulerAngles(glm::vec3(v)); break;
        case TweenProperty::AnchoredPosition: rectOf(t).setAnchoredPosition(glm::vec2(v)); break;
        case TweenProperty::AnchoredPosition3D: rectOf(t).setAnchoredPosition3D(glm::vec3(v)); break;
        case TweenProperty::CanvasAlpha: static_cast<CanvasGroup*>(t.target)->setAlpha(v.x); break;
    }
}

void captureStart(TweenData& t) {
    switch (t.property) {
        case TweenProperty::FloatPointer: t.from.x = *static_cast<float*>(t.target); break;
        case TweenProperty::FloatAccessor: t.from.x = t.hooks->get(); break;
        case TweenProperty::LocalPosition: t.from = glm::vec4(objectOf(t).transform().localPosition(), 0.0f); break;
        case TweenProperty::WorldPosition: t.from = glm::vec4(objectOf(t).transform().position(), 0.0f); break;
        case TweenProperty::CanvasPosition: t.from = glm::vec4(rectOf(t).positionInCanvas(), 0.0f, 0.0f); break;
        case TweenProperty::LocalScale: t.from = glm::vec4(objectOf(t).transform().localScale(), 0.0f); break;
        case TweenProperty::LocalRotation: {
            const Transform& tr = objectOf(t).transform();
            if (t.rotateMode == RotateMode::FastBeyond360) {
                t.from = glm::vec4(tr.localEulerAngles(), 0.0f);
            } else {
                t.from = pack(tr.localRotation());
                if (t.rotateMode == RotateMode::Fast)
                    t.path = turnBetween(tr.localRotation(), math::fromEuler(glm::vec3(t.to)));
            }
            break;
        }
        case TweenProperty::WorldRotation: {
            const glm::quat q = objectOf(t).transform().rotation();
            t.from = pack(q);
            t.path = turnBetween(q, math::fromEuler(glm::vec3(t.to)));
            break;
        }
        case TweenProperty::AnchoredPosition: t.from = glm::vec4(rectOf(t).anchoredPosition(), 0.0f, 0.0f); break;
        case TweenProperty::AnchoredPosition3D: t.from = glm::vec4(rectOf(t).anchoredPosition3D(), 0.0f); break;
        case TweenProperty::CanvasAlpha: t.from.x = static_cast<CanvasGroup*>(t.target)->alpha(); break;
    }
}

bool targetGone(const TweenData& t) { return t.life && !t.life->alive; }

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::install(Engine& engine) {
    if (TweenSystem* existing = engine.service<TweenSystem>()) return *existing;
    auto system = std::make_shared<TweenSystem>(engine);
    engine.provide(system);
    engine.addSystem(*system);
    return *system;
}

// --- making tweens ---------------------------------------------------------------------------

std::uint32_t TweenSystem::allocateSlot(bool sequence, std::size_t index) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    detail::TweenSlot& s = slots_[slot];
    s.index = static_cast<std::uint32_t>(index);
    s.used = true;
    s.sequence = sequence;
    return slot;
}

Tween TweenSystem::make(TweenProperty property, void* target, const void* key, std::shared_ptr<const LifeToken> life,
                        const glm::vec4& to, float duration) {
    const std::uint32_t slot = allocateSlot(false, tweens_.size());
    TweenData& t = tweens_.emplace_back();
    t.property = property;
    t.target = target;
    t.key = key;
    t.life = std::move(life);
    t.to = to;
    t.duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    t.slot = slot;
    return Tween(*this, slot, slots_[slot].generation);
}

Tween TweenSystem::floatTo(float* value, float to, float duration, const Tracked* owner) {
    if (!value) {
        engine_.log().warn("tween of a null float ignored");
        return {};
    }
    return make(TweenProperty::FloatPointer, value, value, owner ? owner->lifeToken() : nullptr,
                glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
}

Tween TweenSystem::floatTo(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                           const Tracked* owner) {
    if (!get || !set) {
        engine_.log().warn("tween without a getter or setter ignored");
        return {};
    }
    Tween handle = make(TweenProperty::FloatAccessor, nullptr, owner, owner ? owner->lifeToken() : nullptr,
                        glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
    TweenData& t = tweens_.back();
    t.hooks = std::make_unique<detail::TweenHooks>();
    t.hooks->get = std::move(get);
    t.hooks->set = std::move(set);
    return handle;
}

Tween TweenSystem::localMove(SceneObject& object, const glm::vec3& to, float duration) {
    return make(TweenProperty::LocalPosition, &object, &object, object.lifeToken(), glm::vec4(to, 0.0f), duration);
}

Tween TweenSystem::move(SceneObject& object, const glm::vec3& to, float duration) {
    if (RectTransform* rect = object.getComponent<RectTransform>())
        return make(TweenProperty::CanvasPosition, rect, &object, rect->lifeToken(), glm::vec4(to, 0.0f), duration);
    return make(TweenProperty::WorldPosition, &object, &object, object.lifeToken(), glm::vec4(to, 0.0f), duration);
}

Tween TweenSystem::scale(SceneObject& object, const glm::vec3& to, float duration) {
    return make(TweenProperty::LocalScale, &object, &object, object.lifeToken(), glm::vec4(to, 0.0f), duration);
}

Tween TweenSystem::localRotate(SceneObject& object, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    Tween handle = make(TweenProperty::LocalRotation, &object, &object, object.lifeToken(),
                        glm::vec4(eulerDegrees, 0.0f), duration);
    tweens_.back().rotateMode = mode;
    return handle;
}

Tween TweenSystem::rotate(SceneObject& object, const glm::vec3& eulerDegrees, float duration) {
    return make(TweenProperty::WorldRotation, &object, &object, object.lifeToken(), glm::vec4(eulerDegrees, 0.0f),
                duration);
}

Tween TweenSystem::anchorMove(RectTransform& rect, const glm::vec2& to, float duration) {
    return make(TweenProperty::AnchoredPosition, &rect, &rect.object(), rect.lifeToken(),
                glm::vec4(to, 0.0f, 0.0f), duration);
}

Tween TweenSystem::anchorMove3D(RectTransform& rect, const glm::vec3& to, float duration) {
    return make(TweenProperty::AnchoredPosition3D, &rect, &rect.object(), rect.lifeToken(), glm::vec4(to, 0.0f),
                duration);
}

Tween TweenSystem::fade(CanvasGroup& group, float alpha, float duration) {
    return make(TweenProperty::CanvasAlpha, &group, &group, group.lifeToken(), glm::vec4(alpha, 0.0f, 0.0f, 0.0f),
                duration);
}

TweenSequence TweenSystem::sequence() {
    const std::uint32_t slot = allocateSlot(true, sequences_.size());
    sequences_.emplace_back().slot = slot;
    return TweenSequence(*this, slot, slots_[slot].generation);
}

// --- lookup ----------------------------------------------------------------------------------

TweenData* TweenSystem::findTween(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= slots_.size()) return nullptr;
    const detail::TweenSlot& s = slots_[slot];
    if (!s.used || s.sequence || s.generation != generation) return nullptr;
    TweenData& t = tweens_[s.index];
    return t.dead ? nullptr : &t;
}

SequenceData* TweenSystem::findSequence(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= slots_.size()) return nullptr;
    const detail::TweenSlot& s = slots_[slot];
    if (!s.used || !s.sequence || s.generation != generation) return nullptr;
    SequenceData& q = sequences_[s.index];
    return q.dead ? nullptr : &q;
}

std::size_t TweenSystem::activeTweens() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenData& t) { return !t.dead; }));
}

std::size_t TweenSystem::activeSequences() const {
    return static_cast<std::size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](const SequenceData& s) { return !s.dead; }));
}

// --- running ---------------------------------------------------------------------------------

void TweenSystem::afterFrameUpdates() { update(engine_.time().deltaTime(), engine_.time().unscaledDeltaTime()); }

void TweenSystem::update(float gameSeconds, float realSeconds) {
    if (updating_) return;
    updating_ = true;
    // Tweens made by callbacks on the way land past `count` and start next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenData& t = tweens_[i];
        if (t.dead || t.sequence != detail::kNoSequence) continue;
        t.elapsed += static_cast<double>(t.clock == UpdateClock::Real ? realSeconds : gameSeconds);
        advance(i, t.elapsed);
    }
    const std::size_t sequenceCount = sequences_.size();
    for (std::size_t j = 0; j < sequenceCount; ++j) updateSequence(j, gameSeconds, realSeconds);
    updating_ = false;
    if (deadTweens_ > 0 || deadSequences_ > 0) compact();
}

void TweenSystem::markDead(TweenData& t) {
    if (t.dead) return;
    t.dead = true;
    ++deadTweens_;
}

bool TweenSystem::start(std::size_t i, bool withCallback) {
    TweenData& t = tweens_[i];
    t.started = true;
    if (t.hasStartAt) writeStart(t);
    captureStart(t);
    if (withCallback && t.hooks && t.hooks->onStart) {
        // The callback may add tweens (moving the storage) or kill this one.
        const std::function<void()> callback = t.hooks->onStart;
        callback();
    }
    TweenData& after = tweens_[i];
    if (!after.dead && targetGone(after)) markDead(after);
    return !after.dead;
}

bool TweenSystem::advance(std::size_t i, double seconds) {
    {
        TweenData& t = tweens_[i];
        if (t.dead) return true;
        if (targetGone(t)) {
            markDead(t);
            return true;
        }
        if (seconds < static_cast<double>(t.delay)) return false;
        if (!t.started && !start(i, true)) return true;
    }
    TweenData& t = tweens_[i];
    const Progress p = progressAt(t, seconds - static_cast<double>(t.delay));
    applyValue(t, p.eased);
    if (!p.finished) return false;
    TweenData& done = tweens_[i];
    std::function<void()> callback = done.hooks ? std::move(done.hooks->onComplete) : nullptr;
    markDead(done);
    if (callback) callback();
    return true;
}

void TweenSystem::finish(std::size_t i, bool withCallbacks) {
    if (tweens_[i].dead) return;
    if (targetGone(tweens_[i])) {
        markDead(tweens_[i]);
        return;
    }
    if (!tweens_[i].started && !start(i, withCallbacks)) return;
    TweenData& t = tweens_[i];
    applyValue(t, endProgress(t).eased);
    TweenData& done = tweens_[i];
    std::function<void()> callback = withCallbacks && done.hooks ? std::move(done.hooks->onComplete) : nullptr;
    markDead(done);
    if (callback) callback();
}

void TweenSystem::updateSequence(std::size_t j, float gameSeconds, float realSeconds) {
    if (sequences_[j].dead) return;
    SequenceData& s = sequences_[j];
    s.elapsed += static_cast<double>(s.clock == UpdateClock::Real ? realSeconds : gameSeconds);
    const double now = s.elapsed - static_cast<double>(s.delay);
    if (now < 0.0) return;
    // Callbacks may grow either storage, so everything is re-read by index after each one.
    for (std::size_t k = 0; k < sequences_[j].items.size(); ++k) {
        detail::SequenceItem& item = sequences_[j].items[k];
        if (item.done || now < item.start) continue;
        if (item.callback) {
            item.done = true;
            const std::function<void()> callback = item.callback;
            callback();
        } else if (findTween(item.slot, item.generation) == nullptr) {
            item.done = true;
        } else {
            const double start = item.start;
            const bool ended = advance(indexOf(item.slot), now - start);
            if (ended) sequences_[j].items[k].done = true;
        }
        if (sequences_[j].dead) return;
    }
    if (now >= sequences_[j].duration) finishSequence(j);
}

void TweenSystem::finishSequence(std::size_t j) {
    // Rounding can leave a tween a hair short of its end when the sequence's time is up.
    for (std::size_t k = 0; k < sequences_[j].items.size(); ++k) {
        detail::SequenceItem& item = sequences_[j].items[k];
        if (item.done) continue;
        item.done = true;
        if (item.callback) {
            const std::function<void()> callback = item.callback;
            callback();
        } else if (findTween(item.slot, item.generation) != nullptr) {
            finish(indexOf(item.slot), true);
        }
        if (sequences_[j].dead) return;
    }
    SequenceData& s = sequences_[j];
    std::function<void()> callback = std::move(s.onComplete);
    s.dead = true;
    ++deadSequences_;
    if (callback) callback();
}

// --- killing ---------------------------------------------------------------------------------

void TweenSystem::killSequence(SequenceData& s) {
    if (s.dead) return;
    s.dead = true;
    ++deadSequences_;
    for (const detail::SequenceItem& item : s.items)
        if (TweenData* t = findTween(item.slot, item.generation)) markDead(*t);
}

int TweenSystem::killKey(const void* key, bool complete) {
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tweens_[i].dead || tweens_[i].key != key) continue;
        ++killed;
        if (complete) finish(i, true);
        else markDead(tweens_[i]);
    }
    return killed;
}

int TweenSystem::kill(const SceneObject& object, bool complete) { return killKey(&object, complete); }
int TweenSystem::kill(const RectTransform& rect, bool complete) { return killKey(&rect.object(), complete); }
int TweenSystem::kill(const Component& component, bool complete) { return killKey(&component, complete); }
int TweenSystem::kill(const float* value, bool complete) { return killKey(value, complete); }

void TweenSystem::killAll() {
    for (TweenData& t : tweens_) markDead(t);
    for (SequenceData& s : sequences_) killSequence(s);
}

void TweenSystem::compact() {
    auto release = [this](std::uint32_t slot) {
        detail::TweenSlot& s = slots_[slot];
        s.used = false;
        ++s.generation;
        freeSlots_.push_back(slot);
    };
    std::size_t kept = 0;
    for (std::size_t r = 0; r < tweens_.size(); ++r) {
        if (tweens_[r].dead) {
            release(tweens_[r].slot);
            continue;
        }
        if (kept != r) tweens_[kept] = std::move(tweens_[r]);
        slots_[tweens_[kept].slot].index = static_cast<std::uint32_t>(kept);
        ++kept;
    }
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
