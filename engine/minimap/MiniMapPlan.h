#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {

class Collider;
class MiniMap;
class Scene;

// The clean picture a minimap shows: the footprints of the scene's static colliders seen from
// above, sorted into a few layers by the map's tag lists, in the order they are drawn (water,
// ground, roads, buildings). Made once, when a scene's map is first shown; whatever moves is left
// to the markers.
class MiniMapPlan {
public:
    enum class Layer { Water, Ground, Road, Building };
    struct Shape {
        Layer layer = Layer::Ground;
        std::vector<glm::vec2> outline;  // world (x, z), convex, counter-clockwise seen from above
        glm::vec2 centre{0.0f};
        float radius = 0.0f;  // of a circle about the centre holding the outline
    };

    static MiniMapPlan of(const Scene& scene, const MiniMap& map);

    const std::vector<Shape>& shapes() const { return shapes_; }
    // The layer drawn on top at a world (x, z) point; none where the map shows open ground.
    std::optional<Layer> layerAt(glm::vec2 point) const;

private:
    static std::optional<Layer> layerOf(const Collider& collider, const MiniMap& map, float top);
    static Shape footprint(const Collider& collider, Layer layer);

    std::vector<Shape> shapes_;
};

}  // namespace engine
