#include "engine/render/ViewBatches.h"

#include "engine/graphics/Material.h"
#include "engine/render/Frustum.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

const Texture* textureOf(const Surface& s) { return s.textured ? s.material->mainTexture().get() : nullptr; }

auto batchKey(const Surface& s) { return std::make_tuple(s.mesh, s.lit, s.textured, textureOf(s), s.mirrored); }

}  // namespace

bool ViewBatches::sameBatch(const Surface& a, const Surface& b) { return batchKey(a) == batchKey(b); }

bool ViewBatches::batchBefore(const Surface& a, const Surface& b) { return batchKey(a) < batchKey(b); }

void ViewBatches::build(const std::vector<Surface>& surfaces, const glm::mat4& viewProjection, const glm::vec3& eye) {
    const Frustum frustum(viewProjection);
    opaqueEntries_.clear();
    seeThroughEntries_.clear();
    for (const Surface& s : surfaces) {
        if (!frustum.sees(s.centre, s.radius)) continue;
        (s.seeThrough ? seeThroughEntries_ : opaqueEntries_).push_back({&s, glm::distance(s.centre, eye)});
    }
    std::sort(opaqueEntries_.begin(), opaqueEntries_.end(), [](const Entry& a, const Entry& b) {
        if (batchBefore(*a.surface, *b.surface)) return true;
        if (batchBefore(*b.surface, *a.surface)) return false;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.surface < b.surface;  // the same order every frame
    });
    std::stable_sort(seeThroughEntries_.begin(), seeThroughEntries_.end(),
                     [](const Entry& a, const Entry& b) { return a.distance > b.distance; });

    instances_.clear();
    opaque_.clear();
    seeThrough_.clear();
    append(opaqueEntries_, opaque_);
    std::sort(opaque_.begin(), opaque_.end(), [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
    append(seeThroughEntries_, seeThrough_);
}

void ViewBatches::append(const std::vector<Entry>& entries, std::vector<Batch>& batches) {
    const Surface* previous = nullptr;
    for (const Entry& e : entries) {
        const Surface& s = *e.surface;
        if (!previous || !sameBatch(*previous, s))
            batches.push_back({s.material, s.mesh, s.lit, s.textured, s.mirrored, instances_.size(), 0, e.distance});
        Batch& b = batches.back();
        ++b.count;
        b.nearest = std::min(b.nearest, e.distance);
        instances_.push_back(s.instance);
        previous = &s;
    }
}

}  // namespace engine
