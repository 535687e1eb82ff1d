/*
 * Comparisons for vectors, rotations and Euler angles that allow for float rounding. Those
 * returning an AssertionResult print what differed when they fail.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine::math::test {

inline constexpr float kVecTolerance = 1e-4f;
inline constexpr float kDegTolerance = 1e-3f;

inline ::testing::AssertionResult near(const glm::vec3& actual, const glm::vec3& expected,
                                       float tolerance = kVecTolerance) {
    // Measures the distance as a whole, not per axis: being off by 1e-4 on all three axes is about
    // 1.7e-4 and fails. A NaN fails too, since it compares false.
    if (glm::length(actual - expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// q and -q are the same rotation.
inline ::testing::AssertionResult sameRotation(const glm::quat& a, const glm::quat& b) {
    // Both quaternions must be of unit length; the dot is then the cosine of half the angle
    // between them, and this limit allows about 0.16 degrees.
    if (std::abs(glm::dot(a, b)) >= 1.0f - 1e-6f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rotations differ, |dot| = " << std::abs(glm::dot(a, b));
}

// Euler angles compared on the circle, so 359.9999 matches 0.
inline ::testing::AssertionResult sameAngles(const glm::vec3& actual, const glm::vec3& expected,
                                             float tolerance = kDegTolerance) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(deltaAngle(actual[i], expected[i])) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
                   << expected.x << ", " << expected.y << ", " << expected.z << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

inline bool inDegreeRange(const glm::vec3& angles) {
    for (int i = 0; i < 3; ++i) {
        // Written as a negated range so that NaN is refused; 360 itself is outside.
        if (!(angles[i] >= 0.0f && angles[i] < 360.0f)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine::math::test
