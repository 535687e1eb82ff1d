/*
 * Turns a primitive or the listed geometry into a Bullet shape and a bounding box for the trigger
 * tests. Both start from shapeTriangles, which works around the origin. What happens to `center`
 * then differs: triangles() adds it unscaled, localVolume adds it scaled, and makeShape leaves it
 * out.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/BulletMath.h"

#include "engine/physics/TriangleMeshes.h"

namespace engine {

namespace {

// A wedge: flat base, vertical back face at +Z, slope rising from the front edge at -Z.
void rampTriangles(const glm::vec3& c, const glm::vec3& s, std::vector<glm::vec3>& v, std::vector<int>& i) {
    const float hx = s.x * 0.5f, hz = s.z * 0.5f, y0 = c.y - s.y * 0.5f, y1 = c.y + s.y * 0.5f;
    // Odd indices lie at +X; 4 and 5 are the top edge. Size (4, 2, 6) around the origin puts
    // vertex 0 at (-2, -1, -3) and vertex 5 at (2, 1, 3).
    v = {{c.x - hx, y0, c.z - hz}, {c.x + hx, y0, c.z - hz}, {c.x - hx, y0, c.z + hz},
         {c.x + hx, y0, c.z + hz}, {c.x - hx, y1, c.z + hz}, {c.x + hx, y1, c.z + hz}};
    i = {0, 4, 5, 0, 5, 1,   // slope
         2, 3, 5, 2, 5, 4,   // back
         0, 1, 3, 0, 3, 2,   // base
         0, 2, 4, 1, 5, 3};  // sides
}

void planeTriangles(const glm::vec3& c, const glm::vec3& s, std::vector<glm::vec3>& v, std::vector<int>& i) {
    const float hx = s.x * 0.5f, hz = s.z * 0.5f;
    v = {{c.x - hx, c.y, c.z - hz},
         {c.x + hx, c.y, c.z - hz},
         {c.x - hx, c.y, c.z + hz},
         {c.x + hx, c.y, c.z + hz}};
    // With positive sizes this winding makes both normals point to +Y.
    i = {0, 2, 3, 0, 3, 1};
}

}  // namespace

void MeshCollider::triangles(std::vector<glm::vec3>& v, std::vector<int>& i) const {
    shapeTriangles(v, i);
    for (glm::vec3& p : v) p += center;
}

void MeshCollider::shapeTriangles(std::vector<glm::vec3>& v, std::vector<int>& i) const {
    v.clear();
    i.clear();
    const glm::vec3 origin(0.0f);
    switch (primitive) {
        case Primitive::Box:
            boxTriangles(origin, size * 0.5f, v, i);
            return;
        case Primitive::Ramp:
            rampTriangles(origin, size, v, i);
            return;
        case Primitive::Plane:
            planeTriangles(origin, size, v, i);
            return;
        case Primitive::Custom:
            break;
    }
    v = vertices;
    // Triangles naming a vertex that does not exist are left out rather than read out of range.
    for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
        // An incomplete last triangle is dropped: seven indices give at most two triangles.
        const int a = indices[k], b = indices[k + 1], c = indices[k + 2];
        const int n = static_cast<int>(v.size());
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        i.insert(i.end(), {a, b, c});
    }
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const glm::vec3& scale) const {
    std::vector<glm::vec3> v;
    std::vector<int> idx;
    shapeTriangles(v, idx);
    // The answer comes from the world's record, so a collider not yet recorded with its body gets
    // a triangle mesh.
    if (attachedRigidbody()) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which then runs once after the loop.
        for (const glm::vec3& p : v) hull->addPoint(bullet::toBt(p * scale), false);
        hull->recalcLocalAabb();
        return hull;
    }
    return makeTriangleMesh(v, idx, scale);
}

OverlapVolume MeshCollider::localVolume(const glm::vec3& scale) const {
    std::vector<glm::vec3> v;
    std::vector<int> idx;
    shapeTriangles(v, idx);
    // Without vertices there is no v[0] to start from, so the result is a zero-size box at the
    // scaled centre.
    if (v.empty()) return OverlapVolume::box(center * scale, glm::quat(1, 0, 0, 0), glm::vec3(0.0f));
    glm::vec3 lo(v[0] * scale), hi(v[0] * scale);
    for (const glm::vec3& p : v) {
        // Scaling before comparing keeps lo below hi under a negative scale: x from 1 to 3 at
        // scale -2 gives -6 to -2.
        lo = glm::min(lo, p * scale);
        hi = glm::max(hi, p * scale);
    }
    return OverlapVolume::box((lo + hi) * 0.5f + center * scale, glm::quat(1, 0, 0, 0), (hi - lo) * 0.5f);
}

}  // namespace engine
