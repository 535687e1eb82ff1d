#pragma once

#include "engine/math/Transform.h"

namespace engine {

struct WorldPose {
    glm::vec3 position;
    glm::quat rotation;
};

// The world pose the transform's own position() and rotation() give, bit for bit, from one walk up
// its parents instead of one walk each: the physics step reads it for every body, static collider
// and volume, most of them a few levels deep in a level's tree.
inline WorldPose worldPoseOf(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation()};
    constexpr int kDeepest = 16;
    const Transform* chain[kDeepest];
    int depth = 0;
    glm::vec3 position = t.localPosition();
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        if (depth == kDeepest) return {t.position(), t.rotation()};
        chain[depth++] = p;
        position = p->localPosition() + p->localRotation() * (p->localScale() * position);
    }
    // rotation() multiplies from the root down; the same order keeps the same rounding.
    glm::quat rotation = chain[depth - 1]->localRotation();
    for (int i = depth - 2; i >= 0; --i) rotation = rotation * chain[i]->localRotation();
    return {position, rotation * t.localRotation()};
}

}  // namespace engine
