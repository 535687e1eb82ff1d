#include "engine/render/ShadowMap.h"

#include "engine/render/ShaderSources.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// The eight corners of the view's frustum, its far ones pulled in to `distance` along the view.
std::array<glm::vec3, 8> nearSlice(const ViewPoint& view, float distance) {
    const glm::mat4 toWorld = glm::inverse(view.viewProjection());
    const glm::vec3 forward = glm::normalize(glm::vec3(glm::inverse(view.view)[2]));
    std::array<glm::vec3, 8> corners{};
    int i = 0;
    for (const float x : {-1.0f, 1.0f})
        for (const float y : {-1.0f, 1.0f}) {
            const glm::vec4 n = toWorld * glm::vec4(x, y, -1.0f, 1.0f),
                            f = toWorld * glm::vec4(x, y, 1.0f, 1.0f);
            const glm::vec3 nearPoint = glm::vec3(n) / n.w, farPoint = glm::vec3(f) / f.w;
            const float dn = glm::dot(nearPoint - view.position, forward),
                        df = glm::dot(farPoint - view.position, forward);
            const float t = df - dn > 1e-4f ? std::clamp((distance - dn) / (df - dn), 0.0f, 1.0f) : 1.0f;
            corners[static_cast<std::size_t>(i++)] = nearPoint;
            corners[static_cast<std::size_t>(i++)] = glm::mix(nearPoint, farPoint, t);
        }
    return corners;
}

}  // namespace

ShadowMap::~ShadowMap() {
    for (Target* t : {&static_, &moving_}) {
        if (t->framebuffer) glDeleteFramebuffers(1, &t->framebuffer);
        if (t->texture) glDeleteTextures(1, &t->texture);
    }
}

bool ShadowMap::make(Target& target) {
    glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    // Sixteen bits: millimetres over the map's few hundred metres of depth, and half the memory
    // a software rasteriser's lookups walk (a lookup is most of what shadows cost it).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kSize, kSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // Linear filtering on a compared texture blends four comparisons: the edges' first softening.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

bool ShadowMap::init(std::string& error) {
    if (!make(static_) || !make(moving_)) {
        error = "the shadow map's framebuffer is incomplete";
        return false;
    }
    return depth_.build("shadow depth", shaders::source(shaders::kShadowVertex).c_str(),
                        shaders::source(shaders::kShadowFragment).c_str(), error);
}

ViewPoint ShadowMap::fit(const glm::vec3& direction, const ViewPoint& view) {
    const std::array<glm::vec3, 8> corners = nearSlice(view, kDistance);
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c / 8.0f;
    float radius = 1.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::distance(c, centre));
    // Whole metres: a radius that breathes with every turn of the camera would rescale every texel.
    radius = std::ceil(radius);

    // A sun moving with the time of day keeps its last way until it has turned by this much.
    constexpr float kKeepWayCos = 0.99998f;  // about 0.36 degrees
    const glm::vec3 way = glm::normalize(direction);
    if (glm::dot(way, direction_) < kKeepWayCos) direction_ = way;
    const glm::vec3 dir = direction_;
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 look = glm::lookAtLH(glm::vec3(0.0f), dir, up);
    // The centre snaps to steps of whole texels, an eighth of the radius or less, in all three of
    // the sun's axes; the map reaches a step further, so the slice stays inside it.
    const float half = radius * (1.0f + 1.0f / kFitSteps);
    const float texel = 2.0f * half / static_cast<float>(kSize);
    const float step = std::max(1.0f, std::floor(radius / kFitSteps / texel)) * texel;
    const glm::vec3 seen = glm::floor(glm::vec3(look * glm::vec4(centre, 1.0f)) / step) * step;
    centre = glm::vec3(glm::inverse(look) * glm::vec4(seen, 1.0f));

    ViewPoint sun;
    sun.position = centre - dir * (half + kCasterReach);
    sun.view = glm::lookAtLH(sun.position, centre, up);
    sun.projection = glm::orthoLH_NO(-half, half, -half, half, 0.0f, 2.0f * half + kCasterReach);
    return sun;
}

bool ShadowMap::holds(const ViewPoint& sun) const {
    return staticValid_ && sun.view == staticView_ && sun.projection == staticProjection_;
}

void ShadowMap::bind(const Target& target, const ViewPoint& sun) {
    const glm::mat4 toTexture(glm::vec4(0.5f, 0, 0, 0), glm::vec4(0, 0.5f, 0, 0), glm::vec4(0, 0, 0.5f, 0),
                              glm::vec4(0.5f, 0.5f, 0.5f, 1));
    worldToMap_ = toTexture * sun.viewProjection();
    texelMetres_ = 2.0f / (sun.projection[0][0] * static_cast<float>(kSize));
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, kSize, kSize);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both faces: planes and thin boards have no back to cast from. The slope-scaled offset keeps
    // lit faces from shadowing themselves (acne) without lifting shadows off their casters.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depth_.use();
    depth_.set("uViewProjection", sun.viewProjection());
}

GlProgram& ShadowMap::beginStatic(const ViewPoint& sun) {
    bind(static_, sun);
    glClear(GL_DEPTH_BUFFER_BIT);
    staticView_ = sun.view;
    staticProjection_ = sun.projection;
    staticValid_ = true;
    readsMoving_ = false;
    return depth_;
}

GlProgram& ShadowMap::beginMoving(const ViewPoint& sun, bool anythingMoves) {
    readsMoving_ = anythingMoves;
    if (anythingMoves) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, moving_.framebuffer);
        glBlitFramebuffer(0, 0, kSize, kSize, 0, 0, kSize, kSize, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }
    bind(anythingMoves ? moving_ : static_, sun);
    return depth_;
}

void ShadowMap::end(GLint framebuffer, const glm::ivec4& viewport) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
}

}  // namespace engine
