#pragma once

#include "engine/graphics/Material.h"
#include "engine/render/DepthCopy.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/MeshPrograms.h"
#include "engine/render/RainPass.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShadowCasterCache.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkidMarkPass.h"
#include "engine/render/SkyPass.h"
#include "engine/render/SurfaceList.h"
#include "engine/render/ViewBatches.h"
#include "engine/render/ViewPoint.h"
#include "engine/render/WakePass.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

struct SceneLighting;
class TextureCache;

// What a view shows besides the meshes and skid marks.
struct ViewOptions {
    bool sky = true;  // the sky material behind everything
    bool rain = true;
    float seconds = 0.0f;      // game time, for the rain's fall
    int viewportHeight = 720;  // pixels, for how large each surface shows
    bool shadows = false;      // the sun's shadows, from lights that cast them
};

// Draws a snapshot's meshes, skid marks and rain from one view point: the surfaces the view's
// frustum holds, in instanced batches (ViewBatches), each with the mesh program variant it needs.
class SceneView {
public:
    explicit SceneView(TextureCache& textures);
    ~SceneView();
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;
    bool init(std::string& error);

    // Once a frame, before the views: what every view shares.
    void prepare(const SceneSnapshot& snapshot);
    void draw(const SceneSnapshot& snapshot, const ViewPoint& view, const SceneLighting& lighting,
              const ViewOptions& options);

private:
    struct ViewState {
        const SceneSnapshot& snapshot;
        const ViewPoint& view;
        const SceneLighting& lighting;
        glm::mat4 viewProjection;
    };

    void uploadInstances(const ViewBatches& batches);
    // The first directional light that casts shadows and gives light, else -1.
    static int shadowLight(const SceneSnapshot& snapshot);
    // The sun the sky shows: the shadowed light, else the first directional one.
    SkyPass::Sun sunOf(const SceneSnapshot& snapshot) const;
    void drawShadowMap(const glm::vec3& direction, const ViewPoint& view);
    void drawCasters(const std::vector<Surface>& casters, const ViewPoint& sun);
    void drawBatches(const std::vector<Batch>& batches, const ViewState& state);
    // The view's uniforms, the first time a variant is used in it.
    void useProgram(const MeshVariant& variant, const ViewState& state);
    void bindLights(GlProgram& program, const SceneSnapshot& snapshot) const;
    void useWater(const ViewState& state);

    TextureCache& textures_;
    MeshPrograms programs_;
    std::array<GpuMesh, kPrimitiveMeshCount> meshes_, coarseMeshes_;  // coarse cuts of the curved shapes only
    SkyPass sky_;
    RainPass rain_;
    SkidMarkPass skids_;
    WakePass wakes_;
    Material fallback_;
    SurfaceList surfaces_;
    ViewBatches batches_;
    ShadowMap shadow_;
    std::vector<Surface> casters_;
    ShadowCasterCache casterCache_;
    ViewBatches casterBatches_;
    int shadowLight_ = -1;  // of this view, in the snapshot's directional lights
    GLuint instanceBuffer_ = 0;
    unsigned viewSerial_ = 0;
    GlProgram water_;
    DepthCopy depthCopy_;
    bool hasDepth_ = false;  // this view's depth is copied for the water
    float seconds_ = 0.0f;   // of the view being drawn
    GlProgram* current_ = nullptr;
    GLuint boundTexture_ = 0;
};

}  // namespace engine
