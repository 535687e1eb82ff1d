#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLink.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldPose.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;
class TriggerPass;

// The bodies and colliders of one world with their Bullet objects, shapes and ids, and the
// rebuilds that turn registrations into Bullet bodies and static geometry. Also moves poses
// between the objects and Bullet, since only it knows what was last written.
class BodyTable {
public:
    struct ColliderRecord {
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> staticObject;  // static solids only
        glm::vec3 staticPosition{0.0f};
        glm::quat staticRotation{1.0f, 0.0f, 0.0f, 0.0f};
        const Transform* transform = nullptr;  // its object's, set when built as static geometry
        ChainStamp staticChain;                // its own and its parents' change counts when last seen
        bool registered = false;               // active and enabled in the world
        bool shapeStale = true;
    };
    // What each step reads comes first, in one cache line; the rest only the rebuilds touch.
    struct alignas(64) BodyRecord {
        struct Applied {
            float mass = -1.0f, drag = -1.0f, angularDrag = -1.0f;
            bool useGravity = true, isKinematic = false;
        };
        std::unique_ptr<btRigidBody> body;  // dropped before compound, whose shape it uses
        Rigidbody* rigidbody = nullptr;
        glm::vec3 writtenPosition{0.0f};
        glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Applied applied;
        bool inWorld = false;
        std::unique_ptr<btCollisionShape> compound;
        std::vector<Collider*> colliders;  // solid ones, by id
    };

    BodyTable(PhysicsWorld& owner, btDiscreteDynamicsWorld& world, btBroadphaseInterface& broadphase,
              TriggerPass& triggers);
    BodyTable(const BodyTable&) = delete;
    BodyTable& operator=(const BodyTable&) = delete;

    // Records of this table's members; a null record for one that is not.
    ColliderRecord* find(const Collider& c);
    BodyRecord* find(const Rigidbody& b);
    const BodyRecord* find(const Rigidbody& b) const;
    const ColliderRecord* find(const Collider& c) const;
    // Records of known members, looked up without a check.
    ColliderRecord& at(const Collider& c) { return colliderRecords_[c.physicsLink().slot()]; }
    BodyRecord& at(const Rigidbody& b) { return bodyRecords_[b.physicsLink().slot()]; }

    // Registration, as colliders and bodies come and go.
    void addCollider(Collider& c);
    // Returns whether it was registered.
    bool removeCollider(Collider& c);
    void forgetCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    // A survivor's body takes a fresh id in the next world.
    static void dropId(Rigidbody& b);

    bool dirty() const { return dirty_; }
    void rebuild();
    // The body solids the trigger pass tests, from the structure as it stands.
    void publishSubjects();

    // Fields and moved transforms into Bullet; poses of awake dynamic bodies back to the objects.
    void pushPoses();
    void pullPoses();

    const std::vector<Rigidbody*>& bodies() const { return bodies_; }
    const std::vector<Collider*>& attached() const { return attached_; }
    std::uint64_t lastId() const { return nextId_ - 1; }

private:
    Rigidbody* ownerOf(const Collider& c) const;
    void rebuildBody(Rigidbody& b, BodyRecord& r, std::vector<Collider*> solids);
    void dropBulletBody(Rigidbody& b, BodyRecord& r);
    void insertBody(BodyRecord& r);
    void applyFields(const Rigidbody& b, BodyRecord& r);
    void buildStatic(Collider& c, ColliderRecord& r);
    void dropStatic(Collider& c, ColliderRecord& r);
    void wakeAround(const btCollisionObject& staticObject);
    void buildShape(const Collider& c, ColliderRecord& r);
    void publishVolumes();
    void putBackFinite(Rigidbody& b, BodyRecord& r);
    void prefetchPush(std::size_t i) const;
    void prefetchPull(std::size_t i) const;

    template <typename Record>
    static std::uint32_t take(std::deque<Record>& records, std::vector<std::uint32_t>& free);

    PhysicsWorld& owner_;
    btDiscreteDynamicsWorld& world_;
    btBroadphaseInterface& broadphase_;
    TriggerPass& triggers_;

    // Deques, so a record stays put while reactions during a rebuild add others.
    std::deque<ColliderRecord> colliderRecords_;
    std::deque<BodyRecord> bodyRecords_;
    std::vector<std::uint32_t> freeColliders_, freeBodies_;

    std::uint64_t nextId_ = 1;
    bool dirty_ = false;
    std::vector<Collider*> colliders_;  // registered
    std::vector<Collider*> attached_;   // every collider pointing here, registered or not
    std::vector<Collider*> statics_;    // those built as static geometry
    std::vector<Rigidbody*> bodies_;    // registered
    // The records of statics_ and bodies_, in the same order: what each step walks, with no
    // lookup through the components.
    std::vector<ColliderRecord*> staticRecords_;
    std::vector<BodyRecord*> bodyOrder_;
    std::vector<Collider*> volumes_;  // registered trigger volumes, by id
    std::vector<const btCollisionObject*> woken_;
    std::vector<std::uint64_t> nonFiniteReported_;  // ids of the bodies already reported
};

}  // namespace engine
