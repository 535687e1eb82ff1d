/*
 * Draws the sky by one of two routes: a dome mesh for untextured perspective views, or a single
 * screen-filling triangle for textured skies and orthographic views. init() builds the dome, the
 * cloud texture and the four programs, and draw() picks the route from the material and the view.
 * The dome's index buffer is ordered from zenith to nadir, so one split point lets two programs
 * share it, one above the horizon and one below.
 */
#include "engine/render/SkyPass.h"

#include "engine/graphics/Material.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr int kDomeSegments = 32;
constexpr float kCloudCover = 0.45f;  // a sky material's "_CloudCover" when it names none
// Heights (the sine of the elevation) of the dome's rings, zenith to nadir: close together about
// the horizon, where the gradient changes fastest.
constexpr float kDomeRings[] = {1.0f,   0.85f, 0.7f,   0.55f,  0.42f,  0.31f, 0.22f,  0.15f,
                                0.1f,   0.06f, 0.035f, 0.018f, 0.007f, 0.0f,  -0.01f, -0.03f,
                                -0.06f, -0.1f, -0.16f, -0.25f, -0.5f,  -1.0f};

// Uniforms belong to one program, so each program needs its own call, made after its use().
void bindColors(GlProgram& program, const Material& sky) {
    const SkyColors bands = SkyColors::of(sky);
    program.set("uZenith", bands.zenith);
    program.set("uHorizon", bands.horizon);
    program.set("uGround", bands.ground);
}

}  // namespace

SkyPass::~SkyPass() {
    if (screenVao_) glDeleteVertexArrays(1, &screenVao_);
    if (domeVao_) glDeleteVertexArrays(1, &domeVao_);
    if (domeVbo_) glDeleteBuffers(1, &domeVbo_);
    if (domeEbo_) glDeleteBuffers(1, &domeEbo_);
}

bool SkyPass::init(std::string& error) {
    // Holds no attributes, but a core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &screenVao_);
    buildDome();
    clouds_.make(256, 4, 5, 17u);
    const std::string screen = shaders::source(shaders::kSkyVertex);
    const std::string domeVertex = shaders::source(shaders::kSkyDomeVertex);
    // The chain stops at the first program that fails to build, leaving the later ones unbuilt.
    return dome_.build("sky", domeVertex.c_str(), shaders::source(shaders::kSkyDomeFragment).c_str(),
                       error) &&
           below_.build("sky below the horizon", domeVertex.c_str(),
                        shaders::source(shaders::kSkyBelowFragment).c_str(), error) &&
           plain_.build("sky", screen.c_str(),
                        shaders::source(shaders::kSkyFragment, "#define TEXTURED 0\n").c_str(), error) &&
           textured_.build("textured sky", screen.c_str(),
                           shaders::source(shaders::kSkyFragment, "#define TEXTURED 1\n").c_str(), error);
}

void SkyPass::buildDome() {
    std::vector<glm::vec3> directions;
    for (const float y : kDomeRings) {
        // The ring's radius on a unit sphere; at 1 and -1 it is zero and the ring shrinks to a
        // point. The max keeps rounding from putting a negative number under the root.
        const float around = std::sqrt(std::max(0.0f, 1.0f - y * y));
        // Runs one past the last segment, so the first column is repeated at the seam and each
        // ring has 33 vertices. The index arithmetic below counts on that stride.
        for (int s = 0; s <= kDomeSegments; ++s) {
            const float angle = static_cast<float>(s) / kDomeSegments * 2.0f * std::numbers::pi_v<float>;
            directions.push_back({std::sin(angle) * around, y, std::cos(angle) * around});
        }
    }
    std::vector<std::uint32_t> indices;
    const std::uint32_t stride = kDomeSegments + 1;
    for (std::uint32_t ring = 0; ring + 1 < std::size(kDomeRings); ++ring) {
        // Overwritten for each band that ends at or above the horizon, so the last such band sets
        // the split. The rings must descend and include exactly 0: here 13 bands of 192 indices
        // give 2496 of the 4032. Without a ring at 0, the band across the horizon would go to the
        // lower program.
        if (kDomeRings[ring + 1] >= 0.0f)
            upperIndices_ = static_cast<GLsizei>(indices.size() + 6 * kDomeSegments);
        for (std::uint32_t s = 0; s < kDomeSegments; ++s) {
            // The quad's corners: a and b on this ring, d and c under them on the next. For ring
            // 1, segment 0 they are 33, 34, 66 and 67. At the poles one triangle of each quad has
            // no area and draws nothing.
            const std::uint32_t a = ring * stride + s, b = a + 1, c = b + stride, d = a + stride;
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    }
    glGenVertexArrays(1, &domeVao_);
    glGenBuffers(1, &domeVbo_);
    glGenBuffers(1, &domeEbo_);
    glBindVertexArray(domeVao_);
    glBindBuffer(GL_ARRAY_BUFFER, domeVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(glm::vec3)),
                 directions.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be made while domeVao_ is bound;
    // drawDome() then binds the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, domeEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glBindVertexArray(0);
    domeIndices_ = static_cast<GLsizei>(indices.size());
}

void SkyPass::draw(const Material& sky, const ViewPoint& view, TextureCache& textures, const Sun& sun,
                   float seconds) {
    // The sky tests depth without writing it, and less-or-equal lets it pass where its depth
    // equals what is already stored. Depth writes and the comparison are put back at the end,
    // while face culling stays off.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // A texture wins over the projection, so a textured sky takes the per-pixel route in
    // perspective too.
    if (sky.mainTexture()) {
        drawPerPixel(sky, textured_, view, textures);
    } else if (view.orthographic()) {
        drawPerPixel(sky, plain_, view, textures);
    } else {
        drawDome(sky, view, sun, seconds);
    }
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Under the horizon the sky has no clouds and no disc, only the sun's glow: its own program
// spares those pixels (often under the sea) the cloud lookup.
void SkyPass::drawDome(const Material& sky, const ViewPoint& view, const Sun& sun, float seconds) {
    // Keeping only the view's rotation holds the dome centred on the camera, so moving never
    // brings the sky nearer.
    const glm::mat4 turned = view.projection * glm::mat4(glm::mat3(view.view));
    glBindVertexArray(domeVao_);
    dome_.use();
    bindColors(dome_, sky);
    // The direction must not be zero, since normalising it would give NaN.
    dome_.set("uSunDirection", glm::normalize(sun.direction));
    dome_.set("uSunColor", sun.color);
    dome_.set("uTime", seconds);
    dome_.set("uCloudCover", std::clamp(sky.getFloat("_CloudCover", kCloudCover), 0.0f, 1.0f));
    dome_.set("uViewRotationProjection", turned);
    // The sampler's number must match the texture unit bound below. Unit 0 is made active again
    // afterwards, so later binds don't land on unit 3.
    dome_.set("uClouds", 3);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, clouds_.id());
    glActiveTexture(GL_TEXTURE0);
    glDrawElements(GL_TRIANGLES, upperIndices_, GL_UNSIGNED_INT, nullptr);
    below_.use();
    bindColors(below_, sky);
    below_.set("uSunDirection", glm::normalize(sun.direction));
    below_.set("uSunColor", sun.color);
    below_.set("uViewRotationProjection", turned);
    // The last argument is an offset in bytes, not indices: 2496 indices of four bytes start this
    // draw at byte 9984 and leave 1536 to draw.
    glDrawElements(
        GL_TRIANGLES, domeIndices_ - upperIndices_, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(upperIndices_) * sizeof(std::uint32_t)));
}

void SkyPass::drawPerPixel(const Material& sky, GlProgram& program, const ViewPoint& view,
                           TextureCache& textures) {
    program.use();
    bindColors(program, sky);
    // The inverse takes screen positions back to the world, so the view-projection must be
    // invertible.
    program.set("uInverseViewProjection", glm::inverse(view.viewProjection()));
    // draw() passes the textured program exactly when the material has a texture, so the plain
    // program skips these uniforms.
    if (sky.mainTexture()) {
        program.set("uRotation", sky.getFloat("_Rotation", 0.0f));
        program.set("uTexture", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures.get(sky.mainTexture()));
    }
    glBindVertexArray(screenVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace engine
