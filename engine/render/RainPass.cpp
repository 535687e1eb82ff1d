/*
 * Draws showers as blended lines with no vertex buffer: the CPU sends settings as uniforms and a
 * vertex count, and the shaders do the rest. init must succeed before draw, which sets the frame's
 * uniforms once and then issues one draw call per shower that has drops.
 */
#include "engine/render/RainPass.h"

#include "engine/graphics/Precipitation.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/ShaderSources.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kMaxDrops = 20000;  // a shower bigger than this is drawn this big

}  // namespace

RainPass::~RainPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool RainPass::init(std::string& error) {
    // Holds no attributes, but a core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &vao_);
    return program_.build("rain", shaders::source(shaders::kRainVertex).c_str(),
                          shaders::source(shaders::kColorFragment).c_str(), error);
}

void RainPass::draw(const std::vector<SceneSnapshot::Rain>& showers, const glm::mat4& viewProjection,
                    const glm::vec3& cameraPosition, const SceneLighting& lighting, float seconds) {
    if (showers.empty()) return;
    program_.use();
    program_.set("uViewProjection", viewProjection);
    program_.set("uTime", seconds);
    lighting.bindFog(program_, cameraPosition);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Streaks write no depth, so they cannot hide one another or whatever is blended after them.
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    for (const SceneSnapshot::Rain& shower : showers) {
        const Precipitation& p = *shower.settings;
        // A negative count becomes 0 and the shower is skipped.
        const int drops = std::clamp(p.dropCount, 0, kMaxDrops);
        if (drops == 0) continue;
        program_.set("uCentre", shower.centre);
        program_.set("uRadius", std::max(p.radius, 0.0f));
        program_.set("uHeight", std::max(p.height, 0.01f));
        program_.set("uFallSpeed", std::max(p.fallSpeed, 0.01f));
        program_.set("uStreak", std::max(p.streakLength, 0.0f));
        program_.set("uWind", p.wind);
        program_.set("uColor", glm::vec4(p.color.r, p.color.g, p.color.b, p.color.a));
        // Two vertices make one streak, so 500 drops draw 1000 vertices.
        glDrawArrays(GL_LINES, 0, drops * 2);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
