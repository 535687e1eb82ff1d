/*
 * Draws a snapshot in two stages. prepare() turns it into a surface list and a list of shadow
 * casters, and draw() then renders those lists for each view: shadow map first, then opaque
 * batches, sky and skid marks, then blended batches, wakes and rain. One instance buffer serves
 * both the shadow pass and the view, so an upload has to come right before the draws that read it.
 * current_ and boundTexture_ remember what is bound and hold only while no other pass touches GL,
 * which is why draw() clears them.
 */
#include "engine/render/SceneView.h"

#include "engine/render/SceneLighting.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace engine {
namespace {

// These two caps equal the array sizes in the mesh shaders (4 directional, 8 local). Raise one
// only together with the GLSL arrays, since the shaders loop up to the count sent.
constexpr int kMaxDirectional = 4;
constexpr int kMaxLocal = 8;

// Indexed by PrimitiveMesh value and measured on the full-detail mesh. The constructor hands the
// result to the surface list, so it is ready before init() uploads anything.
std::array<float, kPrimitiveMeshCount> meshRadii() {
    std::array<float, kPrimitiveMeshCount> radii{};
    for (std::size_t i = 0; i < radii.size(); ++i)
        radii[i] = boundingRadius(buildPrimitive(static_cast<PrimitiveMesh>(i)));
    return radii;
}

}  // namespace

SceneView::SceneView(TextureCache& textures) : textures_(textures), surfaces_(meshRadii()) {}

// The buffer name stays 0 until init() runs. Deleting it needs the GL context to be current.
SceneView::~SceneView() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

// Needs a current GL context. The && chain stops at the first failure, so after a false return the
// later passes were never initialised and the view must not draw.
bool SceneView::init(std::string& error) {
    fallback_.setColor({0.7f, 0.7f, 0.7f, 1.0f});
    glGenBuffers(1, &instanceBuffer_);
    for (std::size_t i = 0; i < kPrimitiveMeshCount; ++i) {
        const auto mesh = static_cast<PrimitiveMesh>(i);
        meshes_[i].upload(buildPrimitive(mesh));
        // Only curved shapes get a coarse mesh. The draw loops pick by the batch's detail alone,
        // so a batch of any other shape has to ask for full detail.
        if (curved(mesh)) coarseMeshes_[i].upload(buildPrimitive(mesh, MeshDetail::Coarse));
    }
    return programs_.init(error) && shadow_.init(error) &&
           water_.build("water", shaders::source(shaders::kWaterVertex).c_str(),
                        shaders::source(shaders::kWaterFragment).c_str(), error) &&
           sky_.init(error) && rain_.init(error) && skids_.init(error) && wakes_.init(error);
}

// The surface list comes first because the casters and the wakes are read from it. draw() uses
// these lists without rebuilding them, so it needs the same snapshot that was prepared.
void SceneView::prepare(const SceneSnapshot& snapshot) {
    surfaces_.build(snapshot, fallback_);
    casters_.clear();
    for (const Surface& s : surfaces_.surfaces())
        // A flat sheet (the ground, a marking) has nothing under it worth the fill of its shadow.
        if (s.castsShadow && s.mesh != PrimitiveMesh::Plane && s.mesh != PrimitiveMesh::Quad)
            casters_.push_back(s);
    skids_.update(snapshot.skidMarks);
    wakes_.update(snapshot, surfaces_.surfaces());
}

void SceneView::draw(const SceneSnapshot& snapshot, const ViewPoint& view, const SceneLighting& lighting,
                     const ViewOptions& options) {
    const ViewState state{snapshot, view, lighting, view.viewProjection()};
    seconds_ = options.seconds;
    // Settled before anything is drawn: the program variants, the light order and the sun all
    // depend on this index, and -1 selects programs without shadows.
    shadowLight_ = options.shadows ? shadowLight(snapshot) : -1;
    if (shadowLight_ >= 0)
        drawShadowMap(snapshot.directionalLights[static_cast<std::size_t>(shadowLight_)].direction, view);
    batches_.build(surfaces_.surfaces(), view, options.viewportHeight);
    // The shadow pass fills the same buffer with its casters, so the view's instances go in only
    // after it.
    uploadInstances(batches_);
    // A new serial marks every variant's per-view uniforms as stale, so each is sent again on its
    // first use in this view.
    ++viewSerial_;
    current_ = nullptr;
    boundTexture_ = 0;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    drawBatches(batches_.opaque(), state);
    // After the opaque surfaces, so the depth test spares every pixel they already cover.
    if (options.sky && lighting.sky)
        sky_.draw(*lighting.sky, view, textures_, sunOf(snapshot), options.seconds);
    skids_.draw(state.viewProjection, view.position, lighting);

    // The passes above used programs and textures of their own.
    current_ = nullptr;
    boundTexture_ = 0;
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depth but write none, so they do not
    // cut holes in one another.
    glDepthMask(GL_FALSE);
    hasDepth_ = false;
    if (std::any_of(batches_.seeThrough().begin(), batches_.seeThrough().end(),
                    [](const Batch& b) { return b.water; })) {
        glm::ivec4 viewport{};
        glGetIntegerv(GL_VIEWPORT, &viewport.x);
        // Copied only when a water batch is in view, and before it is drawn, so the shader can
        // measure down to what lies beneath. If the copy fails, the shader falls back to a fixed
        // depth of 6 metres.
        hasDepth_ = depthCopy_.copy(viewport);
    }
    drawBatches(batches_.seeThrough(), state);
    // glClear honours the depth mask too, so leaving it off would keep the next frame's depth from
    // being cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    const SkyPass::Sun sun = sunOf(snapshot);
    // The wakes get flat light: the ambient colour plus the sun scaled by its height. A unit sun
    // direction with y = 0.8 adds 80% of its colour, and a sun below the horizon adds none.
    wakes_.draw(state.viewProjection, view.position, lighting,
                lighting.ambientEquator + sun.color * std::max(glm::normalize(sun.direction).y, 0.0f),
                options.seconds);

    if (options.rain)
        rain_.draw(snapshot.rain, state.viewProjection, view.position, lighting, options.seconds);
    // Back to GL's default winding and no culling, so later drawing does not inherit the clockwise
    // setting of the meshes.
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

// With shadows off shadowLight_ is -1, so the search runs again here. If light 0 casts no shadows
// and light 1 does, the sun is light 1 either way and does not jump when the option changes.
SkyPass::Sun SceneView::sunOf(const SceneSnapshot& snapshot) const {
    const int shadowed = shadowLight_ >= 0 ? shadowLight_ : shadowLight(snapshot);
    const std::size_t i = shadowed >= 0 ? static_cast<std::size_t>(shadowed) : 0;
    if (i >= snapshot.directionalLights.size()) return {};
    const SceneSnapshot::DirectionalLight& l = snapshot.directionalLights[i];
    // Lights store the way their rays travel, while the sky and water want the way toward the sun,
    // hence the minus.
    return {-l.direction, l.color};
}

int SceneView::shadowLight(const SceneSnapshot& snapshot) {
    for (std::size_t i = 0; i < snapshot.directionalLights.size(); ++i) {
        const SceneSnapshot::DirectionalLight& l = snapshot.directionalLights[i];
        // The dot product is the colour's squared length: a black light would cost a whole shadow
        // map and show nothing.
        if (l.castShadows && glm::dot(l.color, l.color) > 0.0f) return static_cast<int>(i);
    }
    return -1;
}

// The framebuffer and viewport are read first, because the shadow passes replace them and end()
// needs the old values.
void SceneView::drawShadowMap(const glm::vec3& direction, const ViewPoint& view) {
    GLint framebuffer = 0;
    glm::ivec4 viewport{};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, &viewport.x);
    const ViewPoint sun = shadow_.fit(direction, view);
    // holds() has to be asked before beginStatic() takes the new fit. While the cache wants no
    // redraw, the static casters drawn earlier are kept and only the moving ones are drawn.
    casterCache_.split(casters_, shadow_.holds(sun));
    if (casterCache_.redraw()) {
        shadow_.beginStatic(sun);
        drawCasters(casterCache_.staticCasters(), sun);
    }
    const std::vector<Surface>& moving = casterCache_.movingCasters();
    shadow_.beginMoving(sun, !moving.empty());
    drawCasters(moving, sun);
    shadow_.end(framebuffer, viewport);
    // Unit 1 is the one uShadowMap is set to. Unit 0 is made active again for the surface
    // textures.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow_.texture());
    glActiveTexture(GL_TEXTURE0);
}

void SceneView::drawCasters(const std::vector<Surface>& casters, const ViewPoint& sun) {
    if (casters.empty()) return;
    // The sun acts as the view point and the map's size as the viewport height, so casters are
    // batched by how they show in the map, not on screen.
    casterBatches_.build(casters, sun, ShadowMap::kSize);
    uploadInstances(casterBatches_);
    for (const Batch& b : casterBatches_.opaque()) {
        const auto index = static_cast<std::size_t>(b.mesh);
        const GpuMesh& mesh = b.detail == MeshDetail::Coarse ? coarseMeshes_[index] : meshes_[index];
        mesh.bindInstances(instanceBuffer_, b.first * sizeof(InstanceData));
        mesh.drawInstanced(b.count);
    }
}

void SceneView::uploadInstances(const ViewBatches& batches) {
    const std::vector<InstanceData>& instances = batches.instances();
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Replaces the whole store on each call, which lets the driver give out fresh memory while
    // earlier draws still read the old. Batch offsets are therefore valid only for the latest
    // upload.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                 instances.data(), GL_STREAM_DRAW);
}

// Binding and uniforms are tracked apart. GL keeps uniforms with their program, so coming back to
// a variant already used in this view only binds it again.
void SceneView::useProgram(const MeshVariant& variant, const ViewState& state) {
    GlProgram& program = programs_.get(variant);
    if (&program != current_) {
        program.use();
        current_ = &program;
    }
    if (!programs_.needsView(variant, viewSerial_)) return;
    program.set("uViewProjection", state.viewProjection);
    program.set("uTexture", 0);
    state.lighting.bindSurface(program, state.view.position);
    bindLights(program, state.snapshot);
    if (!variant.lit || shadowLight_ < 0) return;
    program.set("uShadowMap", 1);
    program.set("uWorldToShadow", shadow_.worldToMap());
    // The offset follows the map's resolution: texels of 0.04 m give 0.1 m along the normal.
    program.set("uShadowNormalOffset", shadow_.texelMetres() * 2.5f);
}

// Water has no per-view serial, so all its uniforms are sent whenever it becomes the current
// program.
void SceneView::useWater(const ViewState& state) {
    if (current_ == &water_) return;
    water_.use();
    current_ = &water_;
    water_.set("uViewProjection", state.viewProjection);
    state.lighting.bindFog(water_, state.view.position);
    // Without a sky material the ambient colours stand in, so the water still has something to
    // mirror.
    const SkyColors bands = state.lighting.sky
                                ? SkyColors::of(*state.lighting.sky)
                                : SkyColors{state.lighting.ambientSky, state.lighting.ambientEquator,
                                            state.lighting.ambientGround};
    water_.set("uZenith", bands.zenith);
    water_.set("uHorizon", bands.horizon);
    water_.set("uAmbient", state.lighting.ambientEquator);
    const SkyPass::Sun sun = sunOf(state.snapshot);
    water_.set("uSunDirection", glm::normalize(sun.direction));
    water_.set("uSunColor", sun.color);
    water_.set("uTime", seconds_);
    water_.set("uHasDepth", hasDepth_ ? 1 : 0);
    water_.set("uSceneDepth", 2);
    const glm::mat4& p = state.view.projection;
    // Near and far back out of the projection, perspective or orthographic.
    const bool ortho = state.view.orthographic();
    // Perspective with near 1 and far 3 has p[2][2] = -2 and p[3][2] = -3, giving |-3 / -3| = 1
    // and |-3 / -1| = 3. The orthographic form has -1 and -2, giving |-1 / -1| = 1 and |-3 / -1| =
    // 3.
    const float a = std::abs(ortho ? (p[3][2] + 1.0f) / p[2][2] : p[3][2] / (p[2][2] - 1.0f));
    const float b = std::abs(ortho ? (p[3][2] - 1.0f) / p[2][2] : p[3][2] / (p[2][2] + 1.0f));
    water_.set("uDepthParams", glm::vec4(std::min(a, b), std::max(a, b), ortho ? 1.0f : 0.0f, 0.0f));
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, hasDepth_ ? depthCopy_.texture() : 0);
    glActiveTexture(GL_TEXTURE0);
}

void SceneView::bindLights(GlProgram& program, const SceneSnapshot& snapshot) const {
    glm::vec3 dirDirection[kMaxDirectional], dirColor[kMaxDirectional];
    const int dirCount = std::min(static_cast<int>(snapshot.directionalLights.size()), kMaxDirectional);
    // The shadowed light goes first: the program keeps light 0 apart for its shadow.
    std::vector<std::size_t> order;
    // Leading with the shadowed light also keeps it within the cap: with six lights and index 5
    // shadowed, the four sent are 5, 0, 1 and 2.
    if (shadowLight_ >= 0) order.push_back(static_cast<std::size_t>(shadowLight_));
    for (std::size_t i = 0; i < snapshot.directionalLights.size(); ++i)
        if (static_cast<int>(i) != shadowLight_) order.push_back(i);
    for (int i = 0; i < dirCount; ++i) {
        dirDirection[i] = snapshot.directionalLights[order[static_cast<std::size_t>(i)]].direction;
        dirColor[i] = snapshot.directionalLights[order[static_cast<std::size_t>(i)]].color;
    }
    // Sent even when zero, or the program would keep the count of an earlier view. The arrays are
    // skipped then, as nothing filled them.
    program.set("uDirectionalCount", dirCount);
    if (dirCount > 0) {
        program.setArray("uDirectionalDirection", dirDirection, dirCount);
        program.setArray("uDirectionalColor", dirColor, dirCount);
    }
    glm::vec3 position[kMaxLocal], color[kMaxLocal], direction[kMaxLocal];
    float range[kMaxLocal], spotCos[kMaxLocal];
    // Local lights past the eighth are dropped in snapshot order, not by distance or strength.
    const int localCount = std::min(static_cast<int>(snapshot.localLights.size()), kMaxLocal);
    for (int i = 0; i < localCount; ++i) {
        const SceneSnapshot::LocalLight& l = snapshot.localLights[static_cast<std::size_t>(i)];
        position[i] = l.position;
        color[i] = l.color;
        direction[i] = l.direction;
        range[i] = l.range;
        spotCos[i] = l.spotCos;
    }
    program.set("uLocalCount", localCount);
    if (localCount > 0) {
        program.setArray("uLocalPosition", position, localCount);
        program.setArray("uLocalColor", color, localCount);
        program.setArray("uLocalDirection", direction, localCount);
        program.setArray("uLocalRange", range, localCount);
        program.setArray("uLocalSpotCos", spotCos, localCount);
    }
}

void SceneView::drawBatches(const std::vector<Batch>& batches, const ViewState& state) {
    // Decided for the whole snapshot, so one local light anywhere moves every mesh batch to the
    // variant that has them.
    const bool localLights = !state.snapshot.localLights.empty();
    for (const Batch& b : batches) {
        if (b.water)
            useWater(state);
        else
            useProgram({b.lit, b.textured, localLights, state.lighting.fogMode, shadowLight_ >= 0}, state);
        if (b.textured) {
            const GLuint texture =
                b.container ? textures_.container() : textures_.get(b.material->mainTexture());
            if (texture != boundTexture_) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, texture);
                boundTexture_ = texture;
            }
            if (!b.water) {
                const TextureCache::Far far =
                    b.container ? textures_.containerFar() : textures_.far(b.material->mainTexture());
                // Sent per batch even if the texture stayed bound, because the program may have
                // changed and uniforms belong to the program.
                current_->set("uTextureMean", far.mean);
                current_->set("uTextureSize", far.size);
                current_->set("uBoxAtlas", b.container ? 1 : 0);
            }
        }
        // Our meshes run clockwise seen from outside; a mirroring transform turns them round.
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        const auto index = static_cast<std::size_t>(b.mesh);
        const GpuMesh& mesh = b.detail == MeshDetail::Coarse ? coarseMeshes_[index] : meshes_[index];
        // The batch's first instance becomes a byte offset: first = 10 starts ten InstanceData
        // records into the buffer.
        mesh.bindInstances(instanceBuffer_, b.first * sizeof(InstanceData));
        mesh.drawInstanced(b.count);
    }
}

}  // namespace engine
