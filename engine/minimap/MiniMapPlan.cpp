/*
 * Builds a top-down plan from active box colliders that are neither on a body nor tagged as
 * moving. Each gets its layer from the tag lists, or from its height when no list names it; its
 * eight corners are then flattened to (x, z) and wrapped in a convex outline. Shapes are sorted in
 * drawing order, and a lookup walks them backwards so that the topmost one answers.
 */
#include "engine/minimap/MiniMapPlan.h"

#include "engine/core/Scene.h"
#include "engine/minimap/MiniMap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {
namespace {

// A lamp post or a crane's leg is no landmark: buildings narrower than this stay off the plan.
constexpr float kSmallestBuilding = 1.5f;  // metres from the footprint's centre to its farthest corner

bool listed(const std::vector<std::string>& tags, const std::string& tag) {
    // An untagged object matches no list, even one with an empty entry.
    return !tag.empty() && std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Positive when b lies to the left of the line from o to a: (0, 0), (1, 0), (0, 1) gives 1.
float cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise, without repeated or in-line points (Andrew's monotone chain).
std::vector<glm::vec2> hullOf(std::vector<glm::vec2> points) {
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (const glm::vec2& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    // The upper chain runs back from right to left; `lower` keeps it from popping points of the
    // finished lower chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the first point again, so that repeat is cut off. Points all on one
    // line leave too few for an outline, and of() skips them.
    hull.resize(k - 1);
    return hull;
}

bool inside(const std::vector<glm::vec2>& outline, glm::vec2 p) {
    if (outline.size() < 3) return false;
    // Works only for a convex, counter-clockwise outline; a point on an edge counts as inside.
    for (std::size_t i = 0; i < outline.size(); ++i)
        if (cross(outline[i], outline[(i + 1) % outline.size()], p) < 0.0f) return false;
    return true;
}

// Read from the hierarchy rather than the physics world, which attaches bodies at its next step.
bool onABody(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->getComponent<Rigidbody>()) return true;
    return false;
}

float topOf(const OverlapVolume& v) {
    glm::vec3 min, max;
    v.bounds(min, max);
    return max.y;
}

}  // namespace

MiniMapPlan MiniMapPlan::of(const Scene& scene, const MiniMap& map) {
    MiniMapPlan plan;
    scene.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy() || listed(map.movingTags, o.tag())) return;
        const std::vector<Collider*> colliders = o.getComponents<Collider>();
        if (colliders.empty() || onABody(o)) return;
        for (const Collider* c : colliders) {
            if (!c->isActiveAndEnabled()) continue;
            const OverlapVolume v = c->worldVolume();
            if (v.kind != OverlapVolume::Kind::Box) continue;
            const std::optional<Layer> layer = layerOf(*c, map, topOf(v));
            if (!layer) continue;
            Shape shape = footprint(*c, *layer);
            const bool speck = shape.layer == Layer::Building && shape.radius < kSmallestBuilding;
            if (shape.outline.size() >= 3 && !speck) plan.shapes_.push_back(std::move(shape));
        }
    });
    // Stable, so within a layer the shape visited later stays on top.
    std::stable_sort(plan.shapes_.begin(), plan.shapes_.end(),
                     [](const Shape& a, const Shape& b) { return a.layer < b.layer; });
    return plan;
}

std::optional<MiniMapPlan::Layer> MiniMapPlan::layerOf(const Collider& collider, const MiniMap& map,
                                                       float top) {
    // The order of the tests decides for a tag found in several lists. Tagged triggers count too;
    // only a building has to be solid.
    const std::string& tag = collider.object().tag();
    if (listed(map.waterTags, tag)) return Layer::Water;
    if (listed(map.groundTags, tag)) return Layer::Ground;
    if (listed(map.roadTags, tag)) return Layer::Road;
    if (!collider.isTrigger && top >= map.buildingHeight) return Layer::Building;
    return std::nullopt;
}

MiniMapPlan::Shape MiniMapPlan::footprint(const Collider& collider, Layer layer) {
    const OverlapVolume v = collider.worldVolume();
    std::vector<glm::vec2> corners;
    // The three low bits of i choose the signs: i = 5 gives (+1, -1, +1).
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
        const glm::vec3 corner = v.center + v.axes * (sign * v.halfExtents);
        corners.emplace_back(corner.x, corner.z);
    }
    Shape s;
    s.layer = layer;
    s.outline = hullOf(std::move(corners));
    s.centre = glm::vec2(v.center.x, v.center.z);
    for (const glm::vec2& p : s.outline) s.radius = std::max(s.radius, glm::length(p - s.centre));
    return s;
}

std::optional<MiniMapPlan::Layer> MiniMapPlan::layerAt(glm::vec2 point) const {
    for (auto it = shapes_.rbegin(); it != shapes_.rend(); ++it)
        if (inside(it->outline, point)) return it->layer;
    return std::nullopt;
}

}  // namespace engine
