#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Free functions of the math layer, in the convention of Transform.h.
namespace engine::math {

// Rotation from Euler degrees (Z first, then X, then Y).
glm::quat fromEuler(const glm::vec3& degrees);
// Euler degrees of a rotation, each in [0, 360); X is decomposed within [-90, 90] first, so it
// reads [0, 90] or [270, 360).
glm::vec3 toEuler(const glm::quat& rotation);
// Rotation whose +Z points along forward and whose +Y is as close to up as possible.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
glm::quat angleAxis(float degrees, const glm::vec3& axis);

float lerp(float a, float b, float t);  // t clamped to [0, 1]
float lerpUnclamped(float a, float b, float t);
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);   // t clamped
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);  // t clamped, shortest path
float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
float deltaAngle(float fromDegrees, float toDegrees);  // in (-180, 180]
float repeat(float t, float length);
float inverseLerp(float a, float b, float value);  // clamped to [0, 1]
float clamp01(float v);

}  // namespace engine::math
