#pragma once

#include "engine/graphics/Model.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;  // v = 0 at the texture's top row
};

// Triangles of one built-in shape in the engine's own (left-handed) axes. Every triangle turns so
// that (b - a) x (c - a) points out of the surface; seen from outside it runs clockwise on screen.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// How finely the curved shapes (sphere, cylinder, capsule) are cut: Coarse is for surfaces that
// cover few pixels, where a quarter of the triangles looks the same.
enum class MeshDetail { Full, Coarse };

// The built-in shapes: Cube 1 x 1 x 1; Sphere 1 across; Cylinder and Capsule 1 across and 2 tall
// along Y; Plane 10 x 10 in XZ facing +Y; Quad 1 x 1 in XY facing -Z. All centred on the origin.
MeshData buildPrimitive(PrimitiveMesh mesh, MeshDetail detail = MeshDetail::Full);
inline constexpr std::size_t kPrimitiveMeshCount = 9;
// Whether the shape has a Coarse cut of its own.
inline bool curved(PrimitiveMesh mesh) {
    return mesh == PrimitiveMesh::Sphere || mesh == PrimitiveMesh::Cylinder ||
           mesh == PrimitiveMesh::Capsule || mesh == PrimitiveMesh::Taper;
}

// The radius of the smallest sphere about the origin that holds every vertex.
float boundingRadius(const MeshData& mesh);

}  // namespace engine
