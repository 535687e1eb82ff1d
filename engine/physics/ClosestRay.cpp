/*
 * Finds the nearest object along a segment by letting broadphase candidates compete for one
 * shrinking fraction. Candidates come from the broadphase's own ray walk or from a list gathered
 * beforehand, and both routes pass them through the same filter, which sends boxes to a slab test
 * and other shapes to Bullet. A hit replaces the stored result only when strictly nearer. Nothing
 * resets that result, so each query needs a fresh instance.
 */
#include "engine/physics/ClosestRay.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Bullet's closest-hit callback that also remembers which part of the shape was hit.
struct PartHit : btCollisionWorld::ClosestRayResultCallback {
    int part = -1;
    PartHit(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet reports a hit only when it is nearer than the last, so the part kept at the end
        // belongs to the closest one.
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

ClosestRay::ClosestRay(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
    : from_(from), to_(to), ignore_(ignore) {
    // What the broadphase's ray walk needs, as Bullet's own world ray test sets it up.
    btVector3 dir = to - from;
    dir.normalize();
    for (int i = 0; i < 3; ++i)
        m_rayDirectionInverse[i] = dir[i] == 0.0f ? std::numeric_limits<float>::max() : 1.0f / dir[i];
    // A sign of 1 makes the slab test take the box's max corner as the near side on that axis.
    m_signs[0] = m_rayDirectionInverse[0] < 0.0f;
    m_signs[1] = m_rayDirectionInverse[1] < 0.0f;
    m_signs[2] = m_rayDirectionInverse[2] < 0.0f;
    // With a unit direction this is the segment's length, so the box test measures in world units
    // while fraction_ runs from 0 to 1.
    m_lambda_max = dir.dot(to - from);
}

bool ClosestRay::cast(btCollisionWorld& world) {
    world.getBroadphase()->rayTest(from_, to_, *this);
    return object_ != nullptr;
}

bool ClosestRay::castAmong(const std::vector<const btBroadphaseProxy*>& gathered) {
    // The broadphase's walk tests each leaf's box against the segment as here, then the object.
    for (const btBroadphaseProxy* proxy : gathered) {
        // The cast holds only for a btDbvtBroadphase, whose proxies carry their tree leaf. The
        // list points at live proxies, so it must be gathered again once objects leave the world.
        const btDbvtVolume& box = static_cast<const btDbvtProxy*>(proxy)->leaf->volume;
        const btVector3 bounds[2] = {box.Mins(), box.Maxs()};
        btScalar enter = 1.0f;
        if (btRayAabb2(from_, m_rayDirectionInverse, m_signs, bounds, enter, 0.0f, m_lambda_max))
            process(proxy);
    }
    return object_ != nullptr;
}

void ClosestRay::gather(btCollisionWorld& world, const btVector3& min, const btVector3& max,
                        std::vector<const btBroadphaseProxy*>& out) {
    struct Collect : btBroadphaseAabbCallback {
        std::vector<const btBroadphaseProxy*>& out;
        explicit Collect(std::vector<const btBroadphaseProxy*>& o) : out(o) {}
        bool process(const btBroadphaseProxy* proxy) override {
            out.push_back(proxy);
            return true;
        }
    } collect(out);
    out.clear();
    world.getBroadphase()->aabbTest(min, max, collect);
}

bool ClosestRay::process(const btBroadphaseProxy* proxy) {
    if (fraction_ <= 0.0f) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == ignore_ || !object->hasContactResponse()) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
        testBox(*object, static_cast<const btBoxShape&>(*shape));
    else
        testShape(*object);
    return true;
}

// Slabs in the box's own axes: the last face plane the segment crosses going in is where it enters.
void ClosestRay::testBox(const btCollisionObject& object, const btBoxShape& box) {
    const btTransform& frame = object.getWorldTransform();
    // The frame is rigid, so a fraction found in box space is also the fraction along the world
    // segment.
    const btVector3 a = frame.invXform(from_);
    const btVector3 d = frame.invXform(to_) - a;
    const btVector3 half = box.getHalfExtentsWithMargin();
    float enter = -std::numeric_limits<float>::max(), leave = std::numeric_limits<float>::max();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            // Parallel to this pair of faces, the segment either lies outside them and misses or
            // is not limited by them.
            if (a[i] < -half[i] || a[i] > half[i]) return;
            continue;
        }
        // With half 1, a segment from -3 to 1 on this axis has a = -3 and d = 4, so it enters at 2
        // / 4 = 0.5 and leaves at 4 / 4 = 1.
        float near = (-half[i] - a[i]) / d[i], far = (half[i] - a[i]) / d[i];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            axis = i;
        }
        leave = std::min(leave, far);
    }
    // A negative entry means the start is already past the entry face, inside the box or beyond
    // it. On a tie the object found first stays.
    if (axis < 0 || enter > leave || enter < 0.0f || enter >= fraction_) return;
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    fraction_ = enter;
    object_ = &object;
    child_ = -1;
    normal_ = frame.getBasis() * n;
}

void ClosestRay::testShape(const btCollisionObject& object) {
    PartHit hit(from_, to_);
    // Starting from the best fraction so far lets Bullet discard farther hits early.
    hit.m_closestHitFraction = fraction_;
    const btTransform start(btMatrix3x3::getIdentity(), from_), end(btMatrix3x3::getIdentity(), to_);
    btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(&object),
                                    object.getCollisionShape(), object.getWorldTransform(), hit);
    if (!hit.hasHit() || hit.m_closestHitFraction >= fraction_) return;
    fraction_ = hit.m_closestHitFraction;
    object_ = &object;
    child_ = hit.part;
    normal_ = hit.m_hitNormalWorld.normalized();
}

}  // namespace engine
