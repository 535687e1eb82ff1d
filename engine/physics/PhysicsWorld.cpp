#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Reaction.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletNames.h"
#include "engine/physics/ClosestRay.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace engine {

using bullet::toBt;
using bullet::toGlm;
using bullet::kBodyTag;
using bullet::kCompoundTag;
using bullet::kStaticTag;
using bullet::name;

namespace {

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

// Read for every body and volume each step, most of them roots, whose world pose is their own.
Pose worldPose(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation()};
    return {t.position(), t.rotation()};
}

btTransform bodyFrame(const Rigidbody& b) {
    const Pose p = worldPose(b.transform());
    return toBt(p.position + p.rotation * b.centerOfMass, p.rotation);
}

btTransform colliderFrame(const Collider& c) {
    const Transform& t = c.transform();
    const Pose p = worldPose(t);
    return toBt(p.position + p.rotation * (c.center * t.lossyScale()), p.rotation);
}

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const glm::quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
bool finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    const btMatrix3x3& m = t.getBasis();
    float sum = o.x() + o.y() + o.z();
    for (int i = 0; i < 3; ++i) sum += m[i].x() + m[i].y() + m[i].z();
    // One sum: a NaN or an infinity in any entry makes it non-finite (a NaN never cancels).
    return std::isfinite(sum);
}

float damping(float perSecond) { return std::clamp(1.0f - std::exp(-std::max(perSecond, 0.0f)), 0.0f, 1.0f); }

// Collects what the broadphase holds inside a box.
struct CandidateCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>& out;
    explicit CandidateCollector(std::vector<const btCollisionObject*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

bool contains(const VolumeGrid::Box& outer, const VolumeGrid::Box& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

template <typename T>
void eraseOne(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Most objects a report reaches (a body's, a wall's) have no component that overrides its hooks.
void callTrigger(SceneObject& o, int kind, Collider& arg) {
    if (!(o.componentHooks() & kHookTrigger) || !o.alive() || !o.activeInHierarchy()) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.component(i);
        if (!c || !(c->type().hooks & kHookTrigger) || !c->isActiveAndEnabled()) continue;
        runReaction(*c, kind == 0 ? "onTriggerEnter" : kind == 1 ? "onTriggerStay" : "onTriggerExit", [&] {
            if (kind == 0) c->onTriggerEnter(arg);
            else if (kind == 1) c->onTriggerStay(arg);
            else c->onTriggerExit(arg);
        });
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Bullet would recompute every static collider's bounds each step; pushPoses updates the ones
    // that moved, so only awake bodies need it.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() { teardown(); }

PhysicsWorld& PhysicsWorld::of(Scene& scene) {
    Engine& engine = scene.engine();
    Scene& home = &scene == &engine.survivors() ? engine.scene() : scene;
    return home.system<PhysicsWorld>();
}

void PhysicsWorld::teardown() {
    overlaps_.clear();
    contactPass_.clear();
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) forgetBody(*b);
    // Inactive colliders too: a survivor's must not point at a freed world.
    for (Collider* c : std::vector<Collider*>(attached_)) forgetCollider(*c);
    triggers_.clear();
    volumesStale_ = true;
}

void PhysicsWorld::handOver(Scene& next) {
    Scene& kept = scene_.engine().survivors();
    auto survives = [&kept](const Component& c) { return &c.scene() == &kept; };
    std::vector<Rigidbody*> bodies;
    std::copy_if(bodies_.begin(), bodies_.end(), std::back_inserter(bodies), [&](Rigidbody* b) { return survives(*b); });
    std::sort(bodies.begin(), bodies.end(), [](auto* a, auto* b) { return a->id_ < b->id_; });
    // Ids are this world's; a survivor that is inactive now takes a fresh one wherever it comes back.
    kept.forEachObject([](SceneObject& o) {
        for (Rigidbody* b : o.getComponents<Rigidbody>()) b->id_ = 0;
    });
    std::vector<Collider*> colliders;
    std::copy_if(attached_.begin(), attached_.end(), std::back_inserter(colliders), [&](Collider* c) { return survives(*c); });
    if (bodies.empty() && colliders.empty()) return;

    std::vector<TriggerPair> overlaps;
    std::copy_if(overlaps_.begin(), overlaps_.end(), std::back_inserter(overlaps),
                 [&](const TriggerPair& p) { return survives(*p.volume) && survives(*p.other); });
    std::vector<ContactPass::Pair> contacts;
    std::copy_if(contactPass_.pairs().begin(), contactPass_.pairs().end(), std::back_inserter(contacts),
                 [&](const ContactPass::Pair& p) { return survives(*p.a) && survives(*p.b); });
    // The survivors keep their order among themselves in the next world.
    std::vector<Collider*> registered;
    std::copy_if(colliders.begin(), colliders.end(), std::back_inserter(registered), [](Collider* c) { return c->registered_; });
    std::sort(registered.begin(), registered.end(), [](auto* a, auto* b) { return a->id_ < b->id_; });

    for (Rigidbody* b : bodies) forgetBody(*b);  // the velocity waits in the body; vehicles let go
    for (Collider* c : colliders) forgetCollider(*c);

    PhysicsWorld& to = next.system<PhysicsWorld>();
    for (Rigidbody* b : bodies) to.addBody(*b);
    for (Collider* c : registered) to.addCollider(*c);
    for (TriggerPair p : overlaps) {
        p.volumeId = p.volume->id_;
        p.otherId = p.other->id_;
        to.overlaps_.push_back(p);
    }
    for (ContactPass::Pair& p : contacts) {
        if (p.b->id_ < p.a->id_) {
            std::swap(p.a, p.b);
            p.normalOnB = -p.normalOnB;
        }
        p.idA = p.a->id_;
        p.idB = p.b->id_;
    }
    std::sort(to.overlaps_.begin(), to.overlaps_.end());
    to.contactPass_.adopt(std::move(contacts));
}

glm::vec3 PhysicsWorld::gravity() const { return toGlm(world_->getGravity()); }

void PhysicsWorld::setGravity(const glm::vec3& g) {
    world_->setGravity(toBt(g));
    for (Rigidbody* b : bodies_)
        if (b->body_ && b->useGravity) {
            b->body_->setGravity(toBt(g));
            b->body_->activate(true);
        }
}

void PhysicsWorld::addListener(PhysicsListener& l) {
    if (std::find(listeners_.begin(), listeners_.end(), &l) == listeners_.end()) listeners_.push_back(&l);
}

void PhysicsWorld::removeListener(PhysicsListener& l) { eraseOne(listeners_, &l); }

// ---- registration -------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    if (c.registered_ && c.world_ == this) return;
    if (c.world_ != this) {
        if (c.world_) c.world_->forgetCollider(c);
        c.world_ = this;
        attached_.push_back(&c);
    }
    if (c.id_ == 0) c.id_ = nextId_++;
    c.registered_ = true;
    colliders_.push_back(&c);
    dirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.registered_) {
        c.registered_ = false;
        eraseOne(colliders_, &c);
        dropStatic(c);
        dirty_ = true;
    }
    // A collider that is being destroyed will be gone by the next step, so it leaves now; one
    // that is only disabled or deactivated leaves at the next step like any other.
    if (!c.alive()) dropPairsOf(c, true);
}

void PhysicsWorld::forgetCollider(Collider& c) {
    if (c.registered_) {
        c.registered_ = false;
        eraseOne(colliders_, &c);
        dirty_ = true;
    }
    dropStatic(c);
    if (c.body_) dropBulletBody(*c.body_);
    dropPairsOf(c, false);
    eraseOne(triggers_, &c);
    volumesStale_ = true;
    eraseOne(attached_, &c);
    c.body_ = nullptr;
    c.world_ = nullptr;
    c.id_ = 0;  // ids are per world
}

void PhysicsWorld::colliderChanged(Collider& c) {
    c.shapeStale_ = true;
    c.triggerVolumeValid_ = false;
    dirty_ = true;
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (b.world_ == this) return;
    if (b.world_) b.world_->forgetBody(b);
    b.world_ = this;
    if (b.id_ == 0) b.id_ = nextId_++;
    bodies_.push_back(&b);
    dirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    if (b.world_ != this) return;
    dropBulletBody(b);
    eraseOne(bodies_, &b);
    for (Collider* c : b.colliders_) {
        c->body_ = nullptr;
        c->shapeStale_ = true;
    }
    b.colliders_.clear();
    b.world_ = nullptr;
    dirty_ = true;
}

void PhysicsWorld::forgetBody(Rigidbody& b) { removeBody(b); }

Rigidbody* PhysicsWorld::ownerOf(const Collider& c) const {
    for (const SceneObject* o = &c.object(); o; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            auto* b = dynamic_cast<Rigidbody*>(o->component(i));
            if (b && b->world_ == this) return b;
        }
    }
    return nullptr;
}

// ---- building ---------------------------------------------------------------------------------

void PhysicsWorld::rebuildStructure() {
    dirty_ = false;
    std::sort(colliders_.begin(), colliders_.end(), [](auto* a, auto* b) { return a->id_ < b->id_; });
    std::sort(bodies_.begin(), bodies_.end(), [](auto* a, auto* b) { return a->id_ < b->id_; });

    std::vector<std::vector<Collider*>> solids(bodies_.size());
    triggers_.clear();
    volumesStale_ = true;
    for (Collider* c : colliders_) {
        Rigidbody* owner = ownerOf(*c);
        if (owner != c->body_) c->shapeStale_ = true;
        c->body_ = owner;
        if (c->isTrigger) {
            dropStatic(*c);
            triggers_.push_back(c);
            continue;
        }
        if (owner) {
            dropStatic(*c);
            const auto at = std::find(bodies_.begin(), bodies_.end(), owner) - bodies_.begin();
            solids[static_cast<std::size_t>(at)].push_back(c);
        } else if (c->shapeStale_) {
            dropStatic(*c);
        }
    }
    // Old Bullet bodies go before any shape they use is rebuilt.
    std::vector<bool> rebuild(bodies_.size(), false);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& b = *bodies_[i];
        bool stale = !b.body_ || solids[i] != b.colliders_;
        for (Collider* c : solids[i]) stale = stale || c->shapeStale_;
        if (stale) {
            dropBulletBody(b);
            rebuild[i] = true;
        }
    }
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (rebuild[i]) rebuildBody(*bodies_[i], std::move(solids[i]));
    for (Collider* c : colliders_)
        if (!c->isTrigger && !c->body_ && !c->staticObject_) buildStatic(*c);
    rebuildSubjects();
}

void PhysicsWorld::rebuildSubjects() {
    subjects_.clear();
    for (Collider* c : colliders_)
        if (!c->isTrigger && c->body_ && c->body_->body_)
            subjects_.push_back({c, c->body_, c->body_->body_.get(), c->id_, c->lifeToken().get(), &c->object(),
                                 &c->body_->object() != &c->object() ? &c->body_->object() : nullptr, c->bodyVolume_,
                                 // a hair more, so rounding in the shape's bounds never reaches past it
                                 c->bodyVolume_.reach() * 1.0001f + 1e-4f});
}

void PhysicsWorld::buildShape(Collider& c) {
    if (c.shape_ && !c.shapeStale_) return;
    c.shape_ = c.makeShape(c.transform().lossyScale());
    c.shapeStale_ = false;
}

void PhysicsWorld::buildStatic(Collider& c) {
    buildShape(c);
    c.staticObject_ = std::make_unique<btCollisionObject>();
    c.staticObject_->setCollisionShape(c.shape_.get());
    c.staticObject_->setWorldTransform(colliderFrame(c));
    name(*c.staticObject_, kStaticTag, c, c.id_);
    const Pose p = worldPose(c.transform());
    c.staticPosition_ = p.position;
    c.staticRotation_ = p.rotation;
    statics_.push_back(&c);
    world_->addCollisionObject(c.staticObject_.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Asleep, as Bullet keeps its static bodies, so its bounds are not redone every step; what
    // sleeps where it now stands must feel it.
    c.staticObject_->setActivationState(ISLAND_SLEEPING);
    wakeAround(*c.staticObject_);
}

void PhysicsWorld::dropStatic(Collider& c) {
    if (!c.staticObject_) return;
    wakeAround(*c.staticObject_);  // what rested on it falls
    world_->removeCollisionObject(c.staticObject_.get());
    c.staticObject_.reset();
    eraseOne(statics_, &c);
}

// Sleeping bodies touching a static collider's bounds; Bullet wakes nothing for a static object
// that moves, comes or goes.
void PhysicsWorld::wakeAround(const btCollisionObject& o) {
    constexpr float kMargin = 0.05f;
    btVector3 min, max;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
    const btVector3 margin(kMargin, kMargin, kMargin);
    woken_.clear();
    CandidateCollector collect(woken_);
    broadphase_->aabbTest(min - margin, max + margin, collect);
    for (const btCollisionObject* near : woken_) {
        auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(near));
        if (body && !body->isStaticOrKinematicObject() && !body->isActive()) body->activate(true);
    }
}

void PhysicsWorld::dropBulletBody(Rigidbody& b) {
    if (!b.body_) return;
    for (PhysicsListener* l : std::vector<PhysicsListener*>(b.listeners_)) l->bodyLost(b);
    b.pendingVelocity_ = toGlm(b.body_->getLinearVelocity());
    b.pendingAngular_ = toGlm(b.body_->getAngularVelocity());
    if (b.inWorld_) world_->removeRigidBody(b.body_.get());
    b.inWorld_ = false;
    b.body_.reset();
    b.compound_.reset();
}

void PhysicsWorld::rebuildBody(Rigidbody& b, std::vector<Collider*> solids) {
    b.colliders_ = std::move(solids);
    for (Collider* c : b.colliders_) buildShape(*c);
    const btTransform frame = bodyFrame(b);
    btCollisionShape* shape = nullptr;
    const bool single = b.colliders_.size() == 1 && &b.colliders_[0]->object() == &b.object() &&
                        b.colliders_[0]->center == glm::vec3(0.0f) && b.centerOfMass == glm::vec3(0.0f);
    if (b.colliders_.empty()) {
        b.compound_ = std::make_unique<btEmptyShape>();
        shape = b.compound_.get();
    } else if (single) {
        shape = b.colliders_[0]->shape_.get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders_.size()));
        const btTransform inverse = frame.inverse();
        for (Collider* c : b.colliders_) compound->addChildShape(inverse * colliderFrame(*c), c->shape_.get());
        b.compound_ = std::move(compound);
        shape = b.compound_.get();
    }
    // Trigger tests place each collider from the body's pose, not from its object's transform.
    const btTransform toBody = frame.inverse();
    for (Collider* c : b.colliders_) {
        const Transform& t = c->transform();
        const btTransform local = toBody * toBt(t.position(), t.rotation());
        c->bodyVolume_ = c->localVolume(t.lossyScale()).transformed(toGlm(local.getOrigin()), toGlm(local.getRotation()));
    }
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
    info.m_startWorldTransform = frame;
    b.body_ = std::make_unique<btRigidBody>(info);
    if (single) {
        name(*b.body_, kBodyTag, *b.colliders_[0], b.colliders_[0]->id_);
    } else {
        b.body_->setUserPointer(&b);
        b.body_->setUserIndex(kCompoundTag);
        for (Collider* c : b.colliders_) name(*c->shape_, *c, c->id_);
    }
    b.applied_ = {};
    b.applied_.isKinematic = !b.isKinematic;  // forces the first application
    applyFields(b);
    if (!b.isKinematic) {
        b.body_->setLinearVelocity(toBt(b.pendingVelocity_));
        b.body_->setAngularVelocity(toBt(b.pendingAngular_));
    }
    if (!b.inWorld_) insertBody(b);
    const Pose p = worldPose(b.transform());
    b.writtenPosition_ = p.position;
    b.writtenRotation_ = p.rotation;
    ++b.generation_;
}

void PhysicsWorld::insertBody(Rigidbody& b) {
    if (b.colliders_.empty())
        world_->addRigidBody(b.body_.get(), btBroadphaseProxy::DefaultFilter, 0);
    else
        world_->addRigidBody(b.body_.get());
    b.inWorld_ = true;
}

void PhysicsWorld::applyFields(Rigidbody& b) {
    btRigidBody& body = *b.body_;
    Rigidbody::Applied& a = b.applied_;
    if (a.isKinematic != b.isKinematic || a.mass != b.mass) {
        const bool wasIn = b.inWorld_;
        if (wasIn) world_->removeRigidBody(&body);
        b.inWorld_ = false;
        const bool switched = a.isKinematic != b.isKinematic;
        if (b.isKinematic || b.mass <= 0.0f) {
            body.setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            if (!b.colliders_.empty()) body.getCollisionShape()->calculateLocalInertia(b.mass, inertia);
            body.setMassProps(b.mass, inertia);
        }
        body.updateInertiaTensor();
        if (b.isKinematic) {
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body.forceActivationState(ACTIVE_TAG);
        }
        if (switched) {
            // Switching either way keeps the pose and starts from rest.
            body.clearForces();
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setInterpolationWorldTransform(body.getWorldTransform());
        }
        a.isKinematic = b.isKinematic;
        a.mass = b.mass;
        a.useGravity = !b.useGravity;  // re-applied below once the body is back in
        if (wasIn) insertBody(b);
    }
    if (a.drag != b.drag || a.angularDrag != b.angularDrag) {
        body.setDamping(damping(b.drag), damping(b.angularDrag));
        a.drag = b.drag;
        a.angularDrag = b.angularDrag;
    }
    if (a.useGravity != b.useGravity) {
        if (b.useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(world_->getGravity());
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        a.useGravity = b.useGravity;
        body.activate(true);
    }
}

// ---- stepping ---------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float seconds) {
    if (seconds <= 0.0f) return;
    lastStep_ = seconds;
    ++step_;
    using PassClock = std::chrono::steady_clock;
    const auto between = [](PassClock::time_point from, PassClock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    const auto begin = PassClock::now();
    syncStructure();
    pushPoses();
    const auto pushed = PassClock::now();
    world_->stepSimulation(seconds, 0);
    const auto stepped = PassClock::now();
    pullPoses();
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->afterStep(seconds);
    const auto pulled = PassClock::now();
    updateTriggers();
    const auto triggered = PassClock::now();
    contactPass_.update(*dispatcher_, nextId_ - 1);
    const auto end = PassClock::now();
    passTimes_.push += between(begin, pushed);
    passTimes_.bullet += between(pushed, stepped);
    passTimes_.pull += between(stepped, pulled);
    passTimes_.triggers += between(pulled, triggered);
    passTimes_.contacts += between(triggered, end);
    ++passTimes_.steps;
}

void PhysicsWorld::pushPoses() {
    for (Rigidbody* b : bodies_) {
        if (!b->body_) continue;
        applyFields(*b);
        btRigidBody& body = *b->body_;
        const Pose p = worldPose(b->transform());
        if (!finite(p.position) || !finite(p.rotation)) {
            // Game code put it nowhere: Bullet must not take that in.
            putBackFinite(*b);
            continue;
        }
        if (b->isKinematic) {
            // Bullet derives the kinematic velocity from the previous pose, so contacts push.
            body.setWorldTransform(toBt(p.position + p.rotation * b->centerOfMass, p.rotation));
        } else if (p.position != b->writtenPosition_ || p.rotation != b->writtenRotation_) {
            // Moved by the game since the last step: teleport, keeping the velocity.
            const btTransform frame = toBt(p.position + p.rotation * b->centerOfMass, p.rotation);
            body.setWorldTransform(frame);
            body.setInterpolationWorldTransform(frame);
            body.activate(true);
            world_->updateSingleAabb(&body);
            b->writtenPosition_ = p.position;
            b->writtenRotation_ = p.rotation;
        }
    }
    for (Collider* c : statics_) {
        const Pose p = worldPose(c->transform());
        if (p.position == c->staticPosition_ && p.rotation == c->staticRotation_) continue;
        wakeAround(*c->staticObject_);  // where it was
        c->staticObject_->setWorldTransform(colliderFrame(*c));
        world_->updateSingleAabb(c->staticObject_.get());
        wakeAround(*c->staticObject_);  // and where it is
        c->staticPosition_ = p.position;
        c->staticRotation_ = p.rotation;
    }
}

void PhysicsWorld::pullPoses() {
    for (Rigidbody* b : bodies_) {
        if (!b->body_ || b->isKinematic || !b->body_->isActive()) continue;
        const btTransform& t = b->body_->getWorldTransform();
        if (!finite(t)) {
            putBackFinite(*b);
            continue;
        }
        const glm::vec3 origin = toGlm(t.getOrigin());
        Transform& tr = b->transform();
        if (!tr.parent()) {
            // A root's world pose is its own: set it directly, and what was written is what was set.
            tr.setLocalRotation(toGlm(t.getRotation()));
            // Turning a zero offset gives exactly zero; most bodies have their centre of mass there.
            tr.setLocalPosition(b->centerOfMass == glm::vec3(0.0f) ? origin : origin - tr.localRotation() * b->centerOfMass);
            b->writtenPosition_ = tr.localPosition();
            b->writtenRotation_ = tr.localRotation();
        } else {
            const glm::quat r = glm::normalize(toGlm(t.getRotation()));
            tr.setRotation(r);
            tr.setPosition(origin - r * b->centerOfMass);
            b->writtenPosition_ = tr.position();
            b->writtenRotation_ = tr.rotation();
        }
    }
}

// A body that would be left at a NaN or infinite pose goes back to where it last was finite, at
// rest; the world says so once for each body, so a body that keeps blowing up does not flood the log.
void PhysicsWorld::putBackFinite(Rigidbody& b) {
    btRigidBody& body = *b.body_;
    const glm::vec3 at = b.writtenPosition_;
    const glm::quat turn = b.writtenRotation_;
    const btTransform frame = toBt(at + turn * b.centerOfMass, turn);
    body.setWorldTransform(frame);
    body.setInterpolationWorldTransform(frame);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    world_->updateSingleAabb(&body);
    Transform& tr = b.transform();
    tr.setPosition(at);
    tr.setRotation(turn);
    if (std::find(nonFiniteReported_.begin(), nonFiniteReported_.end(), b.id_) != nonFiniteReported_.end()) return;
    nonFiniteReported_.push_back(b.id_);
    b.log().warn("physics: {} reached a non-finite pose; put back at its last finite pose, at rest", b.object().path());
}

// ---- triggers -----------------------------------------------------------------------------------

// Volumes against the solid colliders of moving bodies, placed where this step left them: each
// collider looks up the volumes near it in a grid and tests their shapes exactly. Volumes and
// subjects are both in id order, so the pairs come out sorted as their ids are.
void PhysicsWorld::findOverlaps(std::vector<TriggerPair>& found) {
    // How much larger than a collider's ball the box is whose volumes it keeps: colliders move
    // little in a step, so most steps look in no grid.
    constexpr float kNearMargin = 0.5f;
    found.clear();
    const bool volumesKept = !gatherVolumes();
    if (volumes_.empty()) return;
    // A listener that changed the world after the step leaves the subjects to be made again.
    if (dirty_) rebuildSubjects();
    inside_.resize(volumes_.size());
    for (auto& list : inside_) list.clear();
    nextNear_.clear();
    for (std::size_t s = 0; s < subjects_.size(); ++s) {
        Subject& subject = subjects_[s];
        const btTransform& frame = subject.bullet->getWorldTransform();
        const glm::vec3 origin = toGlm(frame.getOrigin());
        const glm::mat3 basis = toGlm(frame.getBasis());
        const glm::vec3 centre = subject.local.transformedCenter(origin, basis);
        const VolumeGrid::Box ball{centre - glm::vec3(subject.reach), centre + glm::vec3(subject.reach)};
        const std::uint32_t first = static_cast<std::uint32_t>(nextNear_.size());
        if (volumesKept && contains(subject.near, ball)) {
            nextNear_.insert(nextNear_.end(), near_.begin() + subject.nearFirst, near_.begin() + subject.nearFirst + subject.nearCount);
        } else {
            subject.near = {ball.min - glm::vec3(kNearMargin), ball.max + glm::vec3(kNearMargin)};
            grid_.forEachOverlap(subject.near, [&](std::size_t v) {
                if (subject.body != volumeBodies_[v]) nextNear_.push_back(static_cast<std::uint32_t>(v));
            });
        }
        subject.nearFirst = first;
        subject.nearCount = static_cast<std::uint32_t>(nextNear_.size()) - first;
        // Far from every volume, as most colliders are, it need not even be placed.
        if (subject.nearCount == 0) continue;
        const OverlapVolume shape = subject.local.transformed(origin, basis);
        VolumeGrid::Box box;
        shape.bounds(box.min, box.max);
        for (std::uint32_t k = first; k < first + subject.nearCount; ++k) {
            const std::uint32_t v = nextNear_[k];
            if (VolumeGrid::touches(volumeBoxes_[v], box) && volumeShapes_[v].overlaps(shape) && subject.life->alive)
                inside_[v].push_back({volumes_[v], subject.collider, volumeIds_[v], subject.id, subject.object, subject.bodyObject});
        }
    }
    near_.swap(nextNear_);
    for (const std::vector<TriggerPair>& pairs : inside_) found.insert(found.end(), pairs.begin(), pairs.end());
    if (std::any_of(volumeBodies_.begin(), volumeBodies_.end(), [](const Rigidbody* b) { return b; })) {
        addStaticOverlaps(found);
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }
}

// Volumes rarely move or change: the lists are only made again when one did; true when so.
bool PhysicsWorld::gatherVolumes() {
    bool changed = volumesStale_;
    for (Collider* t : triggers_) changed = (!t->alive() || refreshTriggerVolume(*t)) || changed;
    if (!changed) return false;
    volumesStale_ = false;
    volumes_.clear();
    volumeIds_.clear();
    volumeBodies_.clear();
    volumeShapes_.clear();
    volumeBoxes_.clear();
    for (Collider* t : triggers_) {
        if (!t->alive()) continue;
        volumes_.push_back(t);
        volumeIds_.push_back(t->id_);
        volumeBodies_.push_back(t->body_);
        volumeShapes_.push_back(t->triggerVolume_);
        volumeBoxes_.push_back({t->triggerMin_, t->triggerMax_});
    }
    if (volumeBoxes_ != filedBoxes_) {
        filedBoxes_ = volumeBoxes_;
        grid_.rebuild(filedBoxes_);
    }
    return true;
}

// A volume's shape is only worked out again when its pose changes; true when it did.
bool PhysicsWorld::refreshTriggerVolume(Collider& t) {
    const Pose pose = worldPose(t.transform());
    if (t.triggerVolumeValid_ && pose.position == t.triggerPosition_ && pose.rotation == t.triggerRotation_) return false;
    t.triggerVolume_ = t.worldVolume();
    t.triggerVolume_.bounds(t.triggerMin_, t.triggerMax_);
    t.triggerPosition_ = pose.position;
    t.triggerRotation_ = pose.rotation;
    t.triggerVolumeValid_ = true;
    return true;
}

// A volume on a body also sees static geometry, which the broadphase holds at its exact bounds.
void PhysicsWorld::addStaticOverlaps(std::vector<TriggerPair>& found) {
    for (Collider* t : volumes_) {
        if (!t->body_) continue;
        candidates_.clear();
        CandidateCollector collect(candidates_);
        broadphase_->aabbTest(toBt(t->triggerMin_), toBt(t->triggerMax_), collect);
        for (const btCollisionObject* o : candidates_) {
            if (o->getUserIndex() != kStaticTag) continue;
            auto* other = static_cast<Collider*>(o->getUserPointer());
            if (!other->alive() || !other->registered_) continue;
            if (other->volumePass_ != step_) {
                other->cachedVolume_ = other->worldVolume();
                other->volumePass_ = step_;
            }
            if (t->triggerVolume_.overlaps(other->cachedVolume_)) found.push_back({t, other, t->id_, other->id_, &other->object(), nullptr});
        }
    }
}

void PhysicsWorld::updateTriggers() {
    findOverlaps(foundOverlaps_);
    std::vector<TriggerEventRecord>& events = triggerEvents_;
    events.clear();
    auto prev = overlaps_.begin();
    auto now = foundOverlaps_.begin();
    while (prev != overlaps_.end() || now != foundOverlaps_.end()) {
        if (now == foundOverlaps_.end() || (prev != overlaps_.end() && *prev < *now)) {
            // What a pair that ended last saw of its hearers may be gone: an exit reads them afresh.
            events.push_back({TriggerEvent::Exit, prev->volume, prev->other, nullptr, nullptr});
            ++prev;
        } else if (prev == overlaps_.end() || *now < *prev) {
            events.push_back({TriggerEvent::Enter, now->volume, now->other, now->otherObject, now->otherBodyObject});
            ++now;
        } else {
            events.push_back({TriggerEvent::Stay, now->volume, now->other, now->otherObject, now->otherBodyObject});
            ++prev;
            ++now;
        }
    }
    overlaps_.swap(foundOverlaps_);
    // Reactions may disable colliders, which reports exits from inside this loop: walk a copy.
    deliveringTriggers_.swap(events);
    for (const TriggerEventRecord& e : deliveringTriggers_) {
        if (e.otherObject)
            deliverTrigger(e.kind, *e.volume, *e.other, *e.otherObject, e.otherBodyObject);
        else
            deliverTrigger(e.kind, *e.volume, *e.other);
    }
}

void PhysicsWorld::deliverTrigger(TriggerEvent e, Collider& volume, Collider& other) {
    SceneObject& otherObject = other.object();
    SceneObject* bodyObject = other.body_ ? &other.body_->object() : nullptr;
    deliverTrigger(e, volume, other, otherObject, bodyObject != &otherObject ? bodyObject : nullptr);
}

void PhysicsWorld::deliverTrigger(TriggerEvent e, Collider& volume, Collider& other, SceneObject& otherObject,
                                  SceneObject* otherBodyObject) {
    const int kind = static_cast<int>(e);
    SceneObject& volumeObject = volume.object();
    callTrigger(volumeObject, kind, other);
    if (&otherObject != &volumeObject) callTrigger(otherObject, kind, volume);
    if (otherBodyObject && otherBodyObject != &volumeObject) callTrigger(*otherBodyObject, kind, volume);
}

std::vector<PhysicsWorld::Overlap> PhysicsWorld::overlaps() const {
    std::vector<Overlap> out;
    out.reserve(overlaps_.size());
    for (const TriggerPair& p : overlaps_) out.push_back({p.volume, p.other});
    return out;
}

// ---- contacts -----------------------------------------------------------------------------------

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) const {
    return bullet::partOf(o, childIndex).collider;
}

void PhysicsWorld::dropPairsOf(const Collider& c, bool report) {
    std::vector<TriggerPair> exits;
    std::erase_if(overlaps_, [&](const TriggerPair& p) {
        if (p.other == &c) {
            exits.push_back(p);
            return true;
        }
        return p.volume == &c;
    });
    const std::vector<ContactPass::Pair> ends = contactPass_.takePairsOf(c);
    if (!report) return;
    for (const TriggerPair& p : exits) deliverTrigger(TriggerEvent::Exit, *p.volume, *p.other);
    for (const ContactPass::Pair& p : ends) ContactPass::deliver(false, p);
}

// ---- queries ------------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, const Rigidbody* ignore) {
    syncStructure();
    const float len = glm::length(direction);
    if (len < 1e-8f || maxDistance <= 0.0f) return std::nullopt;
    const glm::vec3 dir = direction / len;
    ClosestRay ray(toBt(origin), toBt(origin + dir * maxDistance), ignore ? ignore->body_.get() : nullptr);
    if (!ray.cast(*world_)) return std::nullopt;
    Collider* c = colliderOf(ray.object(), ray.childIndex());
    if (!c) return std::nullopt;
    RaycastHit out;
    out.collider = c;
    out.body = c->body_;
    out.point = toGlm(ray.point());
    out.normal = toGlm(ray.normal());
    out.distance = ray.fraction() * maxDistance;
    return out;
}

}  // namespace engine
