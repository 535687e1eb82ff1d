#pragma once

#include <glm/glm.hpp>

namespace engine {

class GlProgram;
class Material;
struct EnvironmentLook;

// The sky's three bands as the sky program and the ambient light read them.
struct SkyColors {
    glm::vec3 zenith, horizon, ground;

    // From a sky material: its colour overhead, paler at the horizon, dark below it; exposure
    // ("_Exposure", default 1) scales all three.
    static SkyColors of(const Material& sky);
};

// What every surface of one frame shares: ambient light, fog and the sky.
struct SceneLighting {
    glm::vec3 ambientSky{0.0f}, ambientEquator{0.0f}, ambientGround{0.0f};
    int fogMode = 0;            // 0 off, 1 linear, 2 exponential
    glm::vec3 fogColor{0.0f};   // times the ambient intensity, up to 1
    glm::vec3 fogParams{0.0f};  // start, end, density
    const Material* sky = nullptr;

    // Ambient from the sky (Skybox: half its bands, or the gradient colours without a sky material),
    // the gradient, or the flat colour, each times ambientIntensity.
    static SceneLighting of(const EnvironmentLook& environment);

    // The fog uniforms every surface program declares, seen from this camera position.
    void bindFog(GlProgram& program, const glm::vec3& cameraPosition) const;
    // Fog and the ambient bands, for the mesh program.
    void bindSurface(GlProgram& program, const glm::vec3& cameraPosition) const;
};

}  // namespace engine
