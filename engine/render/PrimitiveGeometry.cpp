/*
 * Turns a shape name and a detail level into vertices and triangle indices, without touching the
 * GPU. buildPrimitive picks a tessellation and a shape function; the shapes made here feed a
 * Builder, which collects flat faces, surfaces of revolution and discs into one mesh and hands it
 * over through take. Winding is settled in one place, Builder::triangle, from the vertex normals,
 * so shape code need not care about corner order but must supply outward normals. Hull, blade and
 * taper come from their own build functions.
 */
#include "engine/render/PrimitiveGeometry.h"

#include "engine/render/VehicleShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// How finely curved shapes are cut: segments around, rings pole to pole on a sphere (half of them
// on each capsule end).
struct Tessellation {
    int segments, rings;
};
constexpr Tessellation kFull{24, 12};
constexpr Tessellation kCoarse{12, 6};
constexpr float kPi = std::numbers::pi_v<float>;
// Needed because float sin(pi) is not exactly zero, so a sphere's last ring has a tiny radius
// instead of 0.
constexpr float kPole = 1e-5f;  // a ring this small is a pole

// Gathers one mesh. Vertices are appended and not merged, so faces that meet at an edge keep
// separate normals and the edge stays hard.
class Builder {
public:
    explicit Builder(int segments = kFull.segments) : segments_(segments) {}

    std::uint32_t vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        data_.vertices.push_back({p, n, uv});
        return static_cast<std::uint32_t>(data_.vertices.size() - 1);
    }

    // Turned so that it faces the way its vertices' normals point.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& v = data_.vertices;
        // The cross product gives the side the triangle faces now. On a cylinder's discs, centre
        // and two rim points in angle order give a +Y cross product, so the top keeps its order
        // and the bottom, with normal -Y, has b and c swapped.
        const glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(face, v[a].normal + v[b].normal + v[c].normal) < 0.0f) std::swap(b, c);
        data_.indices.insert(data_.indices.end(), {a, b, c});
    }

    // Corners must run in order around the outline, since the split is along the a-c diagonal.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // A flat rectangle through `centre` spanned by the half-axes u and v.
    void face(const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v, const glm::vec3& normal) {
        // The corner at -u + v gets uv (0, 0), so v points towards the texture's top row. The
        // cube's side faces pass +Y as v to keep their pictures upright.
        const std::uint32_t a = vertex(centre - u + v, normal, {0, 0});
        const std::uint32_t b = vertex(centre + u + v, normal, {1, 0});
        const std::uint32_t c = vertex(centre + u - v, normal, {1, 1});
        const std::uint32_t d = vertex(centre - u - v, normal, {0, 1});
        quad(a, b, c, d);
    }

    // Rings of a surface of revolution about Y: (radius, y, normal's radial and Y parts) per ring.
    struct Ring {
        float radius, y, normalRadial, normalY, v;
    };
    // Joins each ring to the next one in the list, so rings must be given in order along the
    // surface. Fewer than two rings make no triangles.
    void revolve(const std::vector<Ring>& rings) {
        const auto first = static_cast<std::uint32_t>(data_.vertices.size());
        for (const Ring& r : rings) {
            // Runs one step past the last segment: the extra vertex repeats the first position but
            // has u = 1 instead of 0, so the texture does not run backwards across the seam. With
            // 24 segments a ring holds 25 vertices.
            for (int s = 0; s <= segments_; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(segments_);
                const float angle = t * 2.0f * kPi;
                const glm::vec3 radial(std::sin(angle), 0.0f, std::cos(angle));
                vertex(radial * r.radius + glm::vec3(0, r.y, 0),
                       glm::normalize(radial * r.normalRadial + glm::vec3(0, r.normalY, 0)), {t, r.v});
            }
        }
        const auto stride = static_cast<std::uint32_t>(segments_ + 1);
        for (std::uint32_t ring = 0; ring + 1 < rings.size(); ++ring) {
            for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments_); ++s) {
                // a and b lie on this ring, d and c below them on the next. With a stride of 25,
                // segment 3 of ring 1 uses offsets 28, 29, 54 and 53 from first.
                const std::uint32_t a = first + ring * stride + s, b = a + 1;
                const std::uint32_t c = b + stride, d = a + stride;
                // Rings that collapse to a pole leave zero-area triangles; skip those.
                if (rings[ring].radius > kPole) triangle(a, b, c);
                // This triangle has its edge on the next ring, the other one on the current ring,
                // so each is tested against its own. A band that touches a pole keeps one triangle
                // per segment.
                if (rings[ring + 1].radius > kPole) triangle(a, c, d);
            }
        }
    }

    // Has its own rim vertices with vertical normals instead of sharing the side's, which keeps a
    // cylinder's rim sharp. The uv maps the texture's inscribed circle onto the disc.
    void disc(float y, float radius, float normalY) {
        const std::uint32_t centre = vertex({0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(data_.vertices.size());
        for (int s = 0; s <= segments_; ++s) {
            const float angle = static_cast<float>(s) / static_cast<float>(segments_) * 2.0f * kPi;
            const glm::vec2 c(std::sin(angle), std::cos(angle));
            vertex({c.x * radius, y, c.y * radius}, {0, normalY, 0}, glm::vec2(0.5f) + c * 0.5f);
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments_); ++s)
            triangle(centre, first + s, first + s + 1);
    }

    // Moves the mesh out, so a builder is finished after this call.
    MeshData take() { return std::move(data_); }

private:
    int segments_;
    MeshData data_;
};

// Rings of a half sphere of radius r from its pole (top when up) down to its equator at y.
std::vector<Builder::Ring> hemisphere(int sphereRings, float r, float equatorY, bool up, float v0, float v1) {
    std::vector<Builder::Ring> rings;
    const int n = sphereRings / 2;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;  // 0 at the pole
        const float polar = t * kPi * 0.5f;
        const float radial = std::sin(polar), vertical = std::cos(polar) * (up ? 1.0f : -1.0f);
        rings.push_back({r * radial, equatorY + r * vertical, radial, vertical, v0 + (v1 - v0) * t});
    }
    // The loop runs from pole to equator; a lower half is reversed to run from equator to pole, so
    // it can follow an upper half in one list from top to bottom.
    if (!up) std::reverse(rings.begin(), rings.end());
    return rings;
}

MeshData cube() {
    Builder b;
    const glm::vec3 x(0.5f, 0, 0), y(0, 0.5f, 0), z(0, 0, 0.5f);
    b.face(z, -x, y, {0, 0, 1});
    b.face(-z, x, y, {0, 0, -1});
    b.face(x, z, y, {1, 0, 0});
    b.face(-x, -z, y, {-1, 0, 0});
    b.face(y, x, z, {0, 1, 0});
    b.face(-y, x, -z, {0, -1, 0});
    return b.take();
}

MeshData sphere(Tessellation cut) {
    Builder b(cut.segments);
    std::vector<Builder::Ring> rings;
    for (int i = 0; i <= cut.rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(cut.rings);
        const float polar = t * kPi;
        rings.push_back(
            {0.5f * std::sin(polar), 0.5f * std::cos(polar), std::sin(polar), std::cos(polar), t});
    }
    b.revolve(rings);
    return b.take();
}

MeshData cylinder(Tessellation cut) {
    Builder b(cut.segments);
    b.revolve({{0.5f, 1.0f, 1, 0, 0}, {0.5f, -1.0f, 1, 0, 1}});
    b.disc(1.0f, 0.5f, 1.0f);
    b.disc(-1.0f, 0.5f, -1.0f);
    return b.take();
}

// The two equator rings, at y = 0.5 and y = -0.5, become neighbours in the joined list, so revolve
// makes the straight side between them. Texture v runs 0 to 0.25 over the top, to 0.75 down the
// side and to 1 at the bottom pole.
MeshData capsule(Tessellation cut) {
    Builder b(cut.segments);
    std::vector<Builder::Ring> rings = hemisphere(cut.rings, 0.5f, 0.5f, true, 0.0f, 0.25f);
    const std::vector<Builder::Ring> bottom = hemisphere(cut.rings, 0.5f, -0.5f, false, 1.0f, 0.75f);
    rings.insert(rings.end(), bottom.begin(), bottom.end());
    b.revolve(rings);
    return b.take();
}

MeshData plane() {
    Builder b;
    b.face({0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
    return b.take();
}

MeshData quadMesh() {
    Builder b;
    b.face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return b.take();
}

}  // namespace

MeshData buildPrimitive(PrimitiveMesh mesh, MeshDetail detail) {
    // Shapes made of flat faces ignore the cut; the taper takes just its segment count.
    const Tessellation cut = detail == MeshDetail::Full ? kFull : kCoarse;
    switch (mesh) {
        case PrimitiveMesh::Cube:
            return cube();
        case PrimitiveMesh::Sphere:
            return sphere(cut);
        case PrimitiveMesh::Cylinder:
            return cylinder(cut);
        case PrimitiveMesh::Capsule:
            return capsule(cut);
        case PrimitiveMesh::Plane:
            return plane();
        case PrimitiveMesh::Quad:
            return quadMesh();
        case PrimitiveMesh::Hull:
            return buildHull();
        case PrimitiveMesh::Blade:
            return buildBlade();
        case PrimitiveMesh::Taper:
            return buildTaper(cut.segments);
    }
    // Reached when the value matches no enumerator.
    return cube();
}

// Measured from the origin, not from the mesh's middle: the cube gives sqrt(0.75), about 0.866,
// and an empty mesh gives 0.
float boundingRadius(const MeshData& mesh) {
    float radius = 0.0f;
    for (const MeshVertex& v : mesh.vertices) radius = std::max(radius, glm::length(v.position));
    return radius;
}

}  // namespace engine
