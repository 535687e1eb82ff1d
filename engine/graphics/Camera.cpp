/*
 * Describes the camera's fields by name for its component type and picks the main camera by the
 * tag the graphics device names.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/Engine.h"
#include "engine/graphics/GraphicsDevice.h"

namespace engine {

void Camera::describe(TypeBuilder<Camera>& t) {
    // Static, so the address given to the field outlives this call.
    static const EnumInfo clear{{{"Skybox", 0}, {"SolidColor", 1}, {"DepthOnly", 2}}};
    t.name("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("clearFlags", &Camera::clearFlags, &clear)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize);
}

Camera* Camera::findMain(Engine& engine) {
    const GraphicsDevice* device = engine.service<GraphicsDevice>();
    if (!device || device->mainCameraTag().empty()) return nullptr;
    // The first active, enabled camera wins, in the order the engine lists the tagged objects;
    // depth plays no part.
    for (SceneObject* o : engine.findAllWithTag(device->mainCameraTag())) {
        for (Camera* c : o->getComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

}  // namespace engine
