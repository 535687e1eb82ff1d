#include "engine/physics/OverlapVolume.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

glm::vec3 closestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= 1e-12f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Closest points of two segments (Ericson, Real-Time Collision Detection 5.1.9).
float segmentDistance2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    constexpr float kEps = 1e-12f;
    if (a <= kEps && e <= kEps) return glm::dot(r, r);
    if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 d = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(d, d);
}

glm::vec3 closestOnBox(const OverlapVolume& box, const glm::vec3& p) {
    const glm::vec3 local = glm::inverse(box.rotation) * (p - box.center);
    return box.center + box.rotation * glm::clamp(local, -box.halfExtents, box.halfExtents);
}

// Alternating projection between the segment and the box converges to the closest pair of points
// of the two convex sets; a few rounds are plenty at trigger precision.
bool capsuleBox(const OverlapVolume& cap, const OverlapVolume& box) {
    if (cap.a == cap.b) {
        const glm::vec3 d = closestOnBox(box, cap.a) - cap.a;
        return glm::dot(d, d) <= cap.radius * cap.radius;
    }
    glm::vec3 onSegment = closestOnSegment(cap.a, cap.b, box.center);
    const float r2 = cap.radius * cap.radius;
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 onBox = closestOnBox(box, onSegment);
        const glm::vec3 d = onBox - onSegment;
        if (glm::dot(d, d) <= r2) return true;
        onSegment = closestOnSegment(cap.a, cap.b, onBox);
    }
    const glm::vec3 d = closestOnBox(box, onSegment) - onSegment;
    return glm::dot(d, d) <= r2;
}

// Separating axes of two oriented boxes: 3 + 3 face normals and 9 edge crossings.
bool boxBox(const OverlapVolume& p, const OverlapVolume& q) {
    const glm::mat3 ra = glm::mat3_cast(p.rotation), rb = glm::mat3_cast(q.rotation);
    const glm::vec3 t = q.center - p.center;
    const glm::vec3 axesA[3] = {ra[0], ra[1], ra[2]};
    const glm::vec3 axesB[3] = {rb[0], rb[1], rb[2]};
    auto separated = [&](const glm::vec3& axis) {
        const float len2 = glm::dot(axis, axis);
        if (len2 < 1e-10f) return false;
        float projA = 0.0f, projB = 0.0f;
        for (int i = 0; i < 3; ++i) {
            projA += p.halfExtents[i] * std::abs(glm::dot(axesA[i], axis));
            projB += q.halfExtents[i] * std::abs(glm::dot(axesB[i], axis));
        }
        return std::abs(glm::dot(t, axis)) > projA + projB;
    };
    for (const auto& a : axesA)
        if (separated(a)) return false;
    for (const auto& b : axesB)
        if (separated(b)) return false;
    for (const auto& a : axesA)
        for (const auto& b : axesB)
            if (separated(glm::cross(a, b))) return false;
    return true;
}

}  // namespace

OverlapVolume OverlapVolume::box(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents) {
    OverlapVolume v;
    v.kind = Kind::Box;
    v.center = center;
    v.rotation = rotation;
    v.halfExtents = glm::abs(halfExtents);
    return v;
}

OverlapVolume OverlapVolume::capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    OverlapVolume v;
    v.kind = Kind::Capsule;
    v.a = a;
    v.b = b;
    v.center = (a + b) * 0.5f;
    v.radius = std::abs(radius);
    return v;
}

OverlapVolume OverlapVolume::transformed(const glm::vec3& position, const glm::quat& r) const {
    OverlapVolume v = *this;
    if (kind == Kind::Box) {
        v.center = position + r * center;
        v.rotation = r * rotation;
    } else {
        v.a = position + r * a;
        v.b = position + r * b;
        v.center = (v.a + v.b) * 0.5f;
    }
    return v;
}

void OverlapVolume::bounds(glm::vec3& min, glm::vec3& max) const {
    if (kind == Kind::Capsule) {
        min = glm::min(a, b) - glm::vec3(radius);
        max = glm::max(a, b) + glm::vec3(radius);
        return;
    }
    const glm::mat3 r = glm::mat3_cast(rotation);
    glm::vec3 extent(0.0f);
    for (int i = 0; i < 3; ++i) extent += glm::abs(r[i]) * halfExtents[i];
    min = center - extent;
    max = center + extent;
}

bool OverlapVolume::overlaps(const OverlapVolume& other) const {
    if (kind == Kind::Capsule && other.kind == Kind::Capsule) {
        const float r = radius + other.radius;
        return segmentDistance2(a, b, other.a, other.b) <= r * r;
    }
    if (kind == Kind::Capsule) return capsuleBox(*this, other);
    if (other.kind == Kind::Capsule) return capsuleBox(other, *this);
    return boxBox(*this, other);
}

}  // namespace engine
