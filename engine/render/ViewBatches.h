#pragma once

#include "engine/render/SurfaceList.h"

#include <cstddef>
#include <vector>

namespace engine {

// A run of instances drawn with one call: the same mesh, program and texture, facing the same way.
struct Batch {
    const Material* material;  // the first surface's: its main texture is bound
    PrimitiveMesh mesh;
    bool lit, textured, mirrored;
    std::size_t first;  // into instances()
    int count;
    float nearest;  // distance from the eye to the closest centre among them
};

// What one view draws of the frame's surfaces: those its frustum sees (so also nothing past the far
// plane), in instanced batches. Surfaces that differ only in colour or glossiness share a batch.
// Opaque batches go nearest first, each front to back inside, so the depth test spares the
// shading of what lies behind; see-through ones farthest first, one surface after another.
class ViewBatches {
public:
    void build(const std::vector<Surface>& surfaces, const glm::mat4& viewProjection, const glm::vec3& eye);

    const std::vector<InstanceData>& instances() const { return instances_; }
    const std::vector<Batch>& opaque() const { return opaque_; }
    const std::vector<Batch>& seeThrough() const { return seeThrough_; }

private:
    struct Entry {
        const Surface* surface;
        float distance;
    };

    static bool sameBatch(const Surface& a, const Surface& b);
    static bool batchBefore(const Surface& a, const Surface& b);
    // Consecutive entries that share a batch become one.
    void append(const std::vector<Entry>& entries, std::vector<Batch>& batches);

    std::vector<Entry> opaqueEntries_, seeThroughEntries_;
    std::vector<InstanceData> instances_;
    std::vector<Batch> opaque_, seeThrough_;
};

}  // namespace engine
