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
    const glm::vec3 local = (p - box.center) * box.axes;  // into the box's axes
    return box.center + box.axes * glm::clamp(local, -box.halfExtents, box.halfExtents);
}

enum class Verdict { Overlaps, Apart, Unsure };

// A shape known by its centre and a bounding ball against a box, in the box's axes: a centre
// inside the box settles it, and so does a ball clear of it.
Verdict ballAgainstBox(const OverlapVolume& box, const glm::vec3& center, float radius) {
    const glm::vec3 local = glm::abs((center - box.center) * box.axes);
    const glm::vec3 beyond = glm::max(local - box.halfExtents, glm::vec3(0.0f));
    const float outside2 = glm::dot(beyond, beyond);
    if (outside2 == 0.0f) return Verdict::Overlaps;
    return outside2 > radius * radius ? Verdict::Apart : Verdict::Unsure;
}

// Alternating projection between the segment and the box converges to the closest pair of points
// of the two convex sets; a few rounds are plenty at trigger precision.
bool capsuleBox(const OverlapVolume& cap, const OverlapVolume& box) {
    if (cap.a == cap.b) {
        const glm::vec3 d = closestOnBox(box, cap.a) - cap.a;
        return glm::dot(d, d) <= cap.radius * cap.radius;
    }
    const Verdict quick = ballAgainstBox(box, cap.center, 0.5f * glm::length(cap.b - cap.a) + cap.radius);
    if (quick != Verdict::Unsure) return quick == Verdict::Overlaps;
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

// Separating axes of two oriented boxes (Gottschalk's test, in the first box's axes): 3 + 3 face
// normals and 9 edge crossings. The small term added to the rotation's magnitudes keeps nearly
// parallel edges, whose crossings have no direction, from deciding anything.
bool boxBox(const OverlapVolume& p, const OverlapVolume& q) {
    const glm::mat3& pa = p.axes;
    const glm::vec3 d = q.center - p.center;
    const glm::vec3 t(glm::dot(d, pa[0]), glm::dot(d, pa[1]), glm::dot(d, pa[2]));
    const glm::vec3& a = p.halfExtents;
    // A centre inside the first box settles it, as for most bodies inside a volume.
    if (std::abs(t.x) <= a.x && std::abs(t.y) <= a.y && std::abs(t.z) <= a.z) return true;
    const glm::mat3& qa = q.axes;
    const glm::vec3& b = q.halfExtents;
    // So does the largest ball inside the second box reaching clearly into the first, as for most
    // bodies crossing a volume's side; the margin leaves touching to the full test.
    const glm::vec3 beyond = glm::max(glm::abs(t) - a, glm::vec3(0.0f));
    const float inner = 0.999f * std::min({b.x, b.y, b.z});
    if (glm::dot(beyond, beyond) < inner * inner) return true;
    glm::mat3 r, ar;  // r[j][i] = pa_i . qa_j
    for (int j = 0; j < 3; ++j) {
        r[j] = glm::vec3(glm::dot(pa[0], qa[j]), glm::dot(pa[1], qa[j]), glm::dot(pa[2], qa[j]));
        ar[j] = glm::abs(r[j]) + glm::vec3(1e-6f);
    }
    // The first box's faces, then the second's.
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > a[i] + b.x * ar[0][i] + b.y * ar[1][i] + b.z * ar[2][i]) return false;
    for (int j = 0; j < 3; ++j)
        if (std::abs(glm::dot(t, r[j])) > glm::dot(a, ar[j]) + b[j]) return false;
    // Edge i of the first box crossed with edge j of the second.
    constexpr int kNext[3] = {1, 2, 0}, kAfter[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        const int i1 = kNext[i], i2 = kAfter[i];
        for (int j = 0; j < 3; ++j) {
            const int j1 = kNext[j], j2 = kAfter[j];
            const float ra = a[i1] * ar[j][i2] + a[i2] * ar[j][i1];
            const float rb = b[j1] * ar[j2][i] + b[j2] * ar[j1][i];
            if (std::abs(t[i2] * r[j][i1] - t[i1] * r[j][i2]) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

OverlapVolume OverlapVolume::box(const glm::vec3& center, const glm::quat& rotation,
                                 const glm::vec3& halfExtents) {
    OverlapVolume v;
    v.kind = Kind::Box;
    v.center = center;
    v.axes = glm::mat3_cast(rotation);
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
    return transformed(position, glm::mat3_cast(r));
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
