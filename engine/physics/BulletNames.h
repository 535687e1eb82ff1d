#pragma once

#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace engine::bullet {

// What a Bullet object's user fields hold. A static collider, or a body of one collider: the
// collider and its id. A body of several (or of one set off from it): the body; each child
// shape holds its collider and id. So contacts and rays name colliders from what Bullet has just
// touched, without reading the body or the collider.
constexpr int kBodyTag = 1;
constexpr int kStaticTag = 2;
constexpr int kCompoundTag = 3;

// Ids are 64-bit; Bullet's user indices are ints, so an id takes two.
inline int lowHalf(std::uint64_t id) {
    return static_cast<int>(static_cast<std::uint32_t>(id));
}
inline int highHalf(std::uint64_t id) {
    return static_cast<int>(static_cast<std::uint32_t>(id >> 32));
}
inline std::uint64_t joined(int low, int high) {
    return std::uint64_t{static_cast<std::uint32_t>(high)} << 32 | static_cast<std::uint32_t>(low);
}

inline void name(btCollisionObject& o, int tag, Collider& c, std::uint64_t id) {
    o.setUserIndex(tag);
    o.setUserPointer(&c);
    o.setUserIndex2(lowHalf(id));
    o.setUserIndex3(highHalf(id));
}

inline void name(btCollisionShape& shape, Collider& c, std::uint64_t id) {
    shape.setUserPointer(&c);
    shape.setUserIndex(lowHalf(id));
    shape.setUserIndex2(highHalf(id));
}

// A collider as a Bullet object (and, in a compound, its child index) names it.
struct ColliderPart {
    Collider* collider = nullptr;
    std::uint64_t id = 0;
};

inline ColliderPart partOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kStaticTag || o->getUserIndex() == kBodyTag)
        return {static_cast<Collider*>(o->getUserPointer()), joined(o->getUserIndex2(), o->getUserIndex3())};
    if (o->getUserIndex() != kCompoundTag || !o->getCollisionShape()->isCompound()) return {};
    const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
    const int children = compound->getNumChildShapes();
    if (children == 0) return {};
    const btCollisionShape* child =
        compound->getChildShape(childIndex >= 0 && childIndex < children ? childIndex : 0);
    return {static_cast<Collider*>(child->getUserPointer()),
            joined(child->getUserIndex(), child->getUserIndex2())};
}

}  // namespace engine::bullet
