/*
 * Sizes a capsule for Bullet and for overlap tests through one shared scaling step, so the two
 * agree on radius and length; only the overlap volume carries the scaled center.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/BulletMath.h"

#include <algorithm>

namespace engine {

void CapsuleCollider::scaled(const glm::vec3& scale, float& r, float& halfSegment) const {
    const int axis = static_cast<int>(direction);
    const glm::vec3 s = glm::abs(scale);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
    r = std::abs(radius) * across;
    // The height includes both round caps, so the radius comes off each half, and a capsule no
    // longer than its diameter becomes a sphere. Radius 0.5 and height 2 along Y at scale (1, 3,
    // 2) give r = 1 and half = 3 - 1 = 2.
    halfSegment = std::max(0.0f, std::abs(height) * s[axis] * 0.5f - r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) const {
    float r = 0.0f, half = 0.0f;
    scaled(scale, r, half);
    switch (direction) {
        case Axis::X:
            return std::make_unique<btCapsuleShapeX>(r, half * 2.0f);
        case Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(r, half * 2.0f);
        case Axis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(r, half * 2.0f);
}

OverlapVolume CapsuleCollider::localVolume(const glm::vec3& scale) const {
    float r = 0.0f, half = 0.0f;
    scaled(scale, r, half);
    glm::vec3 axis(0.0f);
    axis[static_cast<int>(direction)] = half;
    const glm::vec3 c = center * scale;
    return OverlapVolume::capsule(c - axis, c + axis, r);
}

}  // namespace engine
