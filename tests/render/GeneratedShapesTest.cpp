// The shapes the renderer generates, checked without a display: each is closed, faces outward as
// the renderer's winding expects and fills the box its users scale it by.
#include "engine/render/PrimitiveGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

using namespace engine;

namespace {

struct Shape {
    const char* name;
    PrimitiveMesh mesh;
    MeshDetail detail;
    glm::vec3 low, high;  // the box it should just fill
};

class GeneratedShape : public ::testing::TestWithParam<Shape> {};

using Key = std::tuple<long, long, long>;
// Rounds to a ten-thousandth of a unit, so vertices that are stored separately but lie at the same
// place get one key: x = 0.5 and x = 0.50003 both give 5000.
Key keyOf(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST_P(GeneratedShape, IsClosedFacesOutwardAndFillsItsBox) {
    const Shape& shape = GetParam();
    const MeshData mesh = buildPrimitive(shape.mesh, shape.detail);
    ASSERT_FALSE(mesh.indices.empty());
    // The triangle loop reads three indices at a time, so a leftover one or two would run past the
    // end.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    // Starts inside out, so the first vertex sets both corners.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], shape.low[axis], 1e-3f) << "axis " << axis;
        EXPECT_NEAR(high[axis], shape.high[axis], 1e-3f) << "axis " << axis;
    }

    // Every edge, by where its ends lie, runs once each way: no hole, no flipped triangle.
    std::map<std::pair<Key, Key>, int> edges;
    // Sums signed tetrahedra from the origin to each triangle. For a closed mesh the total is the
    // enclosed volume, negative when all faces are wound inward.
    double volume = 0.0;
    int againstNormals = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Only the sign matters, so the normals' sum stays unscaled. A triangle without area gives
        // zero and is counted too.
        if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++againstNormals;
        volume += static_cast<double>(glm::dot(a.position, glm::cross(b.position, c.position))) / 6.0;
        const Key ka = keyOf(a.position), kb = keyOf(b.position), kc = keyOf(c.position);
        ++edges[{ka, kb}];
        ++edges[{kb, kc}];
        ++edges[{kc, ka}];
    }
    EXPECT_EQ(againstNormals, 0) << "triangles wound against their normals";
    int unmatched = 0;
    // Counts are compared because several triangles may share an edge. A single missing triangle
    // leaves its three edges without an opposite; a flipped one makes them run twice the same way,
    // which also fails.
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (back == edges.end() || back->second != count) ++unmatched;
    }
    EXPECT_EQ(unmatched, 0) << "edges without their opposite: the shape has a hole or a flipped face";
    // A mesh turned wholly inside out still pairs its edges, but its volume is negative. The
    // Taper's box holds 1 x 2 x 1 = 2, so its volume must exceed 0.5; the slack above 1 leaves
    // room for rounding in a cube that fills its box.
    const glm::dvec3 box(shape.high - shape.low);
    EXPECT_GT(volume, 0.25 * box.x * box.y * box.z) << "outward faces enclose a positive volume";
    EXPECT_LE(volume, 1.0001 * box.x * box.y * box.z);
}

// The names become test name suffixes, so they must be unique and free of spaces. Both Taper
// details must fill the same box.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GeneratedShape,
    ::testing::Values(
        Shape{"Hull", PrimitiveMesh::Hull, MeshDetail::Full, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        Shape{"Blade", PrimitiveMesh::Blade, MeshDetail::Full, {-0.5f, -0.288f, 0.0f}, {0.5f, 0.48f, 1.0f}},
        Shape{"Taper", PrimitiveMesh::Taper, MeshDetail::Full, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        Shape{"TaperCoarse",
              PrimitiveMesh::Taper,
              MeshDetail::Coarse,
              {-0.5f, -1.0f, -0.5f},
              {0.5f, 1.0f, 0.5f}},
        Shape{"Cube", PrimitiveMesh::Cube, MeshDetail::Full, glm::vec3(-0.5f), glm::vec3(0.5f)},
        Shape{"Cylinder",
              PrimitiveMesh::Cylinder,
              MeshDetail::Full,
              {-0.5f, -1.0f, -0.5f},
              {0.5f, 1.0f, 0.5f}}),
    [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
