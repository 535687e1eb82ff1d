#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Environment.h"

namespace engine {

// The scene file's say on its Environment: on creation these values become the scene's.
// Later changes go to the Environment itself (scene().system<Environment>()).
class EnvironmentSettings : public Component {
public:
    static void describe(TypeBuilder<EnvironmentSettings>& t);

    MaterialRef skybox;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientSkyColor{0.21f, 0.23f, 0.26f, 1.0f};
    Color ambientEquatorColor{0.11f, 0.13f, 0.13f, 1.0f};
    Color ambientGroundColor{0.05f, 0.04f, 0.03f, 1.0f};
    Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    float ambientIntensity = 1.0f;
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;

    void applyTo(Environment& environment) const;
    void onCreate() override;
};

}  // namespace engine
