/*
 * Builds view and projection matrices from a camera and estimates how large a sphere shows on
 * screen. The camera's values are clamped first, so that degenerate settings still give usable
 * matrices.
 */
#include "engine/render/ViewPoint.h"

#include "engine/graphics/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <limits>

namespace engine {

float ViewPoint::pixelRadius(float radius, float distance, int viewportHeight) const {
    // Pixels per unit at distance 1 in perspective. With a 90 degree field of view the matrix
    // entry is 1, so a viewport 1080 tall gives 540, and a radius of 1 at distance 10 spans 54
    // pixels.
    const float scale = projection[1][1] * static_cast<float>(viewportHeight) * 0.5f;
    if (orthographic()) return radius * scale;
    // Around the eye a surface may fill the view.
    if (distance <= radius) return std::numeric_limits<float>::infinity();
    return radius * scale / distance;
}

ViewPoint ViewPoint::of(const SceneSnapshot::View& v, float aspect) {
    const Camera& c = *v.camera;
    ViewPoint p;
    p.position = v.position;
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(v.rotation);
    p.view = glm::inverse(pose);
    const float nearPlane = std::max(c.nearClipPlane, 0.001f);
    // Far must stay beyond near, or the projection would divide by zero.
    const float farPlane = std::max(c.farClipPlane, nearPlane * 1.001f);
    if (c.orthographic) {
        const float h = std::max(c.orthographicSize, 0.001f);
        p.projection = glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    } else {
        const float fov = std::clamp(c.fieldOfView, 0.1f, 179.0f);
        p.projection = glm::perspectiveLH_NO(glm::radians(fov), aspect, nearPlane, farPlane);
    }
    return p;
}

}  // namespace engine
