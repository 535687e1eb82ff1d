#pragma once

#include <glm/glm.hpp>

#include <cstdint>

class btRigidBody;

namespace engine {

class PhysicsWorld;

// Where a collider or body stands in a physics world: the world, its record there and its id
// (registration order, for deterministic reporting). Anyone may read it; only the body table,
// which owns the records, writes it.
class PhysicsLink {
public:
    PhysicsWorld* world() const { return world_; }
    std::uint32_t slot() const { return slot_; }
    std::uint64_t id() const { return id_; }

private:
    friend class BodyTable;

    PhysicsWorld* world_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint64_t id_ = 0;
};

// A body's link also keeps what must outlive its Bullet body: the velocity it had, for the next
// build (a rebuild or another world), and how many times it was built. While built it names the
// Bullet body, so forces and velocities reach it without a look-up in the table.
class BodyLink : public PhysicsLink {
public:
    btRigidBody* built() const { return built_; }
    const glm::vec3& restVelocity() const { return restVelocity_; }
    const glm::vec3& restAngular() const { return restAngular_; }
    std::uint32_t generation() const { return generation_; }

private:
    friend class BodyTable;
    friend class Rigidbody;  // sets the velocity a body not yet built will start with

    btRigidBody* built_ = nullptr;
    glm::vec3 restVelocity_{0.0f}, restAngular_{0.0f};
    std::uint32_t generation_ = 0;
};

}  // namespace engine
