#include "engine/physics/WorldPose.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace {

// A chain of transforms, each turned about its own axis, scaled and offset, so no two levels'
// rotations commute and every scale shows in the position.
std::vector<engine::Transform> chainOf(int depth) {
    std::vector<engine::Transform> chain(static_cast<std::size_t>(depth));
    for (int i = 0; i < depth; ++i) {
        engine::Transform& t = chain[static_cast<std::size_t>(i)];
        const float f = static_cast<float>(i + 1);
        t.setLocalPosition({0.3f * f, -1.7f + 0.1f * f, 2.9f / f});
        t.setLocalRotation(
            glm::angleAxis(0.37f * f, glm::normalize(glm::vec3(std::sin(f), 1.0f, std::cos(f)))));
        t.setLocalScale({1.0f + 0.05f * f, 0.8f, 1.3f - 0.02f * f});
        if (i > 0) t.setParentRaw(&chain[static_cast<std::size_t>(i - 1)]);
    }
    return chain;
}

// The physics step compares what it wrote with what it reads next step, and the pull writes
// through position() and rotation(): a pose off by one rounding would teleport a resting body.
TEST(WorldPose, MatchesTheTransformsOwnWorldValuesToTheBit) {
    // Depths past the walk's own chain of 16 take the transform's accessors.
    for (int depth : {1, 2, 3, 5, 16, 17, 24}) {
        SCOPED_TRACE(depth);
        const std::vector<engine::Transform> chain = chainOf(depth);
        const engine::Transform& leaf = chain.back();
        const engine::WorldPose pose = engine::worldPoseOf(leaf);
        const glm::vec3 position = leaf.position();
        const glm::quat rotation = leaf.rotation();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(pose.position[i], position[i]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(pose.rotation[i], rotation[i]);
    }
}

}  // namespace
