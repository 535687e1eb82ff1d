/*
 * Drives land, tracked and water vehicles from their input fields once per physics step.
 * onPhysicsStep sets up the body and wheels, builds the Bullet vehicle and trailer hitch when they
 * are missing, then applies forces; afterStep reads the wheel results back into the
 * WheelColliders. Water volumes report their surface through the trigger callbacks after a step,
 * for the next step's buoyancy. dropVehicle undoes everything that was put into the physics world,
 * and the next step builds it again from the body and wheels. The wheel list and Bullet's wheels
 * share one index order.
 */
#include "engine/vehicle/VehicleController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ClosestRay.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/SkidMarks.h"
#include "engine/vehicle/VehicleDefinitions.h"
#include "engine/vehicle/VehicleFactory.h"
#include "engine/vehicle/WheelCollider.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using bullet::toBt;
using bullet::toGlm;

namespace {

// Below this grip a wheel leaves a mark (Bullet's skid info: 1 grips, 0 slides); a turn at town
// speed stays above it, a handbrake turn or a spin-out goes below.
constexpr float kSkidGrip = 0.3f;

// Wheel rays that never hit the vehicle's own body. Bullet's vehicle only rests on rigid bodies,
// and static colliders are plain collision objects, so those are reported as a fixed body.
class Raycaster : public btVehicleRaycaster {
public:
    // Mass 0 makes fixed_ an immovable body. It is never added to the world and only stands in for
    // ground that has no rigid body.
    Raycaster(btDynamicsWorld& world, const btRigidBody& self)
        : world_(world),
          self_(self),
          fixed_(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, nullptr)) {}

    // While Bullet updates the vehicle, its wheel rays all lie in the box about its chassis that
    // `begin` works out, and the broadphase stands still: what lies there is gathered once for all.
    void begin(const btRaycastVehicle& vehicle) {
        constexpr float kMargin = 0.05f;  // past rounding in Bullet's own placing of the rays
        // Without wheels the box would stay inverted, so batching is left off.
        inUpdate_ = vehicle.getNumWheels() > 0;
        gathered_ = false;
        if (!inUpdate_) return;
        const btTransform& chassis = vehicle.getChassisWorldTransform();
        // Starting from an inverted box lets the first point set both corners.
        min_ = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
        max_ = -min_;
        for (int i = 0; i < vehicle.getNumWheels(); ++i) {
            const btWheelInfo& w = vehicle.getWheelInfo(i);
            const btVector3 mount = chassis(w.m_chassisConnectionPointCS);
            // A ray runs from the mount through the suspension and the wheel radius: rest length
            // 0.3 and radius 0.5 reach 0.8 along the wheel direction.
            const btVector3 reach =
                chassis.getBasis() * w.m_wheelDirectionCS * (w.getSuspensionRestLength() + w.m_wheelsRadius);
            for (const btVector3& p : {mount, mount + reach}) {
                min_.setMin(p);
                max_.setMax(p);
            }
        }
        min_ -= btVector3(kMargin, kMargin, kMargin);
        max_ += btVector3(kMargin, kMargin, kMargin);
    }
    // The gathered proxies hold only while the broadphase stands still, so rays cast after the
    // update go to the whole world again.
    void end() { inUpdate_ = false; }

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        ClosestRay ray(from, to, &self_);
        // Returning nullptr tells Bullet that the wheel hangs in the air; a non-null result counts
        // as contact.
        if (!(inBatch(from, to) ? castGathered(ray) : ray.cast(world_))) return nullptr;
        result.m_hitPointInWorld = ray.point();
        result.m_hitNormalInWorld = ray.normal();
        result.m_distFraction = ray.fraction();
        const btRigidBody* body = btRigidBody::upcast(ray.object());
        return body ? const_cast<btRigidBody*>(body) : &fixed_;
    }

private:
    // With both ends inside the box the whole ray is inside, so the gathered list holds all it
    // could hit. Other rays need the full world cast.
    bool inBatch(const btVector3& from, const btVector3& to) const {
        if (!inUpdate_) return false;
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        return min_.x() <= lo.x() && min_.y() <= lo.y() && min_.z() <= lo.z() && hi.x() <= max_.x() &&
               hi.y() <= max_.y() && hi.z() <= max_.z();
    }
    bool castGathered(ClosestRay& ray) {
        // Gathering waits for the first ray of an update; the other wheels reuse its list.
        if (!gathered_) ClosestRay::gather(world_, min_, max_, near_);
        gathered_ = true;
        return ray.castAmong(near_);
    }

    btDynamicsWorld& world_;
    const btRigidBody& self_;
    btRigidBody fixed_;
    bool inUpdate_ = false, gathered_ = false;
    btVector3 min_{0, 0, 0}, max_{0, 0, 0};
    std::vector<const btBroadphaseProxy*> near_;
};

// Bullet's vehicle, its update framed for the raycaster's gathering.
class WheeledVehicle : public btRaycastVehicle {
public:
    // The vehicle keeps a reference to the raycaster, which must therefore outlive it.
    WheeledVehicle(const btVehicleTuning& tuning, btRigidBody& chassis, Raycaster& raycaster)
        : btRaycastVehicle(tuning, &chassis, &raycaster), raycaster_(raycaster) {}

    void updateAction(btCollisionWorld* world, btScalar step) override {
        raycaster_.begin(*this);
        btRaycastVehicle::updateAction(world, step);
        raycaster_.end();
    }

private:
    Raycaster& raycaster_;
};

// A definition of the session's content, or nullptr.
const VehicleDefinition* named(const Engine& engine, std::string_view name) {
    const VehicleDefinitions* all = engine.service<VehicleDefinitions>();
    return all ? all->find(name) : nullptr;
}

// Only volumes carrying the definition's water tag hold water; an untagged definition floats nowhere.
bool holdsWater(const Collider& volume, const VehicleDefinition& d) {
    return !d.waterTag.empty() && volume.object().compareTag(d.waterTag);
}

}  // namespace

VehicleController::VehicleController() = default;

// Copies settings and inputs only. The body, wheels, Bullet vehicle and hitch start empty, so the
// copy sets up and registers its own instead of sharing those of the source.
VehicleController::VehicleController(const VehicleController& other)
    : Component(other),
      PhysicsListener(other),
      definition(other.definition),
      throttle(other.throttle),
      brake(other.brake),
      steering(other.steering),
      handbrake(other.handbrake),
      skidMarks(other.skidMarks),
      trailer(other.trailer),
      wheelLook(other.wheelLook),
      custom_(other.custom_) {}

VehicleController::~VehicleController() {
    dropVehicle();
}

// Looks in order for the custom definition, the named one, the "truck" one and last a
// default-constructed one, so callers get a usable reference even when the session has no
// definitions.
const VehicleDefinition& VehicleController::activeDefinition() const {
    if (custom_) return *custom_;
    if (const VehicleDefinition* d = named(engine(), definition)) return *d;
    if (const VehicleDefinition* truck = named(engine(), "truck")) return *truck;
    static const VehicleDefinition kBare;
    return kBare;
}

void VehicleController::setDefinition(VehicleDefinition d) {
    custom_ = std::move(d);
    // Before setup there is nothing to rebuild. Afterwards the old Bullet vehicle goes at once,
    // and the next physics step builds a new one from the wheels already collected.
    if (setUp_) {
        dropVehicle();
        applyDefinitionToBody();
    }
}

void VehicleController::onStart() {
    setUp();
}

// Called from both onStart and the physics step; whichever comes first does the work, and the flag
// turns later calls into no-ops.
void VehicleController::setUp() {
    if (setUp_) return;
    setUp_ = true;
    if (!custom_ && !named(engine(), definition))
        log().warn("unknown vehicle definition '{}' at '{}'; using {}", definition, object().path(),
                   named(engine(), "truck") ? "the truck" : "the kit's defaults");
    body_.reset(getComponent<Rigidbody>());
    if (!body_) body_.reset(&object().addComponent<Rigidbody>());
    applyDefinitionToBody();
    collectWheels();
    if (!skidMarks) skidMarks.reset(SkidMarks::findIn(scene()));
}

void VehicleController::applyDefinitionToBody() {
    Rigidbody* body = body_.get();
    if (!body) return;
    const VehicleDefinition& d = activeDefinition();
    body->mass = d.mass;
    body->centerOfMass = d.centerOfMass;
    body->drag = d.drag;
    body->angularDrag = d.angularDrag;
}

// Wheels found on this object or below it take precedence. Only when there are none, and the
// vehicle is not a water one, are they made from the definition. wheels_ holds plain pointers for
// fast use, and wheelRefs_ holds the same wheels in the same order to show when one has been
// destroyed.
void VehicleController::collectWheels() {
    wheels_.clear();
    wheelRefs_.clear();
    scene().forEachObject([&](SceneObject& o) {
        if (&o != &object() && !o.isDescendantOf(object())) return;
        for (WheelCollider* w : o.getComponents<WheelCollider>()) wheels_.push_back(w);
    });
    for (WheelCollider* w : wheels_) wheelRefs_.emplace_back(w);
    if (!wheels_.empty() || activeDefinition().kind == VehicleKind::Water) return;
    const VehicleDefinition& d = activeDefinition();
    for (std::size_t i = 0; i < d.wheels.size(); ++i) {
        WheelCollider& w = VehicleFactory::addWheel(object(), d, i, wheelLook.get());
        wheels_.push_back(&w);
        wheelRefs_.emplace_back(w);
    }
}

bool VehicleController::wheelLost() const {
    for (const Ref<WheelCollider>& w : wheelRefs_)
        if (!w) return true;
    return false;
}

// True when the vehicle can be driven in this step. The body checks come before the listening_
// shortcut, so a body that turns kinematic after the build is not driven either.
bool VehicleController::ensureVehicle() {
    Rigidbody* body = body_.get();
    if (!body) return false;
    btRigidBody* chassis = body->bulletBody();
    if (!chassis || body->isKinematic) return false;
    if (listening_) return true;
    PhysicsWorld& world = PhysicsWorld::of(scene());
    // A water vehicle has no raycast vehicle but still registers as listener, since it needs the
    // step and body callbacks.
    if (activeDefinition().kind != VehicleKind::Water) addRaycastVehicle(world, *chassis);
    world.addListener(*this);
    world_ = &world;
    body->addListener(*this);
    listening_ = true;
    return true;
}

void VehicleController::addRaycastVehicle(PhysicsWorld& world, btRigidBody& chassis) {
    const VehicleDefinition& d = activeDefinition();
    btRaycastVehicle::btVehicleTuning tuning;
    // Bullet takes this travel in centimetres: 0.3 becomes 30.
    tuning.m_maxSuspensionTravelCm = d.maxSuspensionTravel * 100.0f;
    tuning.m_suspensionCompression = d.suspensionCompression;
    auto raycaster = std::make_unique<Raycaster>(world.dynamicsWorld(), chassis);
    vehicle_ = std::make_unique<WheeledVehicle>(tuning, chassis, *raycaster);
    // Moving the pointer leaves the raycaster at its address, so the vehicle's reference to it
    // stays valid.
    raycaster_ = std::move(raycaster);
    // Axis indices for right, up and forward: X, Y and Z.
    vehicle_->setCoordinateSystem(0, 1, 2);
    chassis.setActivationState(DISABLE_DEACTIVATION);
    // An axle of -X makes Bullet's forward (up x axle) our +Z.
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    for (WheelCollider* w : wheels_) {
        // Bullet's chassis frame has its origin at the centre of mass. A wheel at local height 0.5
        // with the centre at 0.2 is mounted at 0.3.
        const glm::vec3 mount = transform().inverseTransformPoint(w->transform().position()) - d.centerOfMass;
        // Use this reference only within the iteration: the next addWheel may move Bullet's wheel
        // array.
        btWheelInfo& info =
            vehicle_->addWheel(toBt(mount), down, axle, w->suspensionRestLength, w->radius, tuning, w->steer);
        info.m_suspensionStiffness = w->suspensionStiffness;
        info.m_wheelsDampingRelaxation = w->suspensionDamping;
        info.m_wheelsDampingCompression = d.suspensionCompression;
        info.m_frictionSlip = w->frictionSlip;
        info.m_rollInfluence = d.rollInfluence;
        // Each wheel may carry four times the vehicle's weight: 39240 N for a mass of 1000. That
        // leaves room for hard landings without unbounded force.
        info.m_maxSuspensionForce = d.mass * 9.81f * 4.0f;
        // The claim lets dropVehicle release just the wheels that still name this controller.
        w->controller_ = this;
        claimed_.emplace_back(w);
    }
    world.dynamicsWorld().addAction(vehicle_.get());
}

// Tried on every step, because the trailer's body may come into the world later than this one.
// Once hitch_ exists the call returns at once.
void VehicleController::buildHitch() {
    Rigidbody* self = body_.get();
    SceneObject* towedObject = trailer.get();
    if (hitch_ || !towedObject || !self) return;
    auto* towed = towedObject->getComponent<VehicleController>();
    auto* towedBody = towedObject->getComponent<Rigidbody>();
    if (!towedBody || !towedBody->isActiveAndEnabled()) return;
    btRigidBody* a = self->bulletBody();
    btRigidBody* b = towedBody->bulletBody();
    if (!a || !b) return;
    // A towed object without a controller is hitched at its own origin.
    const glm::vec3 kingpin = towed ? towed->activeDefinition().hitchPoint : glm::vec3(0.0f);
    // Pivots are measured from the centre of mass: a hitch point at z -3 with the centre at z 0.2
    // gives -3.2.
    const glm::vec3 pivotA = activeDefinition().hitchPoint - self->centerOfMass;
    const glm::vec3 pivotB = kingpin - towedBody->centerOfMass;
    hitch_ = std::make_unique<btPoint2PointConstraint>(*a, *b, toBt(pivotA), toBt(pivotB));
    world_ = &PhysicsWorld::of(scene());
    // The flag turns off collisions between the two linked bodies, which would otherwise push
    // against the joint where they overlap.
    world_->dynamicsWorld().addConstraint(hitch_.get(), true);
    b->setActivationState(DISABLE_DEACTIVATION);
    hitchedTo_.reset(towedBody);
    // Listening to the towed body as well removes the hitch when that body goes away, before the
    // constraint can point at a dead one.
    towedBody->addListener(*this);
}

// Takes down whatever has been built and may be called when nothing has. The constraint and the
// action leave the world before they are destroyed, and the vehicle goes before the raycaster it
// refers to. Clearing listening_ is what lets ensureVehicle build again.
void VehicleController::dropVehicle() {
    PhysicsWorld* world = world_;
    if (hitch_) {
        if (world) world->dynamicsWorld().removeConstraint(hitch_.get());
        hitch_.reset();
    }
    if (Rigidbody* towed = hitchedTo_.get()) towed->removeListener(*this);
    hitchedTo_.reset();
    if (vehicle_) {
        if (world) world->dynamicsWorld().removeAction(vehicle_.get());
        vehicle_.reset();
        raycaster_.reset();
    }
    // Through references: at destruction the wheels on child objects may already be gone.
    for (const Ref<WheelCollider>& ref : claimed_)
        if (WheelCollider* w = ref.get(); w && w->controller_ == this) w->controller_ = nullptr;
    claimed_.clear();
    if (world) world->removeListener(*this);
    if (Rigidbody* body = body_.get()) body->removeListener(*this);
    world_ = nullptr;
    listening_ = false;
}

// The lost body may be this vehicle's or the trailer's. Both cases drop everything, and the next
// step rebuilds what is still possible.
void VehicleController::bodyLost(Rigidbody&) {
    dropVehicle();
}

void VehicleController::onDeactivate() {
    dropVehicle();
    wet_ = false;
}

// The order matters: lost wheels are dealt with before their plain pointers are used, and the
// vehicle must exist before the hitch is tied and forces are applied.
void VehicleController::onPhysicsStep() {
    setUp();
    if (wheelLost()) {
        // A wheel's object went away: drive on what is left.
        dropVehicle();
        // Collecting again renews the wheel order, which the rebuilt Bullet vehicle then follows.
        collectWheels();
    }
    if (!ensureVehicle()) return;
    buildHitch();
    // Switching the body between kinematic and dynamic resets its activation, and a sleeping
    // chassis ignores the raycast vehicle's forces; a driven vehicle is never put to sleep.
    if (Rigidbody* body = body_.get())
        if (btRigidBody* chassis = body->bulletBody();
            chassis && chassis->getActivationState() != DISABLE_DEACTIVATION)
            chassis->forceActivationState(DISABLE_DEACTIVATION);
    const float dt = time().fixedDeltaTime();
    if (activeDefinition().kind == VehicleKind::Water)
        driveOnWater();
    else
        drive(dt);
}

// Signed: negative while rolling backwards.
float VehicleController::forwardSpeed() const {
    const Rigidbody* body = body_.get();
    if (!body) return 0.0f;
    return glm::dot(body->velocity(), transform().forward());
}

void VehicleController::drive(float dt) {
    const VehicleDefinition& d = activeDefinition();
    const float throttleIn = std::clamp(throttle, -1.0f, 1.0f);
    const float steerIn = std::clamp(steering, -1.0f, 1.0f);
    const float brakeIn = std::clamp(brake, 0.0f, 1.0f);
    const float handIn = std::clamp(handbrake, 0.0f, 1.0f);
    const float speed = forwardSpeed();
    // Reverse is limited to 30 percent of the top speed: with maxSpeed 20 the engine cuts out
    // beyond -6. The limit removes power but does not brake.
    const bool overSpeed =
        (throttleIn > 0.0f && speed > d.maxSpeed) || (throttleIn < 0.0f && speed < -d.maxSpeed * 0.3f);
    int driven = 0;
    for (WheelCollider* w : wheels_) driven += w->drive;
    const float steerRadians = glm::radians(d.maxSteerAngle) * steerIn;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        // The same index serves both lists because addRaycastVehicle added the wheels in this
        // order.
        WheelCollider& w = *wheels_[static_cast<std::size_t>(i)];
        // The floor keeps the divisions below finite for a tiny or zero radius.
        const float r = std::max(w.radius, 0.05f);
        float share = throttleIn;
        if (d.kind == VehicleKind::Tracked) {
            // The outer side of the turn pushes harder; on the spot the sides turn against each other.
            const float side = w.transform().localPosition().x >= 0.0f ? -1.0f : 1.0f;
            // Throttle 0.5 with steering 0.5 gives 1 on the negative x side and 0 on the other;
            // throttle 0 with steering 1 gives 1 and -1, a turn on the spot.
            share = std::clamp(throttleIn + side * steerIn, -1.0f, 1.0f);
        }
        // Torque over radius gives force, shared among the driven wheels: 2000 over radius 0.5 and
        // four wheels is 1000 each.
        float force = (w.drive && driven > 0 && !overSpeed)
                          ? d.engineTorque * share / (r * static_cast<float>(driven))
                          : 0.0f;
        // Brakes are shared among all wheels, driven or not.
        float braking = d.brakeTorque * brakeIn / (r * static_cast<float>(wheels_.size()));
        if (w.handbrake) braking += d.handbrakeTorque * handIn / (r * static_cast<float>(wheels_.size()));
        if (braking > 0.0f) force = 0.0f;  // Bullet ignores brakes on a wheel under power
        vehicle_->applyEngineForce(force, i);
        // Bullet takes the brake as an impulse per step, so the force is multiplied by the step
        // time: 5000 over 0.02 s gives 100.
        vehicle_->setBrake(braking * dt, i);
        vehicle_->setSteeringValue(w.steer ? steerRadians : 0.0f, i);
        w.steerAngle_ = w.steer ? glm::degrees(steerRadians) : 0.0f;
    }
    // Tracks skid sideways when turning; the drive difference alone barely beats their grip.
    Rigidbody* body = body_.get();
    if (body && d.kind == VehicleKind::Tracked && d.turnTorque > 0.0f)
        body->addTorque({0.0f, d.turnTorque * steerIn, 0.0f});
}

void VehicleController::driveOnWater() {
    const VehicleDefinition& d = activeDefinition();
    Rigidbody* body = body_.get();
    if (!inWater() || !body) return;
    const glm::vec3 com = body->worldCenterOfMass();
    // Depth is measured at the underside of the hull, half its height below the centre of mass.
    // With the surface at 2, the centre at 1.8 and height 1, it is 0.7.
    const float depth = waterSurface_ - (com.y - d.chassisSize.y * 0.5f);
    if (depth <= 0.0f) return;
    const float g = -PhysicsWorld::of(scene()).gravity().y;
    // At floatDepth the lift equals the weight, so the hull settles there. Deeper it grows to at
    // most twice the weight: depth 0.7 with floatDepth 0.5 gives 1.4.
    const float support = std::clamp(depth / std::max(d.floatDepth, 0.01f), 0.0f, 2.0f);
    body->addForce({0.0f, d.mass * g * support, 0.0f});
    // Water resists vertical bobbing and sideways sliding far more than forward motion.
    const glm::vec3 v = body->velocity();
    const glm::vec3 right = transform().right();
    // The mass factor makes the damping an acceleration, the same for light and heavy hulls:
    // rising at 0.5 is slowed by 1 per second squared.
    body->addForce({0.0f, -v.y * d.mass * 2.0f, 0.0f});
    body->addForce(-right * glm::dot(v, right) * d.mass * 1.5f);
    const float speed = forwardSpeed();
    const float throttleIn = std::clamp(throttle, -1.0f, 1.0f);
    // Only forward thrust stops above maxSpeed; reverse throttle still works there to slow the
    // hull.
    if (!(throttleIn > 0.0f && speed > d.maxSpeed)) {
        glm::vec3 ahead = transform().forward();
        // Thrust stays level when the bow pitches. A hull pointing almost straight up or down has
        // no level heading to normalize and gets none.
        ahead.y = 0.0f;
        if (glm::length(ahead) > 1e-4f) body->addForce(glm::normalize(ahead) * d.thrust * throttleIn);
    }
    body->addTorque({0.0f, d.turnTorque * std::clamp(steering, -1.0f, 1.0f), 0.0f});
}

// Runs after Bullet's step, when the wheel contacts and turns are fresh.
void VehicleController::afterStep(float seconds) {
    wet_ = false;  // this step's reports come next
    if (vehicle_) updateWheels(seconds);
}

void VehicleController::updateWheels(float seconds) {
    SkidMarks* marks = skidMarks.get();
    for (int i = 0; i < vehicle_->getNumWheels() && static_cast<std::size_t>(i) < wheels_.size(); ++i) {
        WheelCollider& w = *wheels_[static_cast<std::size_t>(i)];
        const btWheelInfo& info = vehicle_->getWheelInfo(i);
        // Bullet keeps the last step's turn, already damped by its 0.99 spin-down factor.
        const float radiansPerSecond = seconds > 0.0f ? info.m_deltaRotation / 0.99f / seconds : 0.0f;
        w.rpm_ = radiansPerSecond * 60.0f / glm::two_pi<float>();
        w.grounded_ = info.m_raycastInfo.m_isInContact;
        w.contactPoint_ = toGlm(info.m_raycastInfo.m_contactPointWS);
        w.contactNormal_ = toGlm(info.m_raycastInfo.m_contactNormalWS);
        // Slip is the reverse of Bullet's grip value: 0.25 gives 0.75. A wheel in the air reports
        // 0.
        w.slip_ = w.grounded_ ? std::clamp(1.0f - info.m_skidInfo, 0.0f, 1.0f) : 0.0f;
        // Asks for the pose from the current chassis transform, not the interpolated one, so it
        // matches the contacts read above.
        vehicle_->updateWheelTransform(i, false);
        const btTransform& pose = vehicle_->getWheelTransformWS(i);
        w.wheelPosition_ = toGlm(pose.getOrigin());
        w.wheelRotation_ = toGlm(pose.getRotation());
        if (!marks) continue;
        // The wheel's address is the trail key. A wheel that lifts or grips again ends its trail,
        // so the next skid does not join on to the old one; marks sit 0.02 above the ground along
        // its normal.
        if (w.grounded_ && info.m_skidInfo < kSkidGrip)
            marks->addMark(&w, w.contactPoint_ + w.contactNormal_ * 0.02f, w.contactNormal_, w.slip_);
        else
            marks->endMark(&w);
    }
}

// Sets the vehicle upright by clearing roll only, keeping pitch and yaw, and lifts it by 1 to
// clear the ground. It also works before setup, by looking the body up directly. A kinematic body
// is left as it is.
void VehicleController::resetVehicle() {
    Rigidbody* body = body_ ? body_.get() : getComponent<Rigidbody>();
    if (body && body->isKinematic) return;
    Transform& t = transform();
    const glm::vec3 e = t.eulerAngles();
    t.setEulerAngles({e.x, e.y, 0.0f});
    t.setPosition(t.position() + glm::vec3(0.0f, 1.0f, 0.0f));
    if (body) {
        // Without this the old motion would carry on from the new pose.
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
}

// Entering counts like staying, so a hull floats from its first contact with the water.
void VehicleController::onTriggerEnter(Collider& other) {
    onTriggerStay(other);
}

void VehicleController::onTriggerStay(Collider& other) {
    if (!holdsWater(other, activeDefinition())) return;
    glm::vec3 lo, hi;
    other.worldBounds(lo, hi);
    // The first volume reported in a step replaces the old height, so a falling level is followed;
    // further ones can only raise it. Tops at 1.0 and 1.4 give 1.4.
    waterSurface_ = wet_ ? std::max(waterSurface_, hi.y) : hi.y;
    wet_ = true;
}

}  // namespace engine
