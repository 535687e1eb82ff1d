#pragma once

#include <btBulletCollisionCommon.h>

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
