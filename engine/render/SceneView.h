#pragma once

#include "engine/graphics/Material.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/RainPass.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/render/SkidMarkPass.h"
#include "engine/render/SkyPass.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

struct SceneLighting;
class TextureCache;

// Where a view looks from, in the engine's axes, and how it projects.
struct ViewPoint {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};

    glm::mat4 viewProjection() const { return projection * view; }
    // A camera's view over a viewport of this aspect (width / height).
    static ViewPoint of(const SceneSnapshot::View& camera, float aspect);
};

// What a view shows besides the meshes and skid marks.
struct ViewOptions {
    bool sky = true;      // the sky material behind everything
    bool rain = true;
    float seconds = 0.0f;  // game time, for the rain's fall
};

// Draws a snapshot's meshes, skid marks and rain from one view point. Surfaces sharing a mesh and
// a material go out as one instanced draw: opaque batches nearest first, then see-through ones
// (colour alpha below 1) farthest first.
class SceneView {
public:
    explicit SceneView(TextureCache& textures) : textures_(textures) {}
    ~SceneView();
    SceneView(const SceneView&) = delete;
    SceneView& operator=(const SceneView&) = delete;
    bool init(std::string& error);

    // Once a frame, before the views: what every view shares.
    void prepare(const SceneSnapshot& snapshot);
    void draw(const SceneSnapshot& snapshot, const ViewPoint& view, const SceneLighting& lighting,
              const ViewOptions& options);

private:
    struct Item {
        const Material* material;
        PrimitiveMesh mesh;
        bool mirrored;  // a transform that turns the mesh inside out
        float distance;
        InstanceData instance;
    };
    struct Batch {
        const Material* material;
        PrimitiveMesh mesh;
        bool mirrored;
        std::size_t first;  // into instances_
        GLsizei count;
        float nearest;
    };

    void sortItems(const SceneSnapshot& snapshot, const glm::vec3& eye);
    // Consecutive items alike become one batch each.
    void appendBatches(const std::vector<Item>& items, std::vector<Batch>& batches);
    void uploadInstances();
    void bindLights(const SceneSnapshot& snapshot);
    void drawBatches(const std::vector<Batch>& batches);
    void bindMaterial(const Material& material);

    TextureCache& textures_;
    GlProgram program_;
    std::array<GpuMesh, 6> meshes_;
    SkyPass sky_;
    RainPass rain_;
    SkidMarkPass skids_;
    Material fallback_;
    std::vector<Item> opaque_, transparent_;
    std::vector<Batch> opaqueBatches_, transparentBatches_;
    std::vector<InstanceData> instances_;
    GLuint instanceBuffer_ = 0;
    const Material* bound_ = nullptr;
};

}  // namespace engine
