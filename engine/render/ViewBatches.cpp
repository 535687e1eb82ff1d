/*
 * Culls a frame's surfaces for one view and groups the rest into instanced batches. Each visible
 * surface becomes an entry pointing into the caller's list, and the sorted entries are then folded
 * into runs whose instance data lies side by side. Opaque and see-through batches index the same
 * instance array, which each build refills. The entries' surface pointers are good only while that
 * list stays unchanged.
 */
#include "engine/render/ViewBatches.h"

#include "engine/graphics/Material.h"
#include "engine/render/Frustum.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

// Null when untextured, so surfaces of different materials can still share a batch.
const Texture* textureOf(const Surface& s) {
    return s.textured ? s.material->mainTexture().get() : nullptr;
}

}  // namespace

// Derived from the ordering itself, so sorting and grouping cannot disagree about what belongs
// together.
bool ViewBatches::sameBatch(const Entry& a, const Entry& b) {
    return !batchBefore(a, b) && !batchBefore(b, a);
}

bool ViewBatches::batchBefore(const Entry& a, const Entry& b) {
    const Surface &s = *a.surface, &t = *b.surface;
    return std::make_tuple(s.mesh, a.detail, s.lit, s.textured, s.container, textureOf(s), s.mirrored,
                           s.water) < std::make_tuple(t.mesh, b.detail, t.lit, t.textured, t.container,
                                                      textureOf(t), t.mirrored, t.water);
}

void ViewBatches::build(const std::vector<Surface>& surfaces, const ViewPoint& view, int viewportHeight) {
    const Frustum frustum(view.viewProjection());
    opaqueEntries_.clear();
    seeThroughEntries_.clear();
    for (const Surface& s : surfaces) {
        if (!frustum.sees(s.centre, s.radius)) continue;
        const float distance = glm::distance(s.centre, view.position);
        const float pixels = view.pixelRadius(s.radius, distance, viewportHeight);
        // Tested before anything is stored, so a surface too small to show costs no entry, sorting
        // or instance.
        if (pixels < kSmallestPixels) continue;
        const MeshDetail detail =
            curved(s.mesh) && pixels < kCoarseBelowPixels ? MeshDetail::Coarse : MeshDetail::Full;
        (s.seeThrough ? seeThroughEntries_ : opaqueEntries_).push_back({&s, distance, detail});
    }
    std::sort(opaqueEntries_.begin(), opaqueEntries_.end(), [](const Entry& a, const Entry& b) {
        if (batchBefore(a, b)) return true;
        if (batchBefore(b, a)) return false;
        if (a.distance != b.distance) return a.distance < b.distance;
        // std::sort is not stable, so equal distances need this last tie-break.
        return a.surface < b.surface;  // the same order every frame
    });
    // Sorted by distance alone, since blending needs back to front; equal distances keep the order
    // of `surfaces`.
    std::stable_sort(seeThroughEntries_.begin(), seeThroughEntries_.end(),
                     [](const Entry& a, const Entry& b) { return a.distance > b.distance; });

    instances_.clear();
    opaque_.clear();
    seeThrough_.clear();
    append(opaqueEntries_, opaque_);
    // Moving batches is harmless: each finds its instances by index, not by its place in this
    // list.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
    append(seeThroughEntries_, seeThrough_);
}

void ViewBatches::append(const std::vector<Entry>& entries, std::vector<Batch>& batches) {
    const Entry* previous = nullptr;
    for (const Entry& e : entries) {
        const Surface& s = *e.surface;
        // Only neighbours are compared: keys A, A, B, A give three batches, with `first` 0, 2 and
        // 3.
        if (!previous || !sameBatch(*previous, e))
            batches.push_back({s.material, s.mesh, e.detail, s.lit, s.textured, s.container, s.mirrored,
                               s.water, instances_.size(), 0, e.distance});
        Batch& b = batches.back();
        ++b.count;
        // See-through entries arrive farthest first, so the minimum must be taken across the run.
        b.nearest = std::min(b.nearest, e.distance);
        instances_.push_back(s.instance);
        previous = &e;
    }
}

}  // namespace engine
