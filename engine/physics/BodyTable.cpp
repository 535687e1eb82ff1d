/*
 * Ties colliders and rigid bodies to their Bullet objects and carries poses between the scene and
 * Bullet. Adding or changing a part only marks the table dirty; rebuild then pairs each collider
 * with a body, drops stale Bullet objects, makes new ones and hands volumes and subjects to the
 * trigger pass. pushPoses takes fields and transforms to Bullet, and pullPoses writes back what
 * Bullet moved. Each component's link holds a slot into the records, reused after release, and an
 * id that fixes the build order.
 */
#include "engine/physics/BodyTable.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletNames.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerPass.h"
#include "engine/physics/WorldPose.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

using bullet::kBodyTag;
using bullet::kCompoundTag;
using bullet::kStaticTag;
using bullet::name;
using bullet::toBt;
using bullet::toGlm;

namespace {

using Pose = WorldPose;

Pose worldPose(const Transform& t) {
    return worldPoseOf(t);
}

// Bullet places a body at its centre of mass, so that offset is turned with the object and added
// to its position. The object's scale does not touch it.
btTransform bodyFrame(const Rigidbody& b) {
    const Pose p = worldPose(b.transform());
    return toBt(p.position + p.rotation * b.centerOfMass, p.rotation);
}

// Unlike the centre of mass, the collider's centre is scaled: a centre at x = 1 under a scale of 2
// lies 2 units from the object's position.
btTransform colliderFrame(const Collider& c) {
    const Transform& t = c.transform();
    const Pose p = worldPose(t);
    return toBt(p.position + p.rotation * (c.center * t.lossyScale()), p.rotation);
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    const btMatrix3x3& m = t.getBasis();
    float sum = o.x() + o.y() + o.z();
    for (int i = 0; i < 3; ++i) sum += m[i].x() + m[i].y() + m[i].z();
    // One sum: a NaN or an infinity in any entry makes it non-finite (a NaN never cancels).
    return std::isfinite(sum);
}

// Turns a decay rate into the fraction of velocity Bullet removes per second: a rate of 1 gives 1
// - 1/e, about 0.632, so some 37% is left after a second. Negative rates count as 0.
float damping(float perSecond) {
    return std::clamp(1.0f - std::exp(-std::max(perSecond, 0.0f)), 0.0f, 1.0f);
}

// Collects what the broadphase holds inside a box.
struct CandidateCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>& out;
    explicit CandidateCollector(std::vector<const btCollisionObject*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Keeps the order of the rest and does nothing when the item is absent, so callers need not look
// first.
template <typename T>
void eraseOne(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <typename T>
void sortById(std::vector<T*>& list) {
    std::sort(list.begin(), list.end(),
              [](const T* a, const T* b) { return a->physicsLink().id() < b->physicsLink().id(); });
}

}  // namespace

BodyTable::BodyTable(PhysicsWorld& owner, btDiscreteDynamicsWorld& world, btBroadphaseInterface& broadphase,
                     TriggerPass& triggers)
    : owner_(owner), world_(world), broadphase_(broadphase), triggers_(triggers) {}

// Reuses the slot freed last, or grows the deque by one. Growing a deque at its end moves no
// element, so the record pointers in bodyOrder_ and staticRecords_ stay valid. A reused slot is
// reset by the caller.
template <typename Record>
std::uint32_t BodyTable::take(std::deque<Record>& records, std::vector<std::uint32_t>& free) {
    if (free.empty()) {
        records.emplace_back();
        return static_cast<std::uint32_t>(records.size() - 1);
    }
    const std::uint32_t slot = free.back();
    free.pop_back();
    return slot;
}

// A slot only has meaning in the world that gave it out, so a link to another world, or to none,
// finds nothing.
BodyTable::ColliderRecord* BodyTable::find(const Collider& c) {
    const PhysicsLink& l = c.physicsLink();
    return l.world() == &owner_ ? &colliderRecords_[l.slot()] : nullptr;
}

const BodyTable::ColliderRecord* BodyTable::find(const Collider& c) const {
    const PhysicsLink& l = c.physicsLink();
    return l.world() == &owner_ ? &colliderRecords_[l.slot()] : nullptr;
}

BodyTable::BodyRecord* BodyTable::find(const Rigidbody& b) {
    const PhysicsLink& l = b.physicsLink();
    return l.world() == &owner_ ? &bodyRecords_[l.slot()] : nullptr;
}

const BodyTable::BodyRecord* BodyTable::find(const Rigidbody& b) const {
    const PhysicsLink& l = b.physicsLink();
    return l.world() == &owner_ ? &bodyRecords_[l.slot()] : nullptr;
}

// ---- registration -------------------------------------------------------------------------

void BodyTable::addCollider(Collider& c) {
    PhysicsLink& link = c.physicsLink();
    // A collider that was removed but not forgotten still has its link to this world, so it skips
    // this block and takes up its old record again.
    if (link.world_ != &owner_) {
        if (link.world_) link.world_->forgetCollider(c);
        link.slot_ = take(colliderRecords_, freeColliders_);
        link.world_ = &owner_;
        colliderRecords_[link.slot_] = ColliderRecord{};
        colliderRecords_[link.slot_].collider = &c;
        attached_.push_back(&c);
    }
    ColliderRecord& r = colliderRecords_[link.slot_];
    if (r.registered) return;
    // An id kept from an earlier registration puts the collider back at its old place in the build
    // order.
    if (link.id_ == 0) link.id_ = nextId_++;
    r.registered = true;
    colliders_.push_back(&c);
    dirty_ = true;
}

// Takes the collider out of play but keeps its slot, id and shape. The shape has to stay because a
// Bullet body may go on using it until the next rebuild sees that its colliders differ.
bool BodyTable::removeCollider(Collider& c) {
    ColliderRecord* r = find(c);
    if (!r || !r->registered) return false;
    r->registered = false;
    eraseOne(colliders_, &c);
    dropStatic(c, *r);
    dirty_ = true;
    return true;
}

void BodyTable::forgetCollider(Collider& c) {
    ColliderRecord* r = find(c);
    if (!r) return;
    if (r->registered) {
        r->registered = false;
        eraseOne(colliders_, &c);
        dirty_ = true;
    }
    dropStatic(c, *r);
    // The body's Bullet shape may point at this collider's shape, which is freed when the record
    // is reset below, so the Bullet body has to go first.
    if (r->body)
        if (BodyRecord* br = find(*r->body)) dropBulletBody(*r->body, *br);
    eraseOne(volumes_, &c);
    publishVolumes();
    eraseOne(attached_, &c);
    PhysicsLink& link = c.physicsLink();
    *r = ColliderRecord{};
    freeColliders_.push_back(link.slot_);
    link.world_ = nullptr;
    link.slot_ = 0;
    link.id_ = 0;  // ids are per world
}

// Nothing is rebuilt here. The stale mark makes the next rebuild drop the static object, or the
// whole Bullet body, that uses the shape.
void BodyTable::colliderChanged(Collider& c) {
    ColliderRecord* r = find(c);
    if (!r) return;
    r->shapeStale = true;
    triggers_.volumeChanged(c.physicsLink().id());
    dirty_ = true;
}

void BodyTable::addBody(Rigidbody& b) {
    BodyLink& link = b.physicsLink();
    if (link.world_ == &owner_) return;
    if (link.world_) link.world_->forgetBody(b);
    link.slot_ = take(bodyRecords_, freeBodies_);
    link.world_ = &owner_;
    bodyRecords_[link.slot_] = BodyRecord{};
    bodyRecords_[link.slot_].rigidbody = &b;
    if (link.id_ == 0) link.id_ = nextId_++;
    bodies_.push_back(&b);
    bodyOrder_.push_back(&bodyRecords_[link.slot_]);
    dirty_ = true;
}

void BodyTable::removeBody(Rigidbody& b) {
    BodyRecord* r = find(b);
    if (!r) return;
    // This also stores the velocities on the link, so a body added again later starts with them.
    dropBulletBody(b, *r);
    eraseOne(bodies_, &b);
    eraseOne(bodyOrder_, r);
    // The colliders lose their owner and are marked stale, so the next rebuild finds them another
    // body further up or makes them static.
    for (Collider* c : r->colliders)
        if (ColliderRecord* cr = find(*c)) {
            cr->body = nullptr;
            cr->shapeStale = true;
        }
    BodyLink& link = b.physicsLink();
    *r = BodyRecord{};
    freeBodies_.push_back(link.slot_);
    link.world_ = nullptr;
    link.slot_ = 0;
    dirty_ = true;
}

// Separate from removeBody, which leaves the id so that a body added again sorts where it did
// before.
void BodyTable::dropId(Rigidbody& b) {
    b.physicsLink().id_ = 0;
}

// The nearest body up the hierarchy wins, starting with the collider's own object. A body that is
// not registered in this world is passed over and the search goes on upward.
Rigidbody* BodyTable::ownerOf(const Collider& c) const {
    for (const SceneObject* o = &c.object(); o; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            auto* b = dynamic_cast<Rigidbody*>(o->component(i));
            if (b && b->physicsLink().world() == &owner_) return b;
        }
    }
    return nullptr;
}

// ---- building ---------------------------------------------------------------------------------

void BodyTable::rebuild() {
    dirty_ = false;
    // Sorting by id gives Bullet the parts in the same order, whatever removals and additions came
    // in between.
    sortById(colliders_);
    sortById(bodies_);
    // Runs parallel to bodies_, so the pose loops reach the records without going through each
    // link.
    bodyOrder_.clear();
    for (Rigidbody* b : bodies_) bodyOrder_.push_back(&at(*b));

    // solids[i] gathers the solid colliders of bodies_[i]. They arrive in id order, which lets the
    // list be compared directly with the one the body was built from.
    std::vector<std::vector<Collider*>> solids(bodies_.size());
    volumes_.clear();
    for (Collider* c : colliders_) {
        ColliderRecord& r = at(*c);
        Rigidbody* owner = ownerOf(*c);
        // Marking a collider with a new owner as stale forces a rebuild of the body it joins; the
        // body it left is caught by its changed list.
        if (owner != r.body) r.shapeStale = true;
        r.body = owner;
        // A trigger gets no Bullet object here, static or otherwise; it is only handed on as a
        // volume, along with its owner.
        if (c->isTrigger) {
            dropStatic(*c, r);
            volumes_.push_back(c);
            continue;
        }
        if (owner) {
            dropStatic(*c, r);
            const auto at = std::find(bodies_.begin(), bodies_.end(), owner) - bodies_.begin();
            solids[static_cast<std::size_t>(at)].push_back(c);
        } else if (r.shapeStale) {
            dropStatic(*c, r);
        }
    }
    // Old Bullet bodies go before any shape they use is rebuilt.
    std::vector<bool> stale(bodies_.size(), false);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& b = *bodies_[i];
        BodyRecord& r = at(b);
        // A body is kept only if it has a Bullet body, the same colliders as before and no stale
        // shape among them. Going from colliders A and B to A alone is enough to rebuild it.
        bool s = !r.body || solids[i] != r.colliders;
        for (Collider* c : solids[i]) s = s || at(*c).shapeStale;
        if (s) {
            dropBulletBody(b, r);
            stale[i] = true;
        }
    }
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (stale[i]) rebuildBody(*bodies_[i], at(*bodies_[i]), std::move(solids[i]));
    // A static object that was not dropped above is kept as it is, so an unrelated change does not
    // rebuild the scenery.
    for (Collider* c : colliders_) {
        ColliderRecord& r = at(*c);
        if (!c->isTrigger && !r.body && !r.staticObject) buildStatic(*c, r);
    }
    // Sent last, because the subjects carry pointers to the Bullet bodies made above.
    publishVolumes();
    publishSubjects();
}

void BodyTable::publishVolumes() {
    std::vector<TriggerPass::VolumePart> volumes;
    volumes.reserve(volumes_.size());
    for (Collider* t : volumes_) volumes.push_back({t, t->physicsLink().id(), at(*t).body});
    triggers_.setVolumes(volumes);
}

void BodyTable::publishSubjects() {
    std::vector<TriggerPass::SolidPart> parts;
    for (Collider* c : colliders_) {
        const ColliderRecord& r = at(*c);
        // Subjects are solids that belong to a body; static colliders are left out.
        if (c->isTrigger || !r.body) continue;
        const BodyRecord& br = at(*r.body);
        if (br.body) parts.push_back({c, r.body, br.body.get(), c->physicsLink().id()});
    }
    triggers_.setSubjects(parts);
}

// A shape that is present and not stale is reused, so a body rebuilt for one collider keeps the
// shapes of the others. The world scale goes in here, so a later change of scale reaches the shape
// only once it is marked stale.
void BodyTable::buildShape(const Collider& c, ColliderRecord& r) {
    if (r.shape && !r.shapeStale) return;
    r.shape = c.makeShape(c.transform().lossyScale());
    r.shapeStale = false;
}

void BodyTable::buildStatic(Collider& c, ColliderRecord& r) {
    buildShape(c, r);
    r.staticObject = std::make_unique<btCollisionObject>();
    r.staticObject->setCollisionShape(r.shape.get());
    r.staticObject->setWorldTransform(colliderFrame(c));
    name(*r.staticObject, kStaticTag, c, c.physicsLink().id());
    const Pose p = worldPose(c.transform());
    // pushPoses compares against this pose to tell whether the collider has moved since.
    r.staticPosition = p.position;
    r.staticRotation = p.rotation;
    r.transform = &c.transform();
    r.staticChain.forget();
    statics_.push_back(&c);
    staticRecords_.push_back(&r);
    // The mask leaves out the static group, so static colliders form no pairs among themselves.
    world_.addCollisionObject(r.staticObject.get(), btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Asleep, as Bullet keeps its static bodies, so its bounds are not redone every step; what
    // sleeps where it now stands must feel it.
    r.staticObject->setActivationState(ISLAND_SLEEPING);
    wakeAround(*r.staticObject);
}

void BodyTable::dropStatic(Collider& c, ColliderRecord& r) {
    if (!r.staticObject) return;
    wakeAround(*r.staticObject);  // what rested on it falls
    // The object leaves the world before it is freed. Its shape stays in the record, so a static
    // object dropped without a stale mark can be built again from it.
    world_.removeCollisionObject(r.staticObject.get());
    r.staticObject.reset();
    eraseOne(statics_, &c);
    eraseOne(staticRecords_, &r);
}

// Sleeping bodies touching a static collider's bounds; Bullet wakes nothing for a static object
// that moves, comes or goes.
void BodyTable::wakeAround(const btCollisionObject& o) {
    // A body at rest may sit just clear of the exact bounds, so they are widened a little on every
    // side.
    constexpr float kMargin = 0.05f;
    btVector3 min, max;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
    const btVector3 margin(kMargin, kMargin, kMargin);
    woken_.clear();
    CandidateCollector collect(woken_);
    broadphase_.aabbTest(min - margin, max + margin, collect);
    for (const btCollisionObject* near : woken_) {
        // The box test also returns plain collision objects such as the static colliders, for
        // which upcast gives null.
        auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(near));
        if (body && !body->isStaticOrKinematicObject() && !body->isActive()) body->activate(true);
    }
}

void BodyTable::dropBulletBody(Rigidbody& b, BodyRecord& r) {
    if (!r.body) return;
    // Listeners are told while the Bullet body still exists. The loop runs over a copy so that a
    // listener may take itself off the list when called.
    for (PhysicsListener* l : std::vector<PhysicsListener*>(b.listeners())) l->bodyLost(b);
    BodyLink& link = b.physicsLink();
    // rebuildBody gives these velocities to the next Bullet body, so a change of shape does not
    // stop a moving object.
    link.restVelocity_ = toGlm(r.body->getLinearVelocity());
    link.restAngular_ = toGlm(r.body->getAngularVelocity());
    if (r.inWorld) world_.removeRigidBody(r.body.get());
    r.inWorld = false;
    r.body.reset();
    link.built_ = nullptr;
    // The compound goes after the body, which points at it.
    r.compound.reset();
}

void BodyTable::rebuildBody(Rigidbody& b, BodyRecord& r, std::vector<Collider*> solids) {
    r.colliders = std::move(solids);
    for (Collider* c : r.colliders) buildShape(*c, at(*c));
    const btTransform frame = bodyFrame(b);
    btCollisionShape* shape = nullptr;
    // One collider on the body's own object, with both centres at zero, shares the body's frame,
    // so its shape can serve directly. Any offset needs a compound to hold it: a centre of (0, 1,
    // 0) at scale 2 becomes a child 2 units up in the body's frame.
    const bool single = r.colliders.size() == 1 && &r.colliders[0]->object() == &b.object() &&
                        r.colliders[0]->center == glm::vec3(0.0f) && b.centerOfMass == glm::vec3(0.0f);
    if (r.colliders.empty()) {
        // Bullet needs some shape even for a body without colliders, which can still fall and be
        // moved.
        r.compound = std::make_unique<btEmptyShape>();
        shape = r.compound.get();
    } else if (single) {
        shape = at(*r.colliders[0]).shape.get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(r.colliders.size()));
        // Child frames are relative to the body, so each collider's world frame is brought back
        // through the inverse of the body's.
        const btTransform inverse = frame.inverse();
        for (Collider* c : r.colliders)
            compound->addChildShape(inverse * colliderFrame(*c), at(*c).shape.get());
        r.compound = std::move(compound);
        shape = r.compound.get();
    }
    // Trigger tests place each collider from the body's pose, not from its object's transform.
    const btTransform toBody = frame.inverse();
    for (Collider* c : r.colliders) {
        const Transform& t = c->transform();
        const btTransform local = toBody * toBt(t.position(), t.rotation());
        triggers_.placeInBody(
            c->physicsLink().id(),
            c->localVolume(t.lossyScale()).transformed(toGlm(local.getOrigin()), toGlm(local.getRotation())));
    }
    // Zero mass is only a start; applyFields sets the real mass and inertia below.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
    info.m_startWorldTransform = frame;
    r.body = std::make_unique<btRigidBody>(info);
    b.physicsLink().built_ = r.body.get();
    // A single collider is named on the Bullet body itself. Otherwise the body carries the
    // Rigidbody and the compound tag, and each child shape names its own collider.
    if (single) {
        name(*r.body, kBodyTag, *r.colliders[0], r.colliders[0]->physicsLink().id());
    } else {
        r.body->setUserPointer(&b);
        r.body->setUserIndex(kCompoundTag);
        for (Collider* c : r.colliders) name(*at(*c).shape, *c, c->physicsLink().id());
    }
    r.applied = {};
    r.applied.isKinematic = !b.isKinematic;  // forces the first application
    // The body is not in the world yet, so this sets mass and flags without inserting it, and
    // insertBody below sees the final ones.
    applyFields(b, r);
    // Must follow applyFields, whose forced switch of kind sets both velocities to zero.
    if (!b.isKinematic) {
        r.body->setLinearVelocity(toBt(b.physicsLink().restVelocity()));
        r.body->setAngularVelocity(toBt(b.physicsLink().restAngular()));
    }
    if (!r.inWorld) insertBody(r);
    const Pose p = worldPose(b.transform());
    // Recorded so that the next pushPoses does not take the starting pose for a move by the game.
    r.writtenPosition = p.position;
    r.writtenRotation = p.rotation;
    ++b.physicsLink().generation_;
}

void BodyTable::insertBody(BodyRecord& r) {
    // With a mask of 0, a body without colliders pairs with nothing; otherwise Bullet picks the
    // group and mask from the body's flags.
    if (r.colliders.empty())
        world_.addRigidBody(r.body.get(), btBroadphaseProxy::DefaultFilter, 0);
    else
        world_.addRigidBody(r.body.get());
    r.inWorld = true;
}

// Compares the component's fields with those last applied and touches Bullet only where they
// differ, so it is cheap to call for every body before a step.
void BodyTable::applyFields(const Rigidbody& b, BodyRecord& r) {
    btRigidBody& body = *r.body;
    BodyRecord::Applied& a = r.applied;
    if (a.isKinematic != b.isKinematic || a.mass != b.mass) {
        const bool wasIn = r.inWorld;
        // Bullet chooses the collision group when a body is added, so a change of mass or kind
        // needs it taken out and put back.
        if (wasIn) world_.removeRigidBody(&body);
        r.inWorld = false;
        const bool switched = a.isKinematic != b.isKinematic;
        // Bullet treats zero mass as immovable, so a body that is not kinematic but has no
        // positive mass stands still as well.
        if (b.isKinematic || b.mass <= 0.0f) {
            body.setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            // btEmptyShape cannot work out an inertia. Left at zero, it means that torque does not
            // turn the body.
            if (!r.colliders.empty()) body.getCollisionShape()->calculateLocalInertia(b.mass, inertia);
            body.setMassProps(b.mass, inertia);
        }
        body.updateInertiaTensor();
        if (b.isKinematic) {
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A kinematic body must not fall asleep, or Bullet would stop following the poses
            // pushed to it.
            body.setActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // The plain setActivationState leaves DISABLE_DEACTIVATION in place, so a body that
            // was kinematic could never sleep again without the forced form.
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
        if (wasIn) insertBody(r);
    }
    if (a.drag != b.drag || a.angularDrag != b.angularDrag) {
        body.setDamping(damping(b.drag), damping(b.angularDrag));
        a.drag = b.drag;
        a.angularDrag = b.angularDrag;
    }
    if (a.useGravity != b.useGravity) {
        if (b.useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(world_.getGravity());
        } else {
            // Without this flag Bullet would give the body the world's gravity again each time it
            // is inserted.
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        a.useGravity = b.useGravity;
        // A sleeping body would not feel the change until something else woke it.
        body.activate(true);
    }
}

// ---- poses --------------------------------------------------------------------------------------

// Bullet bodies and the objects they move lie apart in memory, no longer in the cache after
// Bullet's step: the pose and the transform of the body a few records ahead are asked for while
// this one is written.
void BodyTable::prefetchPull(std::size_t i) const {
    // Each stage reads what the one before asked for: the record, then its Bullet body and
    // component, then the component's object.
    constexpr std::size_t kAhead = 4;
    const std::size_t n = bodyOrder_.size();
    // At i = 0 this asks for record 12, the Bullet body and component of record 8, and the
    // transform of record 4, so each body passes through the three stages four iterations apart.
    if (i + 3 * kAhead < n) __builtin_prefetch(bodyOrder_[i + 3 * kAhead]);
    if (i + 2 * kAhead < n) {
        const BodyRecord& r = *bodyOrder_[i + 2 * kAhead];
        if (r.body) __builtin_prefetch(&r.body->getWorldTransform());
        __builtin_prefetch(r.rigidbody);
    }
    if (i + kAhead < n) __builtin_prefetch(&bodyOrder_[i + kAhead]->rigidbody->transform());
}

// Pushing reads each body's component (its fields) and its object's transform.
void BodyTable::prefetchPush(std::size_t i) const {
    constexpr std::size_t kAhead = 4;
    const std::size_t n = bodyOrder_.size();
    if (i + 3 * kAhead < n) __builtin_prefetch(bodyOrder_[i + 3 * kAhead]);
    // Only the address of mass is taken here, so the component is asked for without being read
    // yet.
    if (i + 2 * kAhead < n) __builtin_prefetch(&bodyOrder_[i + 2 * kAhead]->rigidbody->mass);
    if (i + kAhead < n) __builtin_prefetch(&bodyOrder_[i + kAhead]->rigidbody->transform());
}

void BodyTable::pushPoses() {
    for (std::size_t i = 0; i < bodyOrder_.size(); ++i) {
        prefetchPush(i);
        BodyRecord& r = *bodyOrder_[i];
        if (!r.body) continue;
        Rigidbody* b = r.rigidbody;
        // Fields go before the pose, since a body switched to kinematic must be handled as one
        // below.
        applyFields(*b, r);
        btRigidBody& body = *r.body;
        const Pose p = worldPose(b->transform());
        if (!finite(p.position) || !finite(p.rotation)) {
            // Game code put it nowhere: Bullet must not take that in.
            putBackFinite(*b, r);
            continue;
        }
        if (b->isKinematic) {
            // Bullet derives the kinematic velocity from the previous pose, so contacts push.
            body.setWorldTransform(toBt(p.position + p.rotation * b->centerOfMass, p.rotation));
        } else if (p.position != r.writtenPosition || p.rotation != r.writtenRotation) {
            // Moved by the game since the last step: teleport, keeping the velocity.
            const btTransform frame = toBt(p.position + p.rotation * b->centerOfMass, p.rotation);
            body.setWorldTransform(frame);
            // The interpolation pose moves along, so Bullet does not see the jump as motion from
            // the old place.
            body.setInterpolationWorldTransform(frame);
            body.activate(true);
            world_.updateSingleAabb(&body);
            r.writtenPosition = p.position;
            r.writtenRotation = p.rotation;
        }
    }
    for (ColliderRecord* record : staticRecords_) {
        ColliderRecord& r = *record;
        const Collider* c = r.collider;
        const Transform& t = *r.transform;
        if (r.staticChain.holds(t)) continue;
        r.staticChain.note(t);
        const Pose p = worldPose(t);
        // Setters count as changes even when the value is the same, so the pose itself is compared
        // before anything is woken.
        if (p.position == r.staticPosition && p.rotation == r.staticRotation) continue;
        wakeAround(*r.staticObject);  // where it was
        r.staticObject->setWorldTransform(colliderFrame(*c));
        world_.updateSingleAabb(r.staticObject.get());
        wakeAround(*r.staticObject);  // and where it is
        r.staticPosition = p.position;
        r.staticRotation = p.rotation;
    }
}

// Only what Bullet moves is written: kinematic bodies follow their objects, and a sleeping body
// is where it was last written.
void BodyTable::pullPoses() {
    for (std::size_t i = 0; i < bodyOrder_.size(); ++i) {
        prefetchPull(i);
        BodyRecord& r = *bodyOrder_[i];
        // Tests the kind Bullet was last given, not the component's field, which may have changed
        // since the push.
        if (!r.body || r.applied.isKinematic || !r.body->isActive()) continue;
        const btTransform& t = r.body->getWorldTransform();
        if (!finite(t)) {
            putBackFinite(*r.rigidbody, r);
            continue;
        }
        const glm::vec3 origin = toGlm(t.getOrigin());
        Transform& tr = r.rigidbody->transform();
        if (!tr.parent()) {
            // A root's world pose is its own: set it directly, and what was written is what was set.
            tr.setLocalRotation(toGlm(t.getRotation()));
            // Turning a zero offset gives exactly zero; most bodies have their centre of mass there.
            const glm::vec3& com = r.rigidbody->centerOfMass;
            // Bullet's origin is the centre of mass, so the turned offset is taken off: with an
            // offset of (0, 1, 0), no turn and an origin at height 5, the object stands at 4. The
            // rotation has to be set first because it is read here.
            tr.setLocalPosition(com == glm::vec3(0.0f) ? origin : origin - tr.localRotation() * com);
            r.writtenPosition = tr.localPosition();
            r.writtenRotation = tr.localRotation();
        } else {
            const glm::quat q = glm::normalize(toGlm(t.getRotation()));
            tr.setRotation(q);
            tr.setPosition(origin - q * r.rigidbody->centerOfMass);
            // Read back through the parents instead of copied from Bullet: the conversion can
            // alter the last bits, and the exact comparison in pushPoses would take that for a
            // teleport.
            r.writtenPosition = tr.position();
            r.writtenRotation = tr.rotation();
        }
    }
}

// A body that would be left at a NaN or infinite pose goes back to where it last was finite, at
// rest; the world says so once for each body, so a body that keeps blowing up does not flood the log.
void BodyTable::putBackFinite(Rigidbody& b, BodyRecord& r) {
    btRigidBody& body = *r.body;
    const glm::vec3 at = r.writtenPosition;
    const glm::quat turn = r.writtenRotation;
    const btTransform frame = toBt(at + turn * b.centerOfMass, turn);
    body.setWorldTransform(frame);
    body.setInterpolationWorldTransform(frame);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    world_.updateSingleAabb(&body);
    // The object is put back too, or the next push would read the bad pose from it again.
    Transform& tr = b.transform();
    tr.setPosition(at);
    tr.setRotation(turn);
    // Remembered by id, not by address, so a new body at a reused address still gets its own
    // warning.
    const std::uint64_t id = b.physicsLink().id();
    if (std::find(nonFiniteReported_.begin(), nonFiniteReported_.end(), id) != nonFiniteReported_.end())
        return;
    nonFiniteReported_.push_back(id);
    b.log().warn("physics: {} reached a non-finite pose; put back at its last finite pose, at rest",
                 b.object().path());
}

}  // namespace engine
