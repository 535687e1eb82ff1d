#include "engine/render/SceneLighting.h"

#include "engine/graphics/Environment.h"
#include "engine/graphics/Material.h"
#include "engine/render/GlProgram.h"

#include <algorithm>

namespace engine {
namespace {

glm::vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Light from the whole sky reaches a surface weaker than the sky looks overhead; half keeps a lit
// face clearly brighter than one in shade under a bright sky.
constexpr float kSkyAmbientShare = 0.5f;

}  // namespace

SkyColors SkyColors::of(const Material& sky) {
    const float exposure = std::max(sky.getFloat("_Exposure", 1.0f), 0.0f);
    const glm::vec3 zenith = rgb(sky.color());
    // A zenith channel of 0.2 at exposure 1 gives 0.56 at the horizon (0.2 * 0.55 + 0.45) and 0.11
    // for the ground (0.2 * 0.35 + 0.04).
    return {zenith * exposure, glm::mix(zenith, glm::vec3(1.0f), 0.45f) * exposure,
            (zenith * 0.35f + glm::vec3(0.04f)) * exposure};
}

SceneLighting SceneLighting::of(const EnvironmentLook& e) {
    SceneLighting s;
    const float k = std::max(e.ambientIntensity, 0.0f);
    switch (e.ambientMode) {
        case AmbientMode::Skybox:
            if (e.skybox) {
                const SkyColors bands = SkyColors::of(*e.skybox);
                s.ambientSky = bands.zenith * kSkyAmbientShare;
                s.ambientEquator = bands.horizon * kSkyAmbientShare;
                s.ambientGround = bands.ground * kSkyAmbientShare;
                break;
            }
            [[fallthrough]];
        case AmbientMode::Gradient:
            s.ambientSky = rgb(e.ambientSkyColor);
            s.ambientEquator = rgb(e.ambientEquatorColor);
            s.ambientGround = rgb(e.ambientGroundColor);
            break;
        case AmbientMode::Flat:
            s.ambientSky = s.ambientEquator = s.ambientGround = rgb(e.ambientLight);
            break;
    }
    s.ambientSky *= k;
    s.ambientEquator *= k;
    s.ambientGround *= k;
    if (e.fog) {
        s.fogMode = e.fogMode == FogMode::Linear ? 1 : 2;
        // Fog is lit air: it dims with the ambient light as the day goes, or it would glow at night.
        s.fogColor = rgb(e.fogColor) * std::clamp(e.ambientIntensity, 0.0f, 1.0f);
        s.fogParams = {e.fogStart, e.fogEnd, std::max(e.fogDensity, 0.0f)};
    }
    s.sky = e.skybox.get();
    return s;
}

void SceneLighting::bindFog(GlProgram& program, const glm::vec3& cameraPosition) const {
    program.set("uFogMode", fogMode);
    program.set("uFogColor", fogColor);
    program.set("uFogParams", fogParams);
    program.set("uCameraPosition", cameraPosition);
}

void SceneLighting::bindSurface(GlProgram& program, const glm::vec3& cameraPosition) const {
    // Includes the fog uniforms, so a caller needs only one of the two bind methods.
    bindFog(program, cameraPosition);
    program.set("uAmbientSky", ambientSky);
    program.set("uAmbientEquator", ambientEquator);
    program.set("uAmbientGround", ambientGround);
}

}  // namespace engine
