#pragma once

#include "engine/math/Transform.h"

#include <array>
#include <cstdint>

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

// The change counts of a transform and its parents when last noted: while they hold, so does its
// world pose, to the bit, and checking them reads one number a level instead of the locals.
class ChainStamp {
public:
    bool holds(const Transform& t) const {
        int i = 0;
        for (const Transform* p = &t; p; p = p->parent(), ++i)
            if (i >= depth_ || counts_[static_cast<std::size_t>(i)] != p->changes()) return false;
        return i == depth_;
    }
    // A chain deeper than it keeps is never held, so it is worked out every time.
    void note(const Transform& t) {
        depth_ = 0;
        for (const Transform* p = &t; p; p = p->parent()) {
            if (depth_ == kDeepest) {
                depth_ = -1;
                return;
            }
            counts_[static_cast<std::size_t>(depth_++)] = p->changes();
        }
    }
    void forget() { depth_ = -1; }

private:
    static constexpr int kDeepest = 8;
    std::array<std::uint64_t, kDeepest> counts_{};
    int depth_ = -1;  // -1: nothing noted
};

}  // namespace engine
