/*
 * Merges a local box into a world one corner by corner, since rotation can put the extremes at any
 * of them.
 */
#include "engine/camera/FramingBounds.h"

#include "engine/math/Transform.h"

namespace engine {

void FramingBounds::addTo(glm::vec3& min, glm::vec3& max) const {
    const glm::vec3 half = size * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner number pick the signs: 5 is binary 101, giving +x, -y, +z.
        const glm::vec3 local =
            center + glm::vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                               corner & 4 ? half.z : -half.z);
        const glm::vec3 world = transform().transformPoint(local);
        min = glm::min(min, world);
        max = glm::max(max, world);
    }
}

}  // namespace engine
