#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// Triangle geometry for ground, roads, ramps and docks: either the listed vertices and indices
// (three per triangle) or a generated
// primitive of the given size around `center`. On a Rigidbody the convex hull of the vertices is
// used, since Bullet moves no concave meshes.
class MeshCollider : public Collider {
public:
    enum class Primitive { Custom, Box, Ramp, Plane };

    Primitive primitive = Primitive::Custom;
    glm::vec3 size{1.0f};  // Box: extents; Ramp: width, rise, run (rises toward +Z); Plane: x, -, z
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    static const EnumInfo* primitiveInfo() {
        static const EnumInfo info{{{"Custom", 0}, {"Box", 1}, {"Ramp", 2}, {"Plane", 3}}};
        return &info;
    }
    static void describe(TypeBuilder<MeshCollider>& t) {
        t.name("MeshCollider")
            .inherits<Collider>()
            .field("primitive", &MeshCollider::primitive, primitiveInfo())
            .field("size", &MeshCollider::size)
            .field("vertices", &MeshCollider::vertices)
            .field("indices", &MeshCollider::indices);
    }

    // The triangles in the object's own axes, unscaled: the listed ones, or the primitive's.
    void triangles(std::vector<glm::vec3>& outVertices, std::vector<int>& outIndices) const;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    OverlapVolume localVolume(const glm::vec3& scale) const override;

private:
    // Around the object's origin, before `center` is added.
    void shapeTriangles(std::vector<glm::vec3>& outVertices, std::vector<int>& outIndices) const;
};

}  // namespace engine
