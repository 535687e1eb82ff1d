#pragma once

#include "engine/core/Component.h"
#include "engine/physics/OverlapVolume.h"
#include "engine/physics/PhysicsLink.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A shape attached to a scene object. It belongs to the nearest Rigidbody on its object or an
// ancestor; without one it is static geometry. A trigger is never solid: it only reports what
// enters, stays in and leaves it. Shape fields are read when the body is built; call refresh()
// after changing them at run time.
class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's own axes

    static void describe(TypeBuilder<Collider>& t) {
        t.name("Collider").field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
    }

    ~Collider() override;

    // The body this collider moves with, or nullptr for static geometry.
    Rigidbody* attachedRigidbody() const;
    // World-space shape used by the trigger tests, and its bounding box.
    OverlapVolume worldVolume() const;
    void worldBounds(glm::vec3& min, glm::vec3& max) const;
    // Rebuilds the Bullet shape from the current fields.
    void refresh();

    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;

    // Its place in a physics world, which keeps everything else it has there.
    const PhysicsLink& physicsLink() const { return link_; }
    PhysicsLink& physicsLink() { return link_; }

    // The shape in the object's own axes, scaled by the object's world scale, centred on `center`.
    virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const = 0;
    // The volume in the object's own axes (scaled, offset by `center`), before the world pose.
    virtual OverlapVolume localVolume(const glm::vec3& scale) const = 0;

protected:
    Collider();
    Collider(const Collider& other);

private:
    PhysicsLink link_;
};

}  // namespace engine
