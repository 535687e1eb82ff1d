#pragma once

#include "engine/render/SceneSnapshot.h"

#include <glm/glm.hpp>

namespace engine {

// Where a view looks from, in the engine's axes, and how it projects.
struct ViewPoint {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};

    glm::mat4 viewProjection() const { return projection * view; }
    bool orthographic() const { return projection[2][3] == 0.0f; }
    // How many pixels of a viewport this tall a sphere of this radius spans from its centre to its
    // edge, its centre `distance` from the eye (which an orthographic view does not care about).
    float pixelRadius(float radius, float distance, int viewportHeight) const;

    // A camera's view over a viewport of this aspect (width / height).
    static ViewPoint of(const SceneSnapshot::View& camera, float aspect);
};

}  // namespace engine
