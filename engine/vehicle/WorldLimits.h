#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

// The box a level can be played in: a vehicle with the tag that leaves it (fallen through the
// ground or the sea floor, or past the edge) is put back at the respawn point and a short message
// shows, so no level ends in a fall nobody can undo.
class WorldLimits : public Component {
public:
    std::string vehicleTag = "Player";
    Ref<SceneObject> respawnPoint;
    glm::vec3 center{0.0f};
    glm::vec3 size{1000.0f};
    Ref<SceneObject> message;  // shown for messageSeconds of real time
    float messageSeconds = 2.5f;

    static void describe(TypeBuilder<WorldLimits>& t) {
        t.name("WorldLimits")
            .field("vehicleTag", &WorldLimits::vehicleTag)
            .field("respawnPoint", &WorldLimits::respawnPoint)
            .field("center", &WorldLimits::center)
            .field("size", &WorldLimits::size)
            .field("message", &WorldLimits::message)
            .field("messageSeconds", &WorldLimits::messageSeconds);
    }

    bool contains(const glm::vec3& point) const;

    void onFrame() override;

private:
    void bringBack(SceneObject& vehicle);
    Task showMessage();
};

}  // namespace engine
