/*
 * Converts world points to map coordinates around the target, or around the map's own object when
 * there is none. The offset is turned back by the target's yaw when asked, then scaled, and the
 * heading and the destination's mark both go through that conversion. Markers add and remove
 * themselves, so the map only filters its list and clears their back pointers when it is
 * destroyed.
 */
#include "engine/minimap/MiniMap.h"

#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"
#include "engine/minimap/MiniMapItem.h"

#include <algorithm>
#include <cmath>

namespace engine {

MiniMap::~MiniMap() {
    // A surviving item would otherwise reach into the destroyed list when it leaves.
    for (MiniMapItem* item : items_) item->shownOn_ = nullptr;
}

std::vector<MiniMapItem*> MiniMap::items() const {
    std::vector<MiniMapItem*> shown;
    for (MiniMapItem* item : items_)
        if (item->isActiveAndEnabled()) shown.push_back(item);
    return shown;
}

glm::vec2 MiniMap::mapPosition(const glm::vec3& world) const {
    const SceneObject* centre = target.get();
    glm::vec3 offset = world - (centre ? centre->transform().position() : transform().position());
    if (centre && rotateWithTarget)
        offset = math::angleAxis(-centre->transform().eulerAngles().y, {0, 1, 0}) * offset;
    // With zoom 2 and range 100 the scale is 0.02, so a point 50 metres away lands on the edge.
    const float scale = range > 0.0f ? zoom / range : 0.0f;
    return {offset.x * scale, offset.z * scale};
}

std::optional<glm::vec2> MiniMap::targetHeading() const {
    const SceneObject* centre = target.get();
    if (!centre) return std::nullopt;
    glm::vec3 ahead = centre->transform().forward();
    ahead.y = 0.0f;
    if (glm::length(ahead) < 1e-4f) return glm::vec2(0.0f, 1.0f);  // facing straight up or down
    const glm::vec3 at = centre->transform().position();
    const glm::vec2 d = mapPosition(at + glm::normalize(ahead)) - mapPosition(at);
    return glm::length(d) > 0.0f ? glm::normalize(d) : glm::vec2(0.0f, 1.0f);
}

std::optional<MiniMap::Mark> MiniMap::destinationMark(float inset) const {
    const SceneObject* place = destination.get();
    if (!place || !place->activeInHierarchy()) return std::nullopt;
    Mark mark;
    mark.at = mapPosition(place->transform().position());
    const float along = std::max(std::abs(mark.at.x), std::abs(mark.at.y));
    if (along > 0.0f) mark.toward = mark.at / glm::length(mark.at);
    const float edge = std::max(1.0f - inset, 0.0f);
    if (along > edge) {
        mark.pinned = true;
        // One factor for both axes keeps the direction: with inset 0.1, (1.8, 0.9) becomes (0.9,
        // 0.45).
        mark.at *= edge / along;
    }
    return mark;
}

MiniMap* MiniMap::findIn(Scene& scene) {
    MiniMap* found = nullptr;
    scene.forEachObject([&](SceneObject& o) {
        if (found) return;
        if (auto* m = o.getComponent<MiniMap>(); m && m->isActiveAndEnabled()) found = m;
    });
    return found;
}

}  // namespace engine
