#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// A box in the object's own axes that follow cameras frame along with its colliders: the part of
// a vehicle that is drawn but not solid, such as a towed body modelled on the tractor.
class FramingBounds : public Component {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    static void describe(TypeBuilder<FramingBounds>& t) {
        t.name("FramingBounds").field("center", &FramingBounds::center).field("size", &FramingBounds::size);
    }

    // Grows the world box by this one's eight corners.
    void addTo(glm::vec3& min, glm::vec3& max) const;
};

}  // namespace engine
