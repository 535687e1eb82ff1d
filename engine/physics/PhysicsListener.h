#pragma once

namespace engine {

class Rigidbody;

// Something built on top of Bullet bodies (a vehicle, a joint). The world tells it before it drops
// a body's Bullet object, so nothing keeps pointing at it, and after each step so it can read
// results before the trigger and contact reactions run.
class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    virtual void bodyLost(Rigidbody&) {}
    virtual void afterStep(float /*seconds*/) {}
};

}  // namespace engine
