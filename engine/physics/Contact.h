#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

// A solid contact as seen from one side. The normal points from the other collider toward this
// side; relativeVelocity is this side's velocity minus the other's at the contact point.
struct Contact {
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    Rigidbody* otherBody = nullptr;  // nullptr for static geometry
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
