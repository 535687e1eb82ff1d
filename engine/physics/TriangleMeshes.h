#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <vector>

class btCollisionShape;

namespace engine {

// The twelve triangles of a box with the given centre and half extents.
void boxTriangles(const glm::vec3& center, const glm::vec3& halfExtents, std::vector<glm::vec3>& vertices,
                  std::vector<int>& indices);

// A static Bullet mesh of the triangles, scaled; an empty shape when there are none. Rays and
// contacts against triangles stay exact however large the geometry, which Bullet's convex
// shapes do not.
std::unique_ptr<btCollisionShape> makeTriangleMesh(const std::vector<glm::vec3>& vertices,
                                                   const std::vector<int>& indices, const glm::vec3& scale);

}  // namespace engine
