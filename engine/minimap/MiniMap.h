#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

class MiniMapItem;

// The map view: centred on its target and, when asked, turned with it. Markers register
// themselves; items() lists those currently shown. The tag lists sort the world's static colliders
// into the layers of the map's plan (MiniMapPlan); the destination is where the player is sent next.
class MiniMap : public Component {
public:
    Ref<SceneObject> target;
    float zoom = 1.0f;
    float range = 100.0f;  // metres from the centre to the map's edge at zoom 1
    bool rotateWithTarget = true;
    Ref<SceneObject> destination;
    std::vector<std::string> waterTags, groundTags, roadTags;
    // Things that move without a body of their own (traffic on a path): never part of the plan.
    std::vector<std::string> movingTags;
    float buildingHeight = 2.0f;  // world height a solid collider's top must reach to show as a building

    // The destination's marker, in map coordinates like mapPosition's.
    struct Mark {
        glm::vec2 at{0.0f};
        bool pinned = false;     // off the map: held on its edge
        glm::vec2 toward{0.0f};  // unit, from the centre toward the destination
    };

    static void describe(TypeBuilder<MiniMap>& t) {
        t.name("MiniMap")
            .field("target", &MiniMap::target)
            .field("zoom", &MiniMap::zoom)
            .field("range", &MiniMap::range)
            .field("rotateWithTarget", &MiniMap::rotateWithTarget)
            .field("destination", &MiniMap::destination)
            .field("waterTags", &MiniMap::waterTags)
            .field("groundTags", &MiniMap::groundTags)
            .field("roadTags", &MiniMap::roadTags)
            .field("movingTags", &MiniMap::movingTags)
            .field("buildingHeight", &MiniMap::buildingHeight)
            .op("setTarget", &MiniMap::setTarget);
    }

    ~MiniMap() override;

    void setTarget(SceneObject* object) { target.reset(object); }
    std::vector<MiniMapItem*> items() const;
    // Where a world point shows on the map: (0, 0) is the centre, 1 the edge; +Y is ahead.
    glm::vec2 mapPosition(const glm::vec3& world) const;
    // The way the target faces on the map, a unit vector; none without a target. Straight up
    // (0, 1) while the map turns with it.
    std::optional<glm::vec2> targetHeading() const;
    // Where the destination's marker goes: at its place, or, when it lies farther out than `inset`
    // inside the edge, on that line on the way toward it. None without a destination.
    std::optional<Mark> destinationMark(float inset = 0.0f) const;
    // The first MiniMap of the scene that is active and enabled, or nullptr.
    static MiniMap* findIn(Scene& scene);

private:
    friend class MiniMapItem;
    std::vector<MiniMapItem*> items_;
};

}  // namespace engine
