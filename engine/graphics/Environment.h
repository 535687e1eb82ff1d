#pragma once

#include "engine/core/Color.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Material.h"

namespace engine {

// Where ambient light comes from: the skybox, a sky/equator/ground gradient, or one flat colour.
enum class AmbientMode { Skybox, Gradient, Flat };
enum class FogMode { Linear, Exponential };

// The look of a scene as a whole: sky, ambient light and fog.
struct EnvironmentLook {
    MaterialRef skybox;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientSkyColor{0.21f, 0.23f, 0.26f, 1.0f};
    Color ambientEquatorColor{0.11f, 0.13f, 0.13f, 1.0f};
    Color ambientGroundColor{0.05f, 0.04f, 0.03f, 1.0f};
    Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};  // the flat colour
    float ambientIntensity = 1.0f;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
};

// One per scene, made on first use (scene.system<Environment>()) and dropped with the scene, so
// every load starts from the defaults unless the scene's EnvironmentSettings say otherwise.
class Environment final : public SceneSystem, public EnvironmentLook {
public:
    explicit Environment(Scene&) {}

    static const EnumInfo& ambientModeEnum();
    static const EnumInfo& fogModeEnum();
};

}  // namespace engine
