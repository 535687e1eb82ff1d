#pragma once

#include "engine/core/Scene.h"
#include "engine/physics/BodyTable.h"
#include "engine/physics/ContactPass.h"
#include "engine/physics/OverlapVolume.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerPass.h"
#include "engine/physics/VolumeGrid.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsListener;
class Rigidbody;
class SceneObject;

// The Bullet world of one scene, made on first use by `scene.system<PhysicsWorld>()`. Each physics
// step: apply body fields and moved transforms, step Bullet once, write dynamic poses back, then
// run the trigger pass (TriggerPass: enter/stay/exit) and the contact pass (ContactPass:
// start/end). docs/physics.md has the rules and which part does what.
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world a scene's objects live in: the survivors kept across loads live in the current
    // scene's, so they fall onto its ground, enter its volumes and are hit by its rays.
    static PhysicsWorld& of(Scene& scene);

    void physicsStep(float seconds) override;
    // The survivors' bodies and colliders move to the next scene's world with their velocities;
    // pairs among survivors carry over, pairs with the next scene's objects start afresh.
    void handOver(Scene& next) override;
    void teardown() override;

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);

    // The closest solid collider along the ray (triggers are not hit); `ignore` skips one body.
    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      const Rigidbody* ignore = nullptr);

    // Trigger volume and collider pairs overlapping after the last step, in reporting order.
    struct Overlap {
        Collider* volume;
        Collider* other;
    };
    std::vector<Overlap> overlaps() const;

    // Seconds spent in each pass of the steps so far, the reactions they deliver included: for the
    // benchmark and for profiling a scene (a few clock reads a step).
    struct PassTimes {
        double push = 0;      // registrations, fields and moved transforms into Bullet
        double bullet = 0;    // Bullet's own step
        double pull = 0;      // poses back to the objects, listeners (vehicles)
        double triggers = 0;  // the trigger pass and its reactions
        double contacts = 0;  // the contact pass and its reactions
        long steps = 0;
    };
    const PassTimes& passTimes() const { return passTimes_; }

    btDiscreteDynamicsWorld& dynamicsWorld() { return *world_; }
    void addListener(PhysicsListener& listener);
    void removeListener(PhysicsListener& listener);

    // Applies pending registrations: bodies and static geometry are (re)built here.
    void syncStructure() {
        if (table_->dirty()) table_->rebuild();
    }
    BodyTable& bodyTable() { return *table_; }
    const BodyTable& bodyTable() const { return *table_; }

    // Bookkeeping called by colliders and bodies.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void forgetCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void forgetBody(Rigidbody& b);

private:
    Collider* colliderOf(const btCollisionObject* object, int childIndex) const;
    // Reports pairs involving a collider that is about to be freed, and drops them.
    void dropPairsOf(const Collider& c, bool report);

    Scene& scene_;
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    float lastStep_ = 0.02f;
    std::uint64_t step_ = 0;  // physics steps taken
    ContactPass contactPass_;
    PhysicsEvents events_;
    TriggerPass triggerPass_;
    std::unique_ptr<BodyTable> table_;
    std::vector<PhysicsListener*> listeners_;
    PassTimes passTimes_;
};

}  // namespace engine
