#include "engine/physics/ContactPass.h"

#include "engine/physics/PhysicsEvents.h"

#include "engine/core/Reaction.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletNames.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {

using bullet::toGlm;

// Manifold points closer than this count as touching.
constexpr float kTouchDistance = 0.02f;

// Stable sort by key in as few passes over the keys as digits of up to 11 bits cover the bits
// the keys use: linear passes where a comparison sort would take n log n branches it cannot
// predict.
template <typename Key>
void radixSort(std::vector<Key>& keys, std::vector<Key>& scratch, std::vector<std::uint32_t>& start,
               int bits) {
    constexpr int kMaxDigit = 11;
    const int passes = (bits + kMaxDigit - 1) / kMaxDigit;
    if (passes == 0) return;
    const int digit = (bits + passes - 1) / passes;
    const std::uint64_t mask = (std::uint64_t{1} << digit) - 1;
    scratch.resize(keys.size());
    for (int p = 0; p < passes; ++p) {
        const int shift = p * digit;
        start.assign(static_cast<std::size_t>(mask) + 2, 0);
        for (const Key& k : keys) ++start[((k.key >> shift) & mask) + 1];
        for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
        for (const Key& k : keys) scratch[start[(k.key >> shift) & mask]++] = k;
        keys.swap(scratch);
    }
}

int bitWidth(std::uint64_t v) {
    return 64 - std::countl_zero(v);
}

void callContact(SceneObject& o, bool start, const Contact& contact) {
    if (!(o.componentHooks() & kHookContact) || !o.alive() || !o.activeInHierarchy()) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.component(i);
        if (!c || !(c->type().hooks & kHookContact) || !c->isActiveAndEnabled()) continue;
        runReaction(*c, start ? "onContactStart" : "onContactEnd", [&] {
            if (start)
                c->onContactStart(contact);
            else
                c->onContactEnd(contact);
        });
    }
}

}  // namespace

void ContactPass::update(btCollisionDispatcher& dispatcher, std::uint64_t largestId, PhysicsEvents& events) {
    find(dispatcher, largestId);
    auto prev = contacts_.begin();
    auto now = found_.begin();
    while (prev != contacts_.end() || now != found_.end()) {
        if (now == found_.end() || (prev != contacts_.end() && *prev < *now)) {
            events.contact(false, *prev++);
        } else if (prev == contacts_.end() || *now < *prev) {
            events.contact(true, *now++);
        } else {
            ++prev;
            ++now;
        }
    }
    contacts_.swap(found_);
}

void ContactPass::find(btCollisionDispatcher& dispatcher, std::uint64_t largestId) {
    gather(dispatcher);
    // Sorting small keys and copying each pair once costs less than sorting the pairs themselves;
    // the sort is stable, so of a pair found twice the first in manifold order is kept. Both ids
    // fit in one key, the lower one's bits above the other's.
    found_.clear();
    const int bits = bitWidth(largestId);
    if (2 * bits > 64) {
        found_ = unsorted_;
        std::stable_sort(found_.begin(), found_.end());
        found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
        return;
    }
    order_.clear();
    for (std::size_t i = 0; i < unsorted_.size(); ++i)
        order_.push_back({unsorted_[i].idA << bits | unsorted_[i].idB, static_cast<std::uint32_t>(i)});
    radixSort(order_, scratch_, digitStarts_, 2 * bits);
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (i == 0 || order_[i].key != order_[i - 1].key) found_.push_back(unsorted_[order_[i].index]);
}

// The touching collider pairs of Bullet's manifolds, in manifold order.
void ContactPass::gather(btCollisionDispatcher& dispatcher) {
    // A manifold is about a kilobyte, read at its first point and at its end (the two objects,
    // the count): asked for a few manifolds ahead, both are in the cache when they are read.
    constexpr int kAhead = 6;
    constexpr std::size_t kSize = sizeof(btPersistentManifold);
    unsorted_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        if (i + kAhead < manifolds) {
            const char* ahead =
                reinterpret_cast<const char*>(dispatcher.getManifoldByIndexInternal(i + kAhead));
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + kSize - 48);
            __builtin_prefetch(ahead + kSize - 8);
        }
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const std::size_t first = unsorted_.size();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            if (cp.getDistance() > kTouchDistance) continue;
            bullet::ColliderPart a = bullet::partOf(m->getBody0(), cp.m_index0);
            bullet::ColliderPart b = bullet::partOf(m->getBody1(), cp.m_index1);
            if (!a.collider || !b.collider || a.collider == b.collider) continue;
            glm::vec3 normal = toGlm(cp.m_normalWorldOnB);
            if (b.id < a.id) {
                std::swap(a, b);
                normal = -normal;
            }
            const bool seen =
                std::any_of(unsorted_.begin() + static_cast<std::ptrdiff_t>(first), unsorted_.end(),
                            [&](const Pair& p) { return p.a == a.collider && p.b == b.collider; });
            if (!seen)
                unsorted_.push_back(
                    {a.collider, b.collider, a.id, b.id, toGlm(cp.getPositionWorldOnB()), normal});
            // Between two single shapes a manifold names one collider pair: its first touching point says it
            // all.
            if (m->getBody0()->getUserIndex() != bullet::kCompoundTag &&
                m->getBody1()->getUserIndex() != bullet::kCompoundTag)
                break;
        }
    }
}

void ContactPass::adopt(std::vector<Pair> pairs) {
    contacts_.insert(contacts_.end(), pairs.begin(), pairs.end());
    std::sort(contacts_.begin(), contacts_.end());
}

std::vector<ContactPass::Pair> ContactPass::takePairsOf(const Collider& c) {
    std::vector<Pair> ends;
    std::erase_if(contacts_, [&](const Pair& p) {
        if (p.a != &c && p.b != &c) return false;
        ends.push_back(p);
        return true;
    });
    return ends;
}

void ContactPass::deliver(bool start, const Pair& pair) {
    Rigidbody* bodyA = pair.a->attachedRigidbody();
    Rigidbody* bodyB = pair.b->attachedRigidbody();
    SceneObject& objectA = bodyA ? bodyA->object() : pair.a->object();
    SceneObject& objectB = bodyB ? bodyB->object() : pair.b->object();
    // Most objects have no contact hooks: then there is nothing to work out.
    if (!((objectA.componentHooks() | objectB.componentHooks()) & kHookContact)) return;
    const glm::vec3 va = bodyA ? bodyA->pointVelocity(pair.point) : glm::vec3(0.0f);
    const glm::vec3 vb = bodyB ? bodyB->pointVelocity(pair.point) : glm::vec3(0.0f);
    const Contact forA{pair.a, pair.b, bodyB, pair.point, pair.normalOnB, va - vb};
    const Contact forB{pair.b, pair.a, bodyA, pair.point, -pair.normalOnB, vb - va};
    callContact(objectA, start, forA);
    if (&objectB != &objectA) callContact(objectB, start, forB);
}

}  // namespace engine
