#include "engine/graphics/Camera.h"

#include "engine/core/Engine.h"

namespace engine {

void Camera::describe(TypeBuilder<Camera>& t) {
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
    for (SceneObject* o : engine.findAllWithTag("MainCamera")) {
        for (Camera* c : o->getComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

}  // namespace engine
