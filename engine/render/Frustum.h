#pragma once

#include <glm/glm.hpp>

#include <array>

namespace engine {

// The six planes of what a view-projection matrix keeps (OpenGL's clip volume, -w to w on each
// axis), for throwing out whole surfaces before the driver sees them.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one plane; a sphere that straddles a corner
    // counts as seen, which costs a draw and never a hole.
    bool sees(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;  // normalised, inside where dot(xyz, p) + w >= 0
};

}  // namespace engine
