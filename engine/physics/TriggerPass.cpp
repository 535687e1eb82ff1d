#include "engine/physics/TriggerPass.h"

#include "engine/physics/PhysicsEvents.h"

#include "engine/core/Reaction.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletNames.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldPose.h"

#include <algorithm>

namespace engine {

namespace {

using bullet::toBt;
using bullet::toGlm;

struct VolumePose {
    glm::vec3 position;
    glm::quat rotation;
};

VolumePose volumePose(const Transform& t) {
    const WorldPose p = worldPoseOf(t);
    return {p.position, p.rotation};
}

bool contains(const VolumeGrid::Box& outer, const VolumeGrid::Box& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

// Collects what the broadphase holds inside a box.
struct BroadphaseCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>& out;
    explicit BroadphaseCollector(std::vector<const btCollisionObject*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Most objects a report reaches (a body's, a wall's) have no component that overrides its hooks.
void callTrigger(SceneObject& o, int kind, Collider& arg) {
    if (!(o.componentHooks() & kHookTrigger) || !o.alive() || !o.activeInHierarchy()) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.component(i);
        if (!c || !(c->type().hooks & kHookTrigger) || !c->isActiveAndEnabled()) continue;
        runReaction(*c,
                    kind == 0   ? "onTriggerEnter"
                    : kind == 1 ? "onTriggerStay"
                                : "onTriggerExit",
                    [&] {
                        if (kind == 0)
                            c->onTriggerEnter(arg);
                        else if (kind == 1)
                            c->onTriggerStay(arg);
                        else
                            c->onTriggerExit(arg);
                    });
    }
}

}  // namespace

void TriggerPass::setVolumes(const std::vector<VolumePart>& volumes) {
    // A volume that stays keeps the shape worked out for it, unless its fields changed.
    std::vector<Volume> next;
    next.reserve(volumes.size());
    auto old = registered_.begin();
    for (const VolumePart& part : volumes) {
        while (old != registered_.end() && old->id < part.id) ++old;
        Volume v{part.collider, part.id, part.body, {}};
        if (old != registered_.end() && old->id == part.id && old->collider == part.collider) {
            v = *old;
            v.body = part.body;
        }
        next.push_back(v);
    }
    registered_ = std::move(next);
    volumesStale_ = true;
}

void TriggerPass::volumeChanged(std::uint64_t id) {
    for (Volume& v : registered_)
        if (v.id == id) v.valid = false;
}

void TriggerPass::setSubjects(const std::vector<SolidPart>& parts) {
    subjects_.clear();
    subjectParts_.clear();
    std::unordered_map<std::uint64_t, OverlapVolume> kept;
    for (const SolidPart& p : parts) {
        const OverlapVolume local = bodyVolumes_[p.id];
        kept.emplace(p.id, local);
        SceneObject* bodyObject = &p.body->object() != &p.collider->object() ? &p.body->object() : nullptr;
        Subject subject{p.bullet, p.collider->lifeToken().get(), {}, 0, 0, {}, 0.0f};
        subject.centre = local.transformedCenter(glm::vec3(0.0f), glm::mat3(1.0f));
        // a hair more, so rounding in the shape's bounds never reaches past it
        subject.reach = local.reach() * 1.0001f + 1e-4f;
        subjects_.push_back(subject);
        subjectParts_.push_back({p.collider, p.body, p.id, &p.collider->object(), bodyObject, local});
    }
    bodyVolumes_.swap(kept);
}

void TriggerPass::clear() {
    overlaps_.clear();
    registered_.clear();
    volumesStale_ = true;
}

void TriggerPass::update(std::uint64_t step, PhysicsEvents& events) {
    step_ = step;
    staticShapes_.clear();
    findOverlaps(found_);
    auto prev = overlaps_.begin();
    auto now = found_.begin();
    while (prev != overlaps_.end() || now != found_.end()) {
        if (now == found_.end() || (prev != overlaps_.end() && *prev < *now)) {
            // What a pair that ended last saw of its hearers may be gone: an exit reads them afresh.
            events.trigger(Event::Exit, *prev->volume, *prev->other, nullptr, nullptr);
            ++prev;
        } else if (prev == overlaps_.end() || *now < *prev) {
            events.trigger(Event::Enter, *now->volume, *now->other, now->otherObject, now->otherBodyObject);
            ++now;
        } else {
            events.trigger(Event::Stay, *now->volume, *now->other, now->otherObject, now->otherBodyObject);
            ++prev;
            ++now;
        }
    }
    overlaps_.swap(found_);
}

// Volumes against the solid colliders of moving bodies, placed where this step left them: each
// collider looks up the volumes near it in a grid and tests their shapes exactly. Volumes and
// subjects are both in id order, so the pairs come out sorted as their ids are.
void TriggerPass::findOverlaps(std::vector<Pair>& found) {
    // How much larger than a collider's ball the box is whose volumes it keeps: colliders move
    // little in a step, so most steps look in no grid.
    constexpr float kNearMargin = 0.5f;
    // How many colliders ahead the body poses are fetched: each is in a Bullet body of its own,
    // most often no longer in the cache after the step.
    constexpr std::size_t kAhead = 8;
    found.clear();
    const bool volumesKept = !gatherVolumes();
    if (volumes_.empty()) return;
    hits_.clear();
    nextNear_.clear();
    nextNear_.reserve(near_.size() + subjects_.size());
    for (std::size_t s = 0; s < subjects_.size(); ++s) {
        if (s + kAhead < subjects_.size()) {
            __builtin_prefetch(&subjects_[s + kAhead].bullet->getWorldTransform());
            __builtin_prefetch(subjects_[s + kAhead].life);
        }
        Subject& subject = subjects_[s];
        const btTransform& frame = subject.bullet->getWorldTransform();
        const glm::vec3 origin = toGlm(frame.getOrigin());
        const glm::mat3 basis = toGlm(frame.getBasis());
        const glm::vec3 centre = origin + basis * subject.centre;
        const VolumeGrid::Box ball{centre - glm::vec3(subject.reach), centre + glm::vec3(subject.reach)};
        const std::uint32_t first = static_cast<std::uint32_t>(nextNear_.size());
        if (volumesKept && contains(subject.near, ball)) {
            // One or two volumes, most often: element by element, with no call.
            for (std::uint32_t k = subject.nearFirst; k < subject.nearFirst + subject.nearCount; ++k)
                nextNear_.push_back(near_[k]);
        } else {
            const Rigidbody* body = subjectParts_[s].body;
            subject.near = {ball.min - glm::vec3(kNearMargin), ball.max + glm::vec3(kNearMargin)};
            grid_.forEachOverlap(subject.near, [&](std::size_t v) {
                if (body != volumeBodies_[v]) nextNear_.push_back(static_cast<std::uint32_t>(v));
            });
        }
        subject.nearFirst = first;
        subject.nearCount = static_cast<std::uint32_t>(nextNear_.size()) - first;
        // Far from every volume, as most colliders are, it need not even be placed.
        if (subject.nearCount == 0) continue;
        const SubjectPart& part = subjectParts_[s];
        const OverlapVolume shape = part.local.transformed(origin, basis);
        VolumeGrid::Box box;
        shape.bounds(box.min, box.max);
        for (std::uint32_t k = first; k < first + subject.nearCount; ++k) {
            const std::uint32_t v = nextNear_[k];
            // Inside the bounds of a box in the world's axes, as most zones are, is inside the box.
            const bool inside = volumeAligned_[v] ? contains(volumeBoxes_[v], box) : false;
            if ((inside || (VolumeGrid::touches(volumeBoxes_[v], box) && volumeShapes_[v].overlaps(shape))) &&
                subject.life->alive)
                hits_.push_back({v, static_cast<std::uint32_t>(s)});
        }
    }
    near_.swap(nextNear_);
    pairsFromHits(found);
    if (std::any_of(volumeBodies_.begin(), volumeBodies_.end(), [](const Rigidbody* b) { return b; })) {
        addStaticOverlaps(found);
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }
}

// The hits come in subject order; counted out by volume (a stable counting sort) they come out
// in the order of both ids, written one after the other.
void TriggerPass::pairsFromHits(std::vector<Pair>& found) {
    hitStarts_.assign(volumes_.size() + 1, 0);
    for (const Hit& h : hits_) ++hitStarts_[h.volume + 1];
    for (std::size_t v = 1; v < hitStarts_.size(); ++v) hitStarts_[v] += hitStarts_[v - 1];
    sortedHits_.resize(hits_.size());
    for (const Hit& h : hits_) sortedHits_[hitStarts_[h.volume]++] = h;
    found.reserve(found.size() + sortedHits_.size());
    for (const Hit& h : sortedHits_) {
        const SubjectPart& part = subjectParts_[h.subject];
        found.push_back(
            {volumes_[h.volume], part.collider, volumeIds_[h.volume], part.id, part.object, part.bodyObject});
    }
}

// Volumes rarely move or change: the lists are only made again when one came, went or died, and
// a volume that moved is only placed again; true when any did.
bool TriggerPass::gatherVolumes() {
    bool died = false;
    moved_.clear();
    for (std::size_t i = 0; i < registered_.size(); ++i) {
        Volume& v = registered_[i];
        if (!v.collider->alive())
            died = true;
        else if (refresh(v))
            moved_.push_back(i);
    }
    if (!volumesStale_ && !died) {
        // Then the lists hold every registered volume, at the same index.
        if (moved_.empty()) return false;
        for (const std::size_t i : moved_) {
            const Volume& v = registered_[i];
            placeVolume(i, v);
            grid_.move(i, volumeBoxes_[i]);
        }
        if (grid_.crowded()) grid_.rebuild(volumeBoxes_);
        return true;
    }
    volumesStale_ = false;
    volumes_.clear();
    volumeIds_.clear();
    volumeBodies_.clear();
    volumeShapes_.clear();
    volumeBoxes_.clear();
    volumeAligned_.clear();
    for (const Volume& v : registered_) {
        if (!v.collider->alive()) continue;
        volumes_.push_back(v.collider);
        volumeIds_.push_back(v.id);
        volumeBodies_.push_back(v.body);
        volumeShapes_.emplace_back();
        volumeBoxes_.emplace_back();
        volumeAligned_.push_back(0);
        placeVolume(volumes_.size() - 1, v);
    }
    if (volumeBoxes_ != grid_.boxes()) grid_.rebuild(volumeBoxes_);
    return true;
}

void TriggerPass::placeVolume(std::size_t at, const Volume& v) {
    volumeShapes_[at] = v.shape;
    volumeBoxes_[at] = {v.min, v.max};
    volumeAligned_[at] = v.shape.kind == OverlapVolume::Kind::Box && v.shape.axes == glm::mat3(1.0f);
}

// A volume's shape is only worked out again when its pose changes; true when it did.
bool TriggerPass::refresh(Volume& v) {
    const Transform& t = v.collider->transform();
    if (v.valid && v.chain.holds(t)) return false;
    v.chain.note(t);
    const VolumePose pose = volumePose(t);
    if (v.valid && pose.position == v.position && pose.rotation == v.rotation) return false;
    v.shape = v.collider->worldVolume();
    v.shape.bounds(v.min, v.max);
    v.position = pose.position;
    v.rotation = pose.rotation;
    v.valid = true;
    return true;
}

// A volume on a body also sees static geometry, which the broadphase holds at its exact bounds.
void TriggerPass::addStaticOverlaps(std::vector<Pair>& found) {
    for (std::size_t v = 0; v < volumes_.size(); ++v) {
        if (!volumeBodies_[v]) continue;
        candidates_.clear();
        BroadphaseCollector collect(candidates_);
        broadphase_.aabbTest(toBt(volumeBoxes_[v].min), toBt(volumeBoxes_[v].max), collect);
        for (const btCollisionObject* o : candidates_) {
            if (o->getUserIndex() != bullet::kStaticTag) continue;
            auto* other = static_cast<Collider*>(o->getUserPointer());
            if (!other->alive()) continue;
            auto shape = staticShapes_.find(other);
            if (shape == staticShapes_.end())
                shape = staticShapes_.emplace(other, other->worldVolume()).first;
            if (volumeShapes_[v].overlaps(shape->second))
                found.push_back(
                    {volumes_[v], other, volumeIds_[v], bullet::partOf(o, 0).id, &other->object(), nullptr});
        }
    }
}

void TriggerPass::adopt(std::vector<Pair> pairs) {
    overlaps_.insert(overlaps_.end(), pairs.begin(), pairs.end());
    std::sort(overlaps_.begin(), overlaps_.end());
}

std::vector<TriggerPass::Pair> TriggerPass::takePairsOf(const Collider& c) {
    std::vector<Pair> exits;
    std::erase_if(overlaps_, [&](const Pair& p) {
        if (p.other == &c) {
            exits.push_back(p);
            return true;
        }
        return p.volume == &c;
    });
    return exits;
}

void TriggerPass::deliver(Event e, Collider& volume, Collider& other) {
    SceneObject& otherObject = other.object();
    Rigidbody* body = other.attachedRigidbody();
    SceneObject* bodyObject = body ? &body->object() : nullptr;
    deliver(e, volume, other, otherObject, bodyObject != &otherObject ? bodyObject : nullptr);
}

void TriggerPass::deliver(Event e, Collider& volume, Collider& other, SceneObject& otherObject,
                          SceneObject* otherBodyObject) {
    const int kind = static_cast<int>(e);
    SceneObject& volumeObject = volume.object();
    callTrigger(volumeObject, kind, other);
    if (&otherObject != &volumeObject) callTrigger(otherObject, kind, volume);
    if (otherBodyObject && otherBodyObject != &volumeObject) callTrigger(*otherBodyObject, kind, volume);
}

}  // namespace engine
