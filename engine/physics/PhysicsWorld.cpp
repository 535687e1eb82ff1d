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

template <typename T>
void eraseOne(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      triggerPass_(*broadphase_) {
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
    triggerPass_.clear();
    contactPass_.clear();
    for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) forgetBody(*b);
    // Inactive colliders too: a survivor's must not point at a freed world.
    for (Collider* c : std::vector<Collider*>(attached_)) forgetCollider(*c);
    triggers_.clear();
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

    std::vector<TriggerPass::Pair> overlaps;
    std::copy_if(triggerPass_.pairs().begin(), triggerPass_.pairs().end(), std::back_inserter(overlaps),
                 [&](const TriggerPass::Pair& p) { return survives(*p.volume) && survives(*p.other); });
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
    for (TriggerPass::Pair& p : overlaps) {
        p.volumeId = p.volume->id_;
        p.otherId = p.other->id_;
    }
    to.triggerPass_.adopt(std::move(overlaps));
    for (ContactPass::Pair& p : contacts) {
        if (p.b->id_ < p.a->id_) {
            std::swap(p.a, p.b);
            p.normalOnB = -p.normalOnB;
        }
        p.idA = p.a->id_;
        p.idB = p.b->id_;
    }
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
    publishVolumes();
    eraseOne(attached_, &c);
    c.body_ = nullptr;
    c.world_ = nullptr;
    c.id_ = 0;  // ids are per world
}

void PhysicsWorld::colliderChanged(Collider& c) {
    c.shapeStale_ = true;
    triggerPass_.volumeChanged(c.id_);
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
    publishVolumes();
    rebuildSubjects();
}

void PhysicsWorld::publishVolumes() {
    std::vector<TriggerPass::VolumePart> volumes;
    volumes.reserve(triggers_.size());
    for (Collider* t : triggers_) volumes.push_back({t, t->id_, t->body_});
    triggerPass_.setVolumes(volumes);
}

void PhysicsWorld::rebuildSubjects() {
    std::vector<TriggerPass::SolidPart> parts;
    for (Collider* c : colliders_)
        if (!c->isTrigger && c->body_ && c->body_->body_) parts.push_back({c, c->body_, c->body_->body_.get(), c->id_});
    triggerPass_.setSubjects(parts);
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
        triggerPass_.placeInBody(c->id_, c->localVolume(t.lossyScale()).transformed(toGlm(local.getOrigin()), toGlm(local.getRotation())));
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
    // A listener that changed the world after the step leaves the subjects to be made again.
    if (dirty_) rebuildSubjects();
    triggerPass_.update(step_);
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

std::vector<PhysicsWorld::Overlap> PhysicsWorld::overlaps() const {
    std::vector<Overlap> out;
    out.reserve(triggerPass_.pairs().size());
    for (const TriggerPass::Pair& p : triggerPass_.pairs()) out.push_back({p.volume, p.other});
    return out;
}

// ---- contacts -----------------------------------------------------------------------------------

Collider* PhysicsWorld::colliderOf(const btCollisionObject* o, int childIndex) const {
    return bullet::partOf(o, childIndex).collider;
}

void PhysicsWorld::dropPairsOf(const Collider& c, bool report) {
    const std::vector<TriggerPass::Pair> exits = triggerPass_.takePairsOf(c);
    const std::vector<ContactPass::Pair> ends = contactPass_.takePairsOf(c);
    if (!report) return;
    for (const TriggerPass::Pair& p : exits) TriggerPass::deliver(TriggerPass::Event::Exit, *p.volume, *p.other);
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
