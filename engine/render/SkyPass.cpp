#include "engine/render/SkyPass.h"

#include "engine/graphics/Material.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TextureCache.h"

namespace engine {

SkyPass::~SkyPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::init(std::string& error) {
    glGenVertexArrays(1, &vao_);
    return program_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error);
}

void SkyPass::draw(const Material& sky, const glm::mat4& viewProjection, TextureCache& textures) {
    const SkyColors bands = SkyColors::of(sky);
    program_.use();
    program_.set("uInverseViewProjection", glm::inverse(viewProjection));
    program_.set("uZenith", bands.zenith);
    program_.set("uHorizon", bands.horizon);
    program_.set("uGround", bands.ground);
    program_.set("uTextured", sky.mainTexture() ? 1 : 0);
    program_.set("uRotation", sky.getFloat("_Rotation", 0.0f));
    program_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.get(sky.mainTexture()));
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace engine
