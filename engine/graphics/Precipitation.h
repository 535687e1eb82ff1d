#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// Rain falling in a cylinder around its object, usually a child of the camera so the shower goes
// where the player looks. Drops fall on game time, so a paused game holds them in the air.
class Precipitation : public Component {
public:
    static void describe(TypeBuilder<Precipitation>& t);

    int dropCount = 800;
    float radius = 15.0f;       // metres around the object
    float height = 12.0f;       // the column, centred on the object
    float fallSpeed = 18.0f;    // m/s
    float streakLength = 0.5f;  // metres each drop is drawn long
    glm::vec3 wind{0.0f};       // m/s, slants the streaks
    Color color{0.78f, 0.82f, 0.86f, 0.6f};
};

}  // namespace engine
