#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

// Left-handed turns are clockwise seen from the axis tip toward the origin: glm's quaternion formula as is.
namespace engine::math {

namespace {

constexpr double kDegPerRad = 57.29577951308232;
// Below this cos(X) the Y and Z angles are indistinguishable; float noise alone stays far under it.
constexpr double kGimbalCos = 1e-5;
constexpr float kTinyLength = 1e-6f;

// [0, 360) as a float: a double just under 360 would round up to 360.0f.
float wrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const auto result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result + 0.0f;  // + 0.0f turns -0 into 0
}

// Right vector for a forward that is parallel to up: keeps world +X when it can, which reads as a
// pure pitch straight up or down.
glm::vec3 fallbackRight(const glm::vec3& forward) {
    for (const glm::vec3 candidate : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1)}) {
        const glm::vec3 right = candidate - forward * glm::dot(forward, candidate);
        if (glm::length(right) > kTinyLength) {
            return glm::normalize(right);
        }
    }
    return glm::vec3(1, 0, 0);  // unreachable for a unit forward
}

}  // namespace

glm::quat angleAxis(float degrees, const glm::vec3& axis) {
    const float length = glm::length(axis);
    if (!(length > kTinyLength) || !std::isfinite(degrees)) {
        return glm::quat(1, 0, 0, 0);
    }
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

glm::quat fromEuler(const glm::vec3& degrees) {
    return angleAxis(degrees.y, {0, 1, 0}) * angleAxis(degrees.x, {1, 0, 0}) *
           angleAxis(degrees.z, {0, 0, 1});
}

glm::vec3 toEuler(const glm::quat& rotation) {
    const glm::dquat q = glm::normalize(glm::dquat(rotation));
    // Matrix elements m<row><col> of R = Ry * Rx * Rz.
    const double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    const double m01 = 2.0 * (q.x * q.y - q.w * q.z);
    const double m02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double m12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double m20 = 2.0 * (q.x * q.z - q.w * q.y);
    const double m21 = 2.0 * (q.y * q.z + q.w * q.x);
    const double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);

    const double cosX = std::hypot(m02, m22);
    if (cosX < kGimbalCos) {
        // Gimbal lock: Z = 0 and the whole turn about the vertical goes into Y.
        const double x = m12 < 0.0 ? 90.0 : -90.0;
        const double y = std::atan2(-m20, m00) * kDegPerRad;
        return {wrapDegrees(x), wrapDegrees(y), 0.0f};
    }
    const double x = std::atan2(-m12, cosX);
    const double y = std::atan2(m02, m22);
    // Z from what is left after undoing Y (rows of Ry(-y) * R), which stays well conditioned even
    // when Y itself was read from small numbers.
    const double cy = std::cos(y);
    const double sy = std::sin(y);
    const double z = std::atan2(-(cy * m01 - sy * m21), cy * m00 - sy * m20);
    return {wrapDegrees(x * kDegPerRad), wrapDegrees(y * kDegPerRad), wrapDegrees(z * kDegPerRad)};
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (!(length > kTinyLength)) {
        return glm::quat(1, 0, 0, 0);
    }
    const glm::vec3 f = forward / length;
    glm::vec3 right = glm::cross(up, f);
    const float rightLength = glm::length(right);
    right =
        rightLength > kTinyLength * std::max(1.0f, glm::length(up)) ? right / rightLength : fallbackRight(f);
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float lerp(float a, float b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * clamp01(t);
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
    t = clamp01(t);
    glm::quat to = b;
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {  // q and -q are the same turn; take the nearer one
        to = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f) {
        return glm::normalize(a + (to - a) * t);
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    return glm::normalize(a * (std::sin((1.0f - t) * theta) / sinTheta) +
                          to * (std::sin(t * theta) / sinTheta));
}

// A negative maxDelta moves away from the target.
float moveTowards(float current, float target, float maxDelta) {
    const float diff = target - current;
    if (std::abs(diff) <= maxDelta) {
        return target;
    }
    return current + (diff > 0.0f ? maxDelta : -maxDelta);
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 diff = target - current;
    const float distance = glm::length(diff);
    if (distance <= maxDelta || distance == 0.0f) {
        return target;
    }
    return current + diff / distance * maxDelta;
}

// [0, length); a length that is not positive yields 0.
float repeat(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    const float wrapped = t - std::floor(t / length) * length;
    return wrapped >= length || wrapped < 0.0f ? 0.0f : wrapped;
}

float deltaAngle(float fromDegrees, float toDegrees) {
    const float delta = repeat(toDegrees - fromDegrees, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float inverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return clamp01((value - a) / (b - a));
}

}  // namespace engine::math
