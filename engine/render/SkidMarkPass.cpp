/*
 * Turns skid mark segments into flat quads and draws them in one call with fog. update() rebuilds
 * the vertex list and uploads it, and draw() reads that list's size, so init() comes first, then
 * update() once a frame before the cameras draw.
 */
#include "engine/render/SkidMarkPass.h"

#include "engine/render/DecalDraw.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/ShaderSources.h"
#include "engine/vehicle/SkidMarks.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

constexpr float kLift = 0.02f;  // above the surface, so the strip never fights the road for depth
const glm::vec4 kTyreColor{0.05f, 0.05f, 0.05f, 0.75f};

}  // namespace

SkidMarkPass::~SkidMarkPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool SkidMarkPass::init(std::string& error) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The attribute pointers below record the buffer bound at this moment, so update() can later
    // refill it without binding the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, alpha)));
    glBindVertexArray(0);
    return program_.build("skid marks", shaders::source(shaders::kSkidVertex).c_str(),
                          shaders::source(shaders::kColorFragment).c_str(), error);
}

void SkidMarkPass::update(const std::vector<const SkidMarks*>& marks) {
    vertices_.clear();
    for (const SkidMarks* m : marks) {
        for (const SkidMarks::Segment& s : m->segments()) {
            const glm::vec3 along = s.to - s.from;
            glm::vec3 side = glm::cross(s.normal, along);
            // A segment with no length, or one running along its normal, has no sideways
            // direction, and normalising it would give NaN corners.
            if (glm::dot(side, side) < 1e-10f) continue;
            // Half the width to either side of the centre line: a width of 0.2 puts the edges 0.1
            // out.
            side = glm::normalize(side) * (s.width * 0.5f);
            const glm::vec3 lift = s.normal * kLift;
            const float a = std::clamp(s.intensity, 0.0f, 1.0f);
            const Vertex v0{s.from - side + lift, a}, v1{s.from + side + lift, a};
            const Vertex v2{s.to + side + lift, a}, v3{s.to - side + lift, a};
            // Two triangles share the diagonal v0 to v2, so each segment adds six vertices.
            vertices_.insert(vertices_.end(), {v0, v1, v2, v0, v2, v3});
        }
    }
    // The buffer keeps its old contents here, but draw() tests the same empty list and shows
    // nothing.
    if (vertices_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Allocates the store anew on each upload, so the number of segments may change freely between
    // frames.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
}

void SkidMarkPass::draw(const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
                        const SceneLighting& lighting) {
    if (vertices_.empty()) return;
    program_.use();
    program_.set("uViewProjection", viewProjection);
    program_.set("uColor", kTyreColor);
    lighting.bindFog(program_, cameraPosition);
    drawDecalTriangles(vao_, static_cast<GLsizei>(vertices_.size()));
}

}  // namespace engine
