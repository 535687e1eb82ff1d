#pragma once

#include "engine/render/SurfaceList.h"
#include "engine/render/ViewPoint.h"

#include <cstddef>
#include <vector>

namespace engine {

// A run of instances drawn with one call: the same mesh cut, program and texture, facing the same way.
struct Batch {
    const Material* material;  // the first surface's: its main texture is bound
    PrimitiveMesh mesh;
    MeshDetail detail;
    bool lit, textured, container, mirrored, water;
    std::size_t first;  // into instances()
    int count;
    float nearest;  // distance from the eye to the closest centre among them
};

// What one view draws of the frame's surfaces: those its frustum sees (so also nothing past the far
// plane) and that span at least half a pixel, in instanced batches. Curved shapes that show small
// take their coarse cut. Surfaces that differ only in colour or glossiness share a batch. Opaque
// batches go nearest first, each front to back inside, so the depth test spares the shading of
// what lies behind; see-through ones farthest first, one surface after another.
class ViewBatches {
public:
    static constexpr float kSmallestPixels = 0.5f;  // radius on screen below which a surface is left out
    static constexpr float kCoarseBelowPixels = 24.0f;

    void build(const std::vector<Surface>& surfaces, const ViewPoint& view, int viewportHeight);

    const std::vector<InstanceData>& instances() const { return instances_; }
    const std::vector<Batch>& opaque() const { return opaque_; }
    const std::vector<Batch>& seeThrough() const { return seeThrough_; }

private:
    struct Entry {
        const Surface* surface;
        float distance;
        MeshDetail detail;
    };

    static bool sameBatch(const Entry& a, const Entry& b);
    static bool batchBefore(const Entry& a, const Entry& b);
    // Consecutive entries that share a batch become one.
    void append(const std::vector<Entry>& entries, std::vector<Batch>& batches);

    std::vector<Entry> opaqueEntries_, seeThroughEntries_;
    std::vector<InstanceData> instances_;
    std::vector<Batch> opaque_, seeThrough_;
};

}  // namespace engine
