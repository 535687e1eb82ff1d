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
    const std::string vertex = shaders::source(shaders::kSkyVertex);
    return plain_.build("sky", vertex.c_str(), shaders::source(shaders::kSkyFragment, "#define TEXTURED 0\n").c_str(), error) &&
           textured_.build("textured sky", vertex.c_str(), shaders::source(shaders::kSkyFragment, "#define TEXTURED 1\n").c_str(), error);
}

void SkyPass::draw(const Material& sky, const glm::mat4& viewProjection, TextureCache& textures) {
    const SkyColors bands = SkyColors::of(sky);
    GlProgram& program = sky.mainTexture() ? textured_ : plain_;
    program.use();
    program.set("uInverseViewProjection", glm::inverse(viewProjection));
    program.set("uZenith", bands.zenith);
    program.set("uHorizon", bands.horizon);
    program.set("uGround", bands.ground);
    if (sky.mainTexture()) {
        program.set("uRotation", sky.getFloat("_Rotation", 0.0f));
        program.set("uTexture", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures.get(sky.mainTexture()));
    }
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace engine
