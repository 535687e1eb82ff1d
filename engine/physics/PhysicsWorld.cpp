/*
 * Runs one scene's Bullet simulation and turns its results into poses, trigger events and contact
 * events. Colliders and bodies register through the body table, which marks itself dirty;
 * syncStructure then applies the changes before a step or a ray needs them. A step pushes poses
 * in, lets Bullet move the bodies, pulls poses out, and only then runs the trigger pass and the
 * contact pass, which share one event queue. At a scene change, handOver moves the surviving
 * bodies, colliders and pairs into the next scene's world.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Reaction.h"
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

using bullet::kBodyTag;
using bullet::kCompoundTag;
using bullet::kStaticTag;
using bullet::name;
using bullet::toBt;
using bullet::toGlm;

namespace {

// The id belongs to the world the collider is in now, so handOver reads it before the collider is
// forgotten for sorting, and again after it has joined the next world.
std::uint64_t idOf(const Collider& c) {
    return c.physicsLink().id();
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
      triggerPass_(*broadphase_),
      table_(std::make_unique<BodyTable>(*this, *world_, *broadphase_, triggerPass_)) {
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Bullet would recompute every static collider's bounds each step; pushPoses updates the ones
    // that moved, so only awake bodies need it.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    teardown();
}

PhysicsWorld& PhysicsWorld::of(Scene& scene) {
    Engine& engine = scene.engine();
    // Survivors have a scene of their own, but asking it for a system would give them a separate
    // world, where they could not touch the current scene's objects.
    Scene& home = &scene == &engine.survivors() ? engine.scene() : scene;
    return home.system<PhysicsWorld>();
}

void PhysicsWorld::teardown() {
    // The pairs go first, so forgetting the colliders below finds nothing left to drop and no exit
    // or end events are sent during teardown.
    triggerPass_.clear();
    contactPass_.clear();
    // The loops run over copies because forgetting an entry works on the table that owns these
    // lists.
    for (Rigidbody* b : std::vector<Rigidbody*>(table_->bodies())) forgetBody(*b);
    // Inactive colliders too: a survivor's must not point at a freed world.
    for (Collider* c : std::vector<Collider*>(table_->attached())) forgetCollider(*c);
}

void PhysicsWorld::handOver(Scene& next) {
    Scene& kept = scene_.engine().survivors();
    auto survives = [&kept](const Component& c) { return &c.scene() == &kept; };
    std::vector<Rigidbody*> bodies;
    const std::vector<Rigidbody*>& all = table_->bodies();
    std::copy_if(all.begin(), all.end(), std::back_inserter(bodies),
                 [&](Rigidbody* b) { return survives(*b); });
    // Sorted by the old ids, so adding the bodies to the next world in this order keeps their
    // relative order. This has to happen before the ids are dropped below.
    std::sort(bodies.begin(), bodies.end(),
              [](auto* a, auto* b) { return a->physicsLink().id() < b->physicsLink().id(); });
    // Ids are this world's; a survivor that is inactive now takes a fresh one wherever it comes back.
    kept.forEachObject([](SceneObject& o) {
        for (Rigidbody* b : o.getComponents<Rigidbody>()) BodyTable::dropId(*b);
    });
    std::vector<Collider*> colliders;
    const std::vector<Collider*>& attached = table_->attached();
    std::copy_if(attached.begin(), attached.end(), std::back_inserter(colliders),
                 [&](Collider* c) { return survives(*c); });
    // Returning here also avoids creating the next scene's world when no survivor needs one.
    if (bodies.empty() && colliders.empty()) return;

    // Pairs are copied out now because forgetCollider takes them out of both passes. A pair
    // carries over only if both of its colliders survive.
    std::vector<TriggerPass::Pair> overlaps;
    std::copy_if(triggerPass_.pairs().begin(), triggerPass_.pairs().end(), std::back_inserter(overlaps),
                 [&](const TriggerPass::Pair& p) { return survives(*p.volume) && survives(*p.other); });
    std::vector<ContactPass::Pair> contacts;
    std::copy_if(contactPass_.pairs().begin(), contactPass_.pairs().end(), std::back_inserter(contacts),
                 [&](const ContactPass::Pair& p) { return survives(*p.a) && survives(*p.b); });
    // The survivors keep their order among themselves in the next world.
    std::vector<Collider*> registered;
    // Whether a collider is registered is known only to this world's table, so it is read before
    // the colliders are forgotten. Those attached but not registered are forgotten here and not
    // added to the next world.
    std::copy_if(colliders.begin(), colliders.end(), std::back_inserter(registered),
                 [this](Collider* c) { return table_->at(*c).registered; });
    std::sort(registered.begin(), registered.end(), [](auto* a, auto* b) { return idOf(*a) < idOf(*b); });

    for (Rigidbody* b : bodies) forgetBody(*b);  // the velocity waits in the body; vehicles let go
    for (Collider* c : colliders) forgetCollider(*c);

    PhysicsWorld& to = next.system<PhysicsWorld>();
    for (Rigidbody* b : bodies) to.addBody(*b);
    for (Collider* c : registered) to.addCollider(*c);
    for (TriggerPass::Pair& p : overlaps) {
        // The copied pairs still hold this world's ids; they are renumbered after the colliders
        // have joined the next world.
        p.volumeId = idOf(*p.volume);
        p.otherId = idOf(*p.other);
    }
    to.triggerPass_.adopt(std::move(overlaps));
    for (ContactPass::Pair& p : contacts) {
        // A contact pair keeps the lower id in a. If a now has id 7 and b has id 4, they swap, and
        // a normal of (0, 1, 0) becomes (0, -1, 0) because it is stored relative to b.
        if (idOf(*p.b) < idOf(*p.a)) {
            std::swap(p.a, p.b);
            p.normalOnB = -p.normalOnB;
        }
        p.idA = idOf(*p.a);
        p.idB = idOf(*p.b);
    }
    to.contactPass_.adopt(std::move(contacts));
}

glm::vec3 PhysicsWorld::gravity() const {
    return toGlm(world_->getGravity());
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    world_->setGravity(toBt(g));
    // Bullet's own call passes the new gravity to awake bodies only, so each built body that uses
    // gravity gets it here and is woken. Otherwise a sleeping body would stay at rest under the
    // old value.
    for (Rigidbody* b : table_->bodies()) {
        btRigidBody* body = table_->at(*b).body.get();
        if (body && b->useGravity) {
            body->setGravity(toBt(g));
            body->activate(true);
        }
    }
}

void PhysicsWorld::addListener(PhysicsListener& l) {
    // Adding the same listener twice has no effect, so it gets one afterStep call per step.
    if (std::find(listeners_.begin(), listeners_.end(), &l) == listeners_.end()) listeners_.push_back(&l);
}

void PhysicsWorld::removeListener(PhysicsListener& l) {
    std::erase(listeners_, &l);
}

// ---- registration -------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    table_->addCollider(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    table_->removeCollider(c);
    // A collider that is being destroyed will be gone by the next step, so it leaves now; one
    // that is only disabled or deactivated leaves at the next step like any other.
    if (!c.alive()) dropPairsOf(c, true);
}

void PhysicsWorld::forgetCollider(Collider& c) {
    dropPairsOf(c, false);
    table_->forgetCollider(c);
}

void PhysicsWorld::colliderChanged(Collider& c) {
    table_->colliderChanged(c);
}

void PhysicsWorld::addBody(Rigidbody& b) {
    table_->addBody(b);
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    table_->removeBody(b);
}

void PhysicsWorld::forgetBody(Rigidbody& b) {
    removeBody(b);
}

// ---- stepping ---------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float seconds) {
    // A zero or negative time does nothing at all: no registrations are applied, no events are
    // sent and the step count stays the same.
    if (seconds <= 0.0f) return;
    lastStep_ = seconds;
    ++step_;
    using PassClock = std::chrono::steady_clock;
    const auto between = [](PassClock::time_point from, PassClock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    const auto begin = PassClock::now();
    // Structure comes before poses, so bodies built in this step are there when the moved
    // transforms are pushed.
    syncStructure();
    table_->pushPoses();
    const auto pushed = PassClock::now();
    // With 0 as the substep limit, Bullet takes a single step of exactly this length. A call with
    // 0.05 gives one 0.05 s step, not several fixed steps of 1/60 s with a remainder carried over.
    world_->stepSimulation(seconds, 0);
    const auto stepped = PassClock::now();
    table_->pullPoses();
    // The loop uses an index and reads the size each turn, so a listener may add another from
    // afterStep; the new one is called in this same pass.
    for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->afterStep(seconds);
    const auto pulled = PassClock::now();
    // A listener that changed the world after the step leaves the subjects to be made again.
    if (table_->dirty()) table_->publishSubjects();
    triggerPass_.update(step_, events_);
    // Trigger reactions run before the contacts are read, so what they change shows there.
    events_.deliver();
    const auto triggered = PassClock::now();
    contactPass_.update(*dispatcher_, table_->lastId(), events_);
    events_.deliver();
    const auto end = PassClock::now();
    // These are running totals, so an average needs dividing by steps: 0.3 s of push over 150
    // steps is 2 ms a step.
    passTimes_.push += between(begin, pushed);
    passTimes_.bullet += between(pushed, stepped);
    passTimes_.pull += between(stepped, pulled);
    passTimes_.triggers += between(pulled, triggered);
    passTimes_.contacts += between(triggered, end);
    ++passTimes_.steps;
}

// ---- triggers -----------------------------------------------------------------------------------

std::vector<PhysicsWorld::Overlap> PhysicsWorld::overlaps() const {
    // The list is a copy, so it stays unchanged when later steps change the pairs, but its
    // collider pointers are borrowed and do not keep the colliders alive.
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
    // Pairs are taken out of both passes before any event is sent, so a reaction that runs during
    // deliver() no longer finds this collider in them. Without report they are dropped silently.
    const std::vector<TriggerPass::Pair> exits = triggerPass_.takePairsOf(c);
    const std::vector<ContactPass::Pair> ends = contactPass_.takePairsOf(c);
    if (!report) return;
    for (const TriggerPass::Pair& p : exits)
        events_.trigger(TriggerPass::Event::Exit, *p.volume, *p.other, nullptr, nullptr);
    for (const ContactPass::Pair& p : ends) events_.contact(false, p);
    events_.deliver();
}

// ---- queries ------------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, const Rigidbody* ignore) {
    // Pending registrations are applied first, so a collider added since the last step can be hit.
    // It also has to come before the ignored body is looked up, because a rebuild can replace the
    // Bullet body.
    syncStructure();
    const float len = glm::length(direction);
    // A direction this short cannot be normalised, so the ray counts as a miss.
    if (len < 1e-8f || maxDistance <= 0.0f) return std::nullopt;
    const glm::vec3 dir = direction / len;
    // An ignored body that is not in this table, or not built yet, leaves the pointer null.
    const BodyTable::BodyRecord* ignored = ignore ? table_->find(*ignore) : nullptr;
    const btRigidBody* ignoredBody = ignored ? ignored->body.get() : nullptr;
    ClosestRay ray(toBt(origin), toBt(origin + dir * maxDistance), ignoredBody);
    if (!ray.cast(*world_)) return std::nullopt;
    Collider* c = colliderOf(ray.object(), ray.childIndex());
    // A closest hit that belongs to no collider ends the query as a miss; the ray does not go on
    // to what lies behind it.
    if (!c) return std::nullopt;
    RaycastHit out;
    out.collider = c;
    out.body = c->attachedRigidbody();
    out.point = toGlm(ray.point());
    out.normal = toGlm(ray.normal());
    // The direction was normalised, so its length does not affect the result: direction (0, 0, 5)
    // with maxDistance 20 and a fraction of 0.25 gives a distance of 5.
    out.distance = ray.fraction() * maxDistance;
    return out;
}

}  // namespace engine
