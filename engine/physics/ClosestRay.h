#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine {

// The closest solid object along a segment through a Bullet world. Boxes are hit exactly: Bullet's
// own ray test against a convex shape stops within a tolerance that grows with the shape, enough
// to float a wheel centimetres above a ground box a few hundred metres long. Objects without
// contact response are passed through, and like Bullet's a ray starting inside a box misses it.
class ClosestRay : public btBroadphaseRayCallback {
public:
    ClosestRay(const btVector3& from, const btVector3& to, const btCollisionObject* ignore = nullptr);

    // Runs the query; false when nothing solid lies on the segment.
    bool cast(btCollisionWorld& world);
    // The same query among what `gather` found in a box holding the segment: the objects the
    // broadphase's own walk would visit, in the order it would, so the answer is the same. Many
    // rays in one small region (a vehicle's wheels) walk the broadphase once between them.
    bool castAmong(const std::vector<const btBroadphaseProxy*>& gathered);
    // What the world's broadphase holds in the box, in the order its walk finds it.
    static void gather(btCollisionWorld& world, const btVector3& min, const btVector3& max,
                       std::vector<const btBroadphaseProxy*>& out);

    const btCollisionObject* object() const { return object_; }
    int childIndex() const { return child_; }     // the compound child or triangle hit, -1 for a single shape
    float fraction() const { return fraction_; }  // along the segment, 0 at its start
    btVector3 point() const { return from_.lerp(to_, fraction_); }
    const btVector3& normal() const { return normal_; }  // unit, in world axes

    bool process(const btBroadphaseProxy* proxy) override;

private:
    void testBox(const btCollisionObject& object, const btBoxShape& box);
    void testShape(const btCollisionObject& object);

    btVector3 from_, to_;
    const btCollisionObject* ignore_;
    const btCollisionObject* object_ = nullptr;
    int child_ = -1;
    float fraction_ = 1.0f;
    btVector3 normal_{0, 1, 0};
};

}  // namespace engine
