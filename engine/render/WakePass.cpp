/*
 * Keeps a foam trail for each wake in the frame and draws them all as one list of triangles. The
 * update moves every trail on, gathers their ribbons in `vertices_` and uploads them; each view's
 * draw then reuses that buffer. The fragment shader shapes the foam from the ribbon's across,
 * alpha and wash values and breaks it up with a small noise texture made at start-up.
 * Initialisation has to come first, with a GL context current, as it makes the buffer, vertex
 * array, texture and program.
 */
#include "engine/render/WakePass.h"

#include "engine/graphics/Wake.h"
#include "engine/render/DecalDraw.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/SurfaceList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_set>

namespace engine {
namespace {

// The ribbon is already in world space, so no model matrix is applied; the position is passed on
// because both noise and fog are worked out from it.
const char* const kWakeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aFoam;  // across, alpha, wash
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vFoam;
void main() {
    vWorld = aPosition;
    vFoam = aFoam;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Foam gathers along the ribbon's edges (the hull's sides, then the spreading arms) and in the
// churned water behind the stern, broken up by drifting value noise.
const char* const kWakeFragment = R"(
in vec3 vWorld;
in vec3 vFoam;
uniform vec3 uFoamColor;
uniform float uTime;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uCameraPosition;
out vec4 fragColor;

uniform sampler2D uNoise;  // random values, filtered: value noise at a fetch
float noise(vec2 p) { return texture(uNoise, p * (1.0 / 64.0)).r; }
vec3 fogged(vec3 color) {
    if (uFogMode == 0) return color;
    float d = distance(uCameraPosition, vWorld);
    float keep = uFogMode == 1 ? clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0)
                               : exp(-uFogParams.z * d);
    return mix(uFogColor, color, keep);
}
void main() {
    float a = abs(vFoam.x);
    float edge = smoothstep(0.55, 0.85, a) * (1.0 - smoothstep(0.88, 1.0, a));
    float wash = vFoam.z * (1.0 - smoothstep(0.0, 0.55, a));
    // Filtered random values gather about one half; stretched, they break up as hashed noise does.
    float n = clamp(0.5 + 1.8 * (0.55 * noise(vWorld.xz * 0.9 + vec2(0.0, uTime * 0.4)) +
                                 0.45 * noise(vWorld.xz * 3.1 - vec2(uTime * 0.2, 0.0)) - 0.5),
                    0.0, 1.0);
    // Fresh foam is dense; as it fades it breaks into patches.
    float breakup = smoothstep(0.62 - 0.25 * vFoam.y, 0.85 - 0.2 * vFoam.y, n);
    float foam = (edge * 0.9 + wash * 0.55) * breakup;
    fragColor = vec4(fogged(uFoamColor), clamp(foam * vFoam.y, 0.0, 0.85));
}
)";

}  // namespace

// The names stay zero until `init` runs, so a pass that was never set up makes no GL calls here;
// otherwise the context must still be current.
WakePass::~WakePass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (noise_) glDeleteTextures(1, &noise_);
}

void WakePass::makeNoise() {
    // A software rasteriser pays far less for one filtered fetch than for hashing four corners.
    std::vector<std::uint8_t> values(kNoiseSize * kNoiseSize);
    // A fixed start gives the same noise on every run.
    std::uint32_t state = 0x9E3779B9u;
    for (std::uint8_t& v : values) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after very few
        // steps.
        v = static_cast<std::uint8_t>(state >> 24);
    }
    glGenTextures(1, &noise_);
    glBindTexture(GL_TEXTURE_2D, noise_);
    // Rows are packed without padding. At 64 bytes a row the default alignment of 4 would also
    // fit, but a side that is no multiple of 4 would be read askew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kNoiseSize, kNoiseSize, 0, GL_RED, GL_UNSIGNED_BYTE, values.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The texture has no mipmaps and GL's default minifying filter expects them, so without this
    // line it would count as incomplete. Linear filtering is also what blends neighbouring random
    // values into smooth noise.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool WakePass::init(std::string& error) {
    makeNoise();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The attribute calls below record whichever buffer is bound now. Later uploads refill this
    // same buffer, so the vertex array never needs setting up again.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(WakeTrail::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(WakeTrail::Vertex, position)));
    glEnableVertexAttribArray(1);
    // One attribute reads three floats starting at `across`, so `alpha` and `wash` must follow it
    // directly in the vertex.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(WakeTrail::Vertex, across)));
    glBindVertexArray(0);
    return program_.build("wake", shaders::source(kWakeVertex).c_str(),
                          shaders::source(kWakeFragment).c_str(), error);
}

std::optional<float> WakePass::waterUnder(const glm::vec3& point, const std::vector<Surface>& surfaces) {
    std::optional<float> found;
    for (const Surface& s : surfaces) {
        if (!s.water || s.mesh != PrimitiveMesh::Plane) continue;
        // Going into the plane's own space lets its position, rotation and scale all count in the
        // bounds test. With a plane at the origin scaled by 3 in x, a point at x 12 becomes 4 and
        // is inside, while x 18 becomes 6 and is outside.
        const glm::vec3 local = glm::vec3(glm::inverse(s.instance.model) * glm::vec4(point, 1.0f));
        if (std::abs(local.x) > 5.0f || std::abs(local.z) > 5.0f) continue;  // the plane is 10 x 10
        // The point's own local height is dropped, so a point below the surface finds it as well
        // as one above.
        const float height = (s.instance.model * glm::vec4(local.x, 0.0f, local.z, 1.0f)).y;
        // Of water planes above one another, the highest is the surface.
        if (!found || height > *found) found = height;
    }
    return found;
}

void WakePass::update(const SceneSnapshot& snapshot, const std::vector<Surface>& surfaces) {
    std::unordered_set<const Wake*> seen;
    vertices_.clear();
    for (const SceneSnapshot::WakeSource& w : snapshot.wakes) {
        seen.insert(w.wake);
        // Creates an empty trail the first time a wake is seen.
        WakeTrail& trail = trails_[w.wake];
        // Must come before `ribbon`, which reads the live hull ends and points this call sets.
        // Without water below, the trail gets no height and lays no new foam, but its old foam
        // still fades.
        trail.update(snapshot.time, w.position, w.forward, waterUnder(w.position, surfaces), *w.wake);
        trail.ribbon(snapshot.time, *w.wake, vertices_);
    }
    // Trails are keyed by address, so one left behind could be picked up by a later wake made at
    // the same place in memory.
    std::erase_if(trails_, [&](const auto& entry) { return !seen.contains(entry.first); });
    // The buffer may keep old foam here, but `draw` also stops on an empty list.
    if (vertices_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Respecifying the whole store lets the driver hand out fresh memory while earlier draws still
    // read the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(WakeTrail::Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
}

void WakePass::draw(const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
                    const SceneLighting& lighting, const glm::vec3& light, float seconds) {
    if (vertices_.empty()) return;
    program_.use();
    program_.set("uViewProjection", viewProjection);
    // Capped per channel before scaling: a light of (2, 0.5, 0) gives (0.95, 0.475, 0).
    program_.set("uFoamColor", glm::min(light, glm::vec3(1.0f)) * 0.95f);
    program_.set("uTime", seconds);
    // The sampler holds a unit number, so this 3 must match GL_TEXTURE3 below.
    program_.set("uNoise", 3);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, noise_);
    // The active unit is global state; left at 3, the next plain texture bind would replace the
    // noise there.
    glActiveTexture(GL_TEXTURE0);
    lighting.bindFog(program_, cameraPosition);
    drawDecalTriangles(vao_, static_cast<GLsizei>(vertices_.size()));
}

}  // namespace engine
