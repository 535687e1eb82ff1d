#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {

class MiniMapItem;

// The map view: centred on its target and, when asked, turned with it. Markers register
// themselves; items() lists those currently shown.
class MiniMap : public Component {
public:
    Ref<SceneObject> target;
    float zoom = 1.0f;
    float range = 100.0f;  // metres from the centre to the map's edge at zoom 1
    bool rotateWithTarget = true;

    static void describe(TypeBuilder<MiniMap>& t) {
        t.name("MiniMap")
            .field("target", &MiniMap::target)
            .field("zoom", &MiniMap::zoom)
            .field("range", &MiniMap::range)
            .field("rotateWithTarget", &MiniMap::rotateWithTarget)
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
    // The first MiniMap of the scene that is active and enabled, or nullptr.
    static MiniMap* findIn(Scene& scene);

private:
    friend class MiniMapItem;
    std::vector<MiniMapItem*> items_;
};

}  // namespace engine
