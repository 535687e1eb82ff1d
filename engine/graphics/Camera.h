#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class CameraClear { Skybox, SolidColor, DepthOnly };

// A view of the scene: perspective (field of view in degrees, vertical) or orthographic.
// Cameras draw in order of depth, lowest first.
class Camera : public Component {
public:
    static void describe(TypeBuilder<Camera>& t);

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;

    // The first enabled camera on an active object tagged "MainCamera", else nullptr.
    static Camera* findMain(Engine& engine);
};

}  // namespace engine
