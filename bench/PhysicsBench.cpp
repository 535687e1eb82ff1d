// Our physics layer against raw Bullet driving the same world: 256 bodies pushed around an arena
// and 4 raycast trucks on box ground and walls, plus (ours) 64 trigger volumes reporting
// enter/stay/exit. The raw peer is built as Bullet's own samples build it: static boxes as mass-0
// rigid bodies, btDefaultVehicleRaycaster, and for the trigger line btPairCachingGhostObject
// volumes read from the world's manifolds. Before a figure is believed the run checks that both
// worlds do the same work: every truck wheel on the ground, similar distances driven, and the same
// trigger pairs from both trigger layers on one world. A failed check ends the run with exit 1.
//
// portside-bench physics [--quick] [--steps N] [--chunk N] [--bodies 256|1024|4096] (one size alone,
// for profiling: its figures and ratios, not the area's headline); PORTSIDE_BENCH_QUICK=1 also selects
// the quick run (a few blocks, for tests, at 256 and 4,096 bodies only). The world comes at 256,
// 1,024 and 4,096 bodies (tiles of 256 bodies, 64 volumes and 4 trucks); the first ratio printed
// is `physics ours/raw: R` at 256, then `physics ours/raw at N: R`, then the trigger lines.
#include "Benchmarks.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDefinitions.h"
#include "engine/vehicle/VehicleFactory.h"
#include "engine/vehicle/WheelCollider.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::bullet::toBt;

constexpr float kStep = 0.02f;
constexpr float kTile = 60.0f;  // one tile: 256 bodies, 64 volumes and 4 trucks in a 60 m square
const glm::vec3 kVolumeSize{5, 4, 5};

// The world at a size: tiles x tiles copies of one tile inside one wall, so bodies, volumes and
// vehicles grow alike.
struct Size {
    int tiles = 1;
    int bodies() const { return 256 * tiles * tiles; }
    int volumes() const { return 64 * tiles * tiles; }
    int vehicles() const { return 4 * tiles * tiles; }
    float arena() const { return kTile * static_cast<float>(tiles); }
    // Where tile t's centre is.
    glm::vec3 tile(int t) const {
        const float first = -0.5f * kTile * static_cast<float>(tiles - 1);
        return {first + kTile * static_cast<float>(t % tiles), 0.0f,
                first + kTile * static_cast<float>(t / tiles)};
    }
};

struct Settings {
    int steps = 1000;     // timed, per world
    int chunk = 20;       // steps per block
    int settle = 50;      // before timing: the trucks land
    int pairSteps = 300;  // steps of the trigger pair comparison
    bool quick = false;
    int onlyTiles = 0;  // 0: every size
};

Settings settingsFrom(int argc, char** argv) {
    Settings s;
    const char* env = std::getenv("PORTSIDE_BENCH_QUICK");
    bool quick = env && *env && std::strcmp(env, "0") != 0;
    for (int i = 1; i < argc; ++i) quick = quick || std::strcmp(argv[i], "--quick") == 0;
    if (quick) s = {30, 10, 60, 15, true};
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--steps") s.steps = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--chunk") s.chunk = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--bodies")
            s.onlyTiles = static_cast<int>(std::lround(std::sqrt(std::atoi(argv[i + 1]) / 256.0)));
    }
    return s;
}

// ---- the world, the same for every peer ------------------------------------------------------

// Where body i starts and the push it gets at step s.
glm::vec3 startOf(const Size& size, int body) {
    const int i = body % 256, row = i / 16, col = i % 16;
    return size.tile(body / 256) + glm::vec3{-30.0f + 3.75f * static_cast<float>(col) + 1.0f,
                                             0.5f + static_cast<float>(i % 3),
                                             -30.0f + 3.75f * static_cast<float>(row) + 1.0f};
}

glm::vec3 pushOf(int body, int step) {
    const int i = body % 256;
    const float a = 0.05f * static_cast<float>(step) + 0.7f * static_cast<float>(i);
    return {12.0f * std::cos(a), 0.0f, 12.0f * std::sin(a)};
}

// In the lanes between the columns of bodies, so no truck starts inside one.
glm::vec3 vehicleStart(const Size& size, int vehicle) {
    return size.tile(vehicle / 4) +
           glm::vec3{-23.375f + 15.0f * static_cast<float>(vehicle % 4), 1.6f, -20.0f};
}

// Full throttle, flipping every 2 s, and half steering.
float throttleAt(int step) {
    return (step / 100) % 2 == 0 ? 1.0f : -1.0f;
}
constexpr float kSteering = 0.5f;

struct StaticBox {
    glm::vec3 center, size;
};

std::vector<StaticBox> staticBoxes(const Size& size) {
    const float arena = size.arena(), wall = arena * 0.5f + 0.5f,
                ground = 200.0f * static_cast<float>(size.tiles);
    return {{{0, -0.5f, 0}, {ground, 1, ground}},
            {{0, 2, wall}, {arena + 2, 4, 1}},
            {{0, 2, -wall}, {arena + 2, 4, 1}},
            {{wall, 2, 0}, {1, 4, arena + 2}},
            {{-wall, 2, 0}, {1, 4, arena + 2}}};
}

glm::vec3 volumeCenter(const Size& size, int volume) {
    const int i = volume % 64, x = i % 8, z = i / 8;
    return size.tile(volume / 64) +
           glm::vec3{-26.0f + 7.5f * static_cast<float>(x), 2.0f, -26.0f + 7.5f * static_cast<float>(z)};
}

// The shipped truck, read once from the project's content: the raw peer asks for it every step.
const engine::VehicleDefinition& truckDefinition() {
    static const engine::VehicleDefinitions shipped =
        engine::VehicleDefinitions::read(PORTSIDE_SOURCE_DIR "/content");
    return *shipped.find("truck");
}

using Clock = std::chrono::steady_clock;

// What the trucks of one world did: path driven and, per wheel, the steps it spent on the ground.
struct TruckLog {
    static constexpr int kWheels = 4;
    std::vector<glm::vec3> last;
    std::vector<double> driven;
    std::vector<long> grounded;
    long steps = 0;

    explicit TruckLog(int vehicles = 0)
        : last(static_cast<std::size_t>(vehicles)),
          driven(static_cast<std::size_t>(vehicles)),
          grounded(static_cast<std::size_t>(vehicles * kWheels)) {}

    // One step: each truck's position and whether each of its wheels touches the ground.
    void sample(const std::vector<glm::vec3>& at, const std::vector<bool>& down) {
        for (std::size_t v = 0; v < at.size() && steps > 0; ++v) {
            const glm::vec2 d(at[v].x - last[v].x, at[v].z - last[v].z);
            driven[v] += static_cast<double>(glm::length(d));
        }
        for (std::size_t w = 0; w < down.size(); ++w) grounded[w] += down[w];
        last = at;
        ++steps;
    }
    // The share of steps the wheel that was least on the ground spent on it.
    double worstWheel() const {
        return steps ? static_cast<double>(*std::min_element(grounded.begin(), grounded.end())) /
                           static_cast<double>(steps)
                     : 0.0;
    }
    double total() const {
        double t = 0.0;
        for (double d : driven) t += d;
        return t;
    }
    double least() const { return *std::min_element(driven.begin(), driven.end()); }
};

// ---- through our layer -------------------------------------------------------------------------

class Pusher : public engine::Component {
public:
    std::vector<engine::Rigidbody*> bodies;
    std::vector<engine::VehicleController*> trucks;
    int step = 0;
    void onPhysicsStep() override {
        for (std::size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->addForce(pushOf(static_cast<int>(i), step));
        for (engine::VehicleController* t : trucks) {
            t->throttle = throttleAt(step);
            t->steering = kSteering;
        }
        ++step;
    }
};

class Counter : public engine::Component {
public:
    long* events = nullptr;
    void onTriggerEnter(engine::Collider&) override { ++*events; }
    void onTriggerStay(engine::Collider&) override { ++*events; }
    void onTriggerExit(engine::Collider&) override { ++*events; }
};

class Ours {
public:
    long events = 0;
    TruckLog log;
    std::vector<engine::Collider*> volumes;

    Ours(const Size& size, bool withVolumes) : log(size.vehicles()), size_(size), withVolumes_(withVolumes) {
        engine_.scenes().setBuildList({{0, "Bench", ""}});
        engine_.scenes().setBuilder([this](engine::Scene& s, const engine::BuildEntry&, std::string&) {
            build(s);
            return true;
        });
        engine_.scenes().loadNow(0);
    }

    engine::PhysicsWorld& world() { return engine_.scene().system<engine::PhysicsWorld>(); }
    std::vector<engine::Rigidbody*> bodies() const {
        std::vector<engine::Rigidbody*> all = pusher_->bodies;
        for (engine::VehicleController* t : pusher_->trucks)
            all.push_back(t->getComponent<engine::Rigidbody>());
        return all;
    }

    double run(int steps) {
        const auto start = Clock::now();
        for (int i = 0; i < steps; ++i) {
            engine_.frame(static_cast<double>(kStep));
            sampleTrucks();
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    void build(engine::Scene& s) {
        for (const StaticBox& b : staticBoxes(size_)) {
            engine::SceneObject& o = s.createObject("Static");
            o.transform().setPosition(b.center);
            o.addComponent<engine::BoxCollider>().size = b.size;
        }
        for (int i = 0; withVolumes_ && i < size_.volumes(); ++i) {
            engine::SceneObject& v = s.createObject("Volume");
            v.transform().setPosition(volumeCenter(size_, i));
            auto& c = v.addComponent<engine::BoxCollider>();
            c.size = kVolumeSize;
            c.isTrigger = true;
            v.addComponent<Counter>().events = &events;
            volumes.push_back(&c);
        }
        pusher_ = &s.createObject("Pusher").addComponent<Pusher>();
        for (int i = 0; i < size_.bodies(); ++i) {
            engine::SceneObject& o = s.createObject("Body");
            o.transform().setPosition(startOf(size_, i));
            pusher_->bodies.push_back(&o.addComponent<engine::Rigidbody>());
            if (i % 2)
                o.addComponent<engine::SphereCollider>().radius = 0.5f;
            else
                o.addComponent<engine::BoxCollider>();
        }
        for (int v = 0; v < size_.vehicles(); ++v) {
            engine::SceneObject& t =
                engine::VehicleFactory::spawn(s, truckDefinition(), "Truck", vehicleStart(size_, v));
            pusher_->trucks.push_back(t.getComponent<engine::VehicleController>());
        }
    }

    void sampleTrucks() {
        std::vector<glm::vec3>& at = at_;
        std::vector<bool>& down = down_;
        at.assign(pusher_->trucks.size(), glm::vec3(0.0f));
        down.assign(pusher_->trucks.size() * TruckLog::kWheels, false);
        for (std::size_t v = 0; v < pusher_->trucks.size(); ++v) {
            const engine::VehicleController& t = *pusher_->trucks[v];
            at[v] = t.transform().position();
            for (std::size_t w = 0; w < t.wheels().size() && w < TruckLog::kWheels; ++w)
                down[v * TruckLog::kWheels + w] = t.wheels()[w]->isGrounded();
        }
        log.sample(at, down);
    }

    engine::Engine engine_;
    Size size_;
    bool withVolumes_;
    std::vector<glm::vec3> at_;
    std::vector<bool> down_;
    Pusher* pusher_ = nullptr;
};

// ---- raw Bullet ------------------------------------------------------------------------------

// Trigger volumes as Bullet's ghost objects: the broadphase keeps each ghost's candidate pairs, the
// world's narrow phase computes their manifolds in the step, and a pair whose manifold has a point
// at or below zero distance is inside. Inside sets are diffed into enter, stay and exit reports.
class GhostTriggers {
public:
    GhostTriggers(btCollisionWorld& world, const Size& size)
        : world_(world), shape_(toBt(kVolumeSize * 0.5f)) {
        world_.getBroadphase()->getOverlappingPairCache()->setInternalGhostPairCallback(&pairs_);
        for (int i = 0; i < size.volumes(); ++i) {
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            ghost->setCollisionShape(&shape_);
            ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(volumeCenter(size, i))));
            ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Volumes see moving bodies only, as ours do.
            world_.addCollisionObject(ghost.get(), btBroadphaseProxy::SensorTrigger,
                                      btBroadphaseProxy::AllFilter & ~(btBroadphaseProxy::SensorTrigger |
                                                                       btBroadphaseProxy::StaticFilter));
            ghosts_.push_back(std::move(ghost));
        }
        inside_.resize(ghosts_.size());
    }
    ~GhostTriggers() {
        for (auto& g : ghosts_) world_.removeCollisionObject(g.get());
        world_.getBroadphase()->getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
    }
    GhostTriggers(const GhostTriggers&) = delete;
    GhostTriggers& operator=(const GhostTriggers&) = delete;

    void update() {
        for (std::size_t i = 0; i < ghosts_.size(); ++i) {
            found_.clear();
            collectInside(*ghosts_[i], found_);
            std::sort(found_.begin(), found_.end());
            reports_ += static_cast<long>(diffCount(inside_[i], found_));
            inside_[i].swap(found_);
        }
    }

    long reports() const { return reports_; }
    float margin() const { return shape_.getMargin(); }
    const std::vector<const btCollisionObject*>& inside(std::size_t volume) const { return inside_[volume]; }

private:
    void collectInside(btPairCachingGhostObject& ghost, std::vector<const btCollisionObject*>& out) {
        btBroadphasePairArray& candidates = ghost.getOverlappingPairCache()->getOverlappingPairArray();
        for (int p = 0; p < candidates.size(); ++p) {
            // The contacts live in the world's pair cache, computed during the step.
            btBroadphasePair* pair =
                world_.getPairCache()->findPair(candidates[p].m_pProxy0, candidates[p].m_pProxy1);
            if (!pair || !pair->m_algorithm) continue;
            manifolds_.clear();
            pair->m_algorithm->getAllContactManifolds(manifolds_);
            for (int m = 0; m < manifolds_.size(); ++m) {
                const btPersistentManifold& manifold = *manifolds_[m];
                const btCollisionObject* other =
                    manifold.getBody0() == &ghost ? manifold.getBody1() : manifold.getBody0();
                for (int c = 0; c < manifold.getNumContacts(); ++c)
                    if (manifold.getContactPoint(c).getDistance() <= 0.0f) {
                        out.push_back(other);
                        break;
                    }
            }
        }
    }

    // Enters, stays and exits between two sorted sets.
    static std::size_t diffCount(const std::vector<const btCollisionObject*>& before,
                                 const std::vector<const btCollisionObject*>& now) {
        std::size_t exits = 0;
        for (const btCollisionObject* o : before) exits += !std::binary_search(now.begin(), now.end(), o);
        return now.size() + exits;
    }

    btCollisionWorld& world_;
    btGhostPairCallback pairs_;
    btBoxShape shape_;
    std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts_;
    std::vector<std::vector<const btCollisionObject*>> inside_;
    std::vector<const btCollisionObject*> found_;
    btManifoldArray manifolds_;
    long reports_ = 0;
};

// The lean peer an expert writes when the volumes only need to know who is inside: the volumes
// stay out of Bullet's world, so none of their pairs is ever made, cached or sent to the narrow
// phase. After the step each volume asks the broadphase for what lies near it (bounds from the
// step's start, widened by what a body moves in a step) and tests those shapes exactly where the
// step left them. Inside sets are diffed into enter, stay and exit reports, as the ghosts' are.
class LeanTriggers {
public:
    using ShapeOf =
        std::function<bool(const btCollisionObject&, engine::OverlapVolume&)>;  // false: not a mover

    LeanTriggers(btCollisionWorld& world, const Size& size, ShapeOf shapeOf)
        : world_(world), shapeOf_(std::move(shapeOf)) {
        for (int i = 0; i < size.volumes(); ++i)
            volumes_.push_back(
                engine::OverlapVolume::box(volumeCenter(size, i), glm::quat(1, 0, 0, 0), kVolumeSize * 0.5f));
        inside_.resize(volumes_.size());
    }

    void update() {
        // Far more than a body of this world moves in a step.
        const glm::vec3 reach(1.0f);
        for (std::size_t v = 0; v < volumes_.size(); ++v) {
            glm::vec3 min, max;
            volumes_[v].bounds(min, max);
            candidates_.clear();
            Collect collect(candidates_);
            world_.getBroadphase()->aabbTest(toBt(min - reach), toBt(max + reach), collect);
            found_.clear();
            for (const btCollisionObject* o : candidates_) {
                engine::OverlapVolume shape;
                if (shapeOf_(*o, shape) && volumes_[v].overlaps(shape)) found_.push_back(o);
            }
            std::sort(found_.begin(), found_.end());
            std::size_t exits = 0;
            for (const btCollisionObject* o : inside_[v])
                exits += !std::binary_search(found_.begin(), found_.end(), o);
            reports_ += static_cast<long>(found_.size() + exits);
            inside_[v].swap(found_);
        }
    }

    long reports() const { return reports_; }
    const std::vector<const btCollisionObject*>& inside(std::size_t volume) const { return inside_[volume]; }

private:
    struct Collect : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*>& out;
        explicit Collect(std::vector<const btCollisionObject*>& o) : out(o) {}
        bool process(const btBroadphaseProxy* proxy) override {
            out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    };

    btCollisionWorld& world_;
    ShapeOf shapeOf_;
    std::vector<engine::OverlapVolume> volumes_;
    std::vector<std::vector<const btCollisionObject*>> inside_;
    std::vector<const btCollisionObject*> candidates_, found_;
    long reports_ = 0;
};

enum class Triggers { None, Ghosts, Lean };

class Raw {
public:
    TruckLog log;

    // Added in the order our layer adds them: moving bodies, then static geometry. Bullet's box
    // test is not symmetric; with the 200 m ground as the first of a pair it measures from the
    // ground's centre and small boxes sink millimetres into it and tilt, a different simulation.
    Raw(const Size& size, Triggers triggers) : log(size.vehicles()) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // As ours: static bodies' bounds are not redone every step.
        world_.setForceUpdateAllAabbs(false);
        btCollisionShape* sphere = keep(std::make_unique<btSphereShape>(0.5f));
        btCollisionShape* cube = keep(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        for (int i = 0; i < size.bodies(); ++i) {
            movers_.push_back(&addBody(i % 2 ? sphere : cube, 1.0f, startOf(size, i)));
            moverShapes_.emplace(
                movers_.back(),
                i % 2 ? engine::OverlapVolume::capsule(glm::vec3(0.0f), glm::vec3(0.0f), 0.5f)
                      : engine::OverlapVolume::box(glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(0.5f)));
        }
        for (int v = 0; v < size.vehicles(); ++v) addTruck(vehicleStart(size, v));
        for (const StaticBox& b : staticBoxes(size))
            addBody(keep(std::make_unique<btBoxShape>(toBt(b.size * 0.5f))), 0.0f, b.center);
        if (triggers == Triggers::Ghosts) ghosts_ = std::make_unique<GhostTriggers>(world_, size);
        if (triggers == Triggers::Lean)
            lean_ = std::make_unique<LeanTriggers>(
                world_, size, [this](const btCollisionObject& o, engine::OverlapVolume& out) {
                    auto it = moverShapes_.find(&o);
                    if (it == moverShapes_.end()) return false;
                    const btTransform& t = o.getWorldTransform();
                    out = it->second.transformed(engine::bullet::toGlm(t.getOrigin()),
                                                 engine::bullet::toGlm(t.getBasis()));
                    return true;
                });
    }
    ~Raw() {
        ghosts_.reset();
        lean_.reset();
        for (auto& v : vehicles_) world_.removeAction(v.get());
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
    }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    long events() const { return ghosts_ ? ghosts_->reports() : lean_ ? lean_->reports() : 0; }
    double triggerSeconds() const { return triggerSeconds_; }  // in the lean peer's pass

    double run(int steps) {
        const auto start = Clock::now();
        for (int s = 0; s < steps; ++s) {
            for (std::size_t i = 0; i < movers_.size(); ++i) {
                movers_[i]->applyCentralForce(toBt(pushOf(static_cast<int>(i), step_)));
                movers_[i]->activate();
            }
            for (auto& v : vehicles_) drive(*v);
            world_.stepSimulation(kStep, 0);
            if (ghosts_) ghosts_->update();
            if (lean_) {
                const auto from = Clock::now();
                lean_->update();
                triggerSeconds_ += std::chrono::duration<double>(Clock::now() - from).count();
            }
            sampleTrucks();
            ++step_;
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    btCollisionShape* keep(std::unique_ptr<btCollisionShape> s) {
        shapes_.push_back(std::move(s));
        return shapes_.back().get();
    }

    // Damping as our Rigidbody turns drag per second into Bullet's factor.
    static float damping(float perSecond) { return 1.0f - std::exp(-perSecond); }

    btRigidBody& addBody(btCollisionShape* shape, float mass, const glm::vec3& at, float drag = 0.0f,
                         float angularDrag = 0.05f) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), toBt(at));
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        bodies_.back()->setDamping(damping(drag), damping(angularDrag));
        world_.addRigidBody(bodies_.back().get());
        return *bodies_.back();
    }

    void addTruck(const glm::vec3& at) {
        const engine::VehicleDefinition& d = truckDefinition();
        auto compound = std::make_unique<btCompoundShape>();
        compound->addChildShape(
            btTransform(btQuaternion::getIdentity(), toBt(d.chassisCenter - d.centerOfMass)),
            keep(std::make_unique<btBoxShape>(toBt(d.chassisSize * 0.5f))));
        btRigidBody& chassis =
            addBody(keep(std::move(compound)), d.mass, at + d.centerOfMass, d.drag, d.angularDrag);
        moverShapes_.emplace(
            &chassis, engine::OverlapVolume::box(d.chassisCenter - d.centerOfMass, glm::quat(1, 0, 0, 0),
                                                 d.chassisSize * 0.5f));
        chassis.setActivationState(DISABLE_DEACTIVATION);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_maxSuspensionTravelCm = d.maxSuspensionTravel * 100.0f;
        tuning.m_suspensionCompression = d.suspensionCompression;
        raycasters_.push_back(std::make_unique<btDefaultVehicleRaycaster>(&world_));
        vehicles_.push_back(std::make_unique<btRaycastVehicle>(tuning, &chassis, raycasters_.back().get()));
        btRaycastVehicle& v = *vehicles_.back();
        v.setCoordinateSystem(0, 1, 2);
        for (const engine::WheelDefinition& w : d.wheels) {
            btWheelInfo& info =
                v.addWheel(toBt(w.position - d.centerOfMass), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                           d.suspensionRestLength, w.radius, tuning, w.steer);
            info.m_suspensionStiffness = d.suspensionStiffness;
            info.m_wheelsDampingRelaxation = d.suspensionDamping;
            info.m_wheelsDampingCompression = d.suspensionCompression;
            info.m_frictionSlip = d.frictionSlip;
            info.m_rollInfluence = d.rollInfluence;
            info.m_maxSuspensionForce = d.mass * 9.81f * 4.0f;
        }
        world_.addAction(&v);
    }

    // What VehicleController does with these inputs.
    void drive(btRaycastVehicle& v) const {
        const engine::VehicleDefinition& d = truckDefinition();
        const float throttle = throttleAt(step_);
        const btRigidBody& chassis = *v.getRigidBody();
        const float speed =
            chassis.getLinearVelocity().dot(chassis.getWorldTransform().getBasis().getColumn(2));
        const bool over =
            (throttle > 0 && speed > d.maxSpeed) || (throttle < 0 && speed < -d.maxSpeed * 0.3f);
        int driven = 0;
        for (const engine::WheelDefinition& wd : d.wheels) driven += wd.drive;
        for (int w = 0; w < v.getNumWheels(); ++w) {
            const engine::WheelDefinition& wd = d.wheels[static_cast<std::size_t>(w)];
            const float force = wd.drive && !over
                                    ? d.engineTorque * throttle / (wd.radius * static_cast<float>(driven))
                                    : 0.0f;
            v.applyEngineForce(force, w);
            v.setBrake(0.0f, w);
            v.setSteeringValue(wd.steer ? glm::radians(d.maxSteerAngle) * kSteering : 0.0f, w);
        }
    }

    void sampleTrucks() {
        std::vector<glm::vec3> at(vehicles_.size());
        std::vector<bool> down(vehicles_.size() * TruckLog::kWheels);
        for (std::size_t v = 0; v < vehicles_.size(); ++v) {
            const btRaycastVehicle& t = *vehicles_[v];
            const btVector3& p = t.getRigidBody()->getWorldTransform().getOrigin();
            at[v] = {p.x(), p.y(), p.z()};
            for (int w = 0; w < t.getNumWheels() && w < TruckLog::kWheels; ++w)
                down[v * TruckLog::kWheels + static_cast<std::size_t>(w)] =
                    t.getWheelInfo(w).m_raycastInfo.m_isInContact;
        }
        log.sample(at, down);
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btRigidBody*> movers_;
    std::vector<std::unique_ptr<btVehicleRaycaster>> raycasters_;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
    std::unique_ptr<GhostTriggers> ghosts_;
    std::unique_ptr<LeanTriggers> lean_;
    double triggerSeconds_ = 0;
    std::map<const btCollisionObject*, engine::OverlapVolume>
        moverShapes_;  // moving bodies', in their own frame
    int step_ = 0;
};

// ---- checks that both sides do the same work ------------------------------------------------

bool failed(const char* what) {
    std::fprintf(stderr, "physics bench: %s\n", what);
    return false;
}

bool trucksAlike(const char* name, const TruckLog& ours, const TruckLog& raw, double seconds) {
    std::printf(
        "trucks (%s): ours %.0f m driven, every wheel on the ground %.0f%% of steps or more; raw %.0f m, "
        "%.0f%%\n",
        name, ours.total(), 100.0 * ours.worstWheel(), raw.total(), 100.0 * raw.worstWheel());
    // A truck on its chassis, or one world's trucks driving much further, means the worlds do different work.
    if (ours.worstWheel() < 0.6 || raw.worstWheel() < 0.6)
        return failed("a truck wheel is off the ground most of the run");
    if (ours.least() < seconds || raw.least() < seconds) return failed("a truck hardly moved");
    const double ratio = ours.total() / raw.total();
    if (ratio < 0.75 || ratio > 1.33) return failed("the two worlds' trucks drove very different distances");
    return true;
}

// Whether a volume and a body overlap as Bullet tests them, give or take `slack`: box against box
// exactly, but a box against a round shape as the box shrunk by its collision margin and rounded
// by it again, which cuts its edges.
bool overlapsAsBullet(engine::OverlapVolume box, engine::OverlapVolume body, float margin, float slack) {
    if (body.kind == engine::OverlapVolume::Kind::Capsule) {
        box.halfExtents -= glm::vec3(margin);
        body.radius += margin + slack;
    } else {
        box.halfExtents += glm::vec3(slack);
    }
    return box.overlaps(body);
}

bool overlapsExactly(engine::OverlapVolume box, const engine::OverlapVolume& body, float slack) {
    box.halfExtents += glm::vec3(slack);
    return box.overlaps(body);
}

// Our volumes and Bullet's ghosts on one world report the same bodies inside. Bullet computes a
// step's manifolds before the bodies move, so a ghost reports in one step what our volumes, which
// test the poses after the step, reported in the step before. Where the two differ, each answer
// must be its own test's within a millimetre: a body on a volume's surface, or at an edge Bullet
// rounds.
class PairComparison {
public:
    explicit PairComparison(const Size& size)
        : size_(size), ours_(size, true), ghosts_(ours_.world().dynamicsWorld(), size) {}

    bool run(int steps) {
        for (int s = 0; s < steps; ++s) {
            recordOurs();
            ours_.run(1);
            ghosts_.update();
            lean_.update();
            if (s > 0) compare();
            compareLean();
        }
        std::printf(
            "trigger pairs at %d bodies: %d steps, %ld inside; %ld at a surface or a rounded edge, %ld "
            "different; "
            "reports ours %ld, ghosts %ld; lean ghosts %ld within 0.1 mm of a surface, %ld different, %ld "
            "reports\n",
            size_.bodies(), steps, compared_, surface_, mismatched_, ours_.events, ghosts_.reports(),
            leanSurface_, leanMismatched_, lean_.reports());
        if (compared_ == 0) return failed("no trigger pairs to compare");
        if (leanMismatched_ != 0) return failed("our trigger pairs differ from the lean ghosts'");
        return mismatched_ == 0 || failed("our trigger pairs differ from Bullet's ghost objects");
    }

private:
    static constexpr float kSurface = 1e-3f;
    static constexpr float kHair = 1e-4f;
    using Pair = std::pair<std::size_t, const btCollisionObject*>;  // volume, body

    bool ourAnswer(const Pair& p) const {
        return std::binary_search(mine_[p.first].begin(), mine_[p.first].end(), p.second);
    }

    void recordOurs() {
        for (auto& m : mine_) m.clear();
        for (const engine::PhysicsWorld::Overlap& o : ours_.world().overlaps()) {
            const auto at =
                std::find(ours_.volumes.begin(), ours_.volumes.end(), o.volume) - ours_.volumes.begin();
            mine_[static_cast<std::size_t>(at)].push_back(o.other->attachedRigidbody()->bulletBody());
        }
        for (auto& m : mine_) std::sort(m.begin(), m.end());
        shapes_.clear();
        for (engine::Rigidbody* b : ours_.bodies()) {
            const btCollisionObject* body = b->bulletBody();  // builds the world before it is first stepped
            shapes_[body] = b->colliders().front()->worldVolume();
        }
    }

    // The lean ghosts test the poses the step left, as ours do: the very same pairs, step by step.
    void compareLean() {
        std::vector<std::vector<const btCollisionObject*>> now(mine_.size());
        for (const engine::PhysicsWorld::Overlap& o : ours_.world().overlaps()) {
            const auto at =
                std::find(ours_.volumes.begin(), ours_.volumes.end(), o.volume) - ours_.volumes.begin();
            now[static_cast<std::size_t>(at)].push_back(o.other->attachedRigidbody()->bulletBody());
        }
        for (std::size_t v = 0; v < now.size(); ++v) {
            std::sort(now[v].begin(), now[v].end());
            const auto& theirs = lean_.inside(v);
            std::vector<const btCollisionObject*> differ;
            std::set_symmetric_difference(now[v].begin(), now[v].end(), theirs.begin(), theirs.end(),
                                          std::back_inserter(differ));
            // The two place a collider by different roundings (its body's frame, its transform): only a
            // collider within a hair of the surface may differ.
            const engine::OverlapVolume volume = ours_.volumes[v]->worldVolume();
            for (const btCollisionObject* body : differ) {
                const engine::OverlapVolume shape = solids_.at(body)->worldVolume();
                const bool atSurface =
                    overlapsExactly(volume, shape, kHair) && !overlapsExactly(volume, shape, -kHair);
                ++(atSurface ? leanSurface_ : leanMismatched_);
            }
        }
    }

    void compare() {
        for (std::size_t v = 0; v < mine_.size(); ++v) {
            const auto& theirs = ghosts_.inside(v);
            std::vector<const btCollisionObject*> differ;
            std::set_symmetric_difference(mine_[v].begin(), mine_[v].end(), theirs.begin(), theirs.end(),
                                          std::back_inserter(differ));
            compared_ += static_cast<long>(mine_[v].size());
            const engine::OverlapVolume volume = ours_.volumes[v]->worldVolume();
            for (const btCollisionObject* body : differ) {
                const Pair pair{v, body};
                const engine::OverlapVolume& shape = shapes_.at(body);
                const bool ours = ourAnswer(pair);
                const bool oursExact = ours == overlapsExactly(volume, shape, kSurface) ||
                                       ours == overlapsExactly(volume, shape, -kSurface);
                const bool theirsAsBullet =
                    !ours == overlapsAsBullet(volume, shape, ghosts_.margin(), kSurface) ||
                    !ours == overlapsAsBullet(volume, shape, ghosts_.margin(), -kSurface);
                ++(oursExact && theirsAsBullet ? surface_ : mismatched_);
            }
        }
    }

    Size size_;
    Ours ours_;
    GhostTriggers ghosts_;
    std::map<const btCollisionObject*, const engine::Collider*> solids_ = solidsOf(ours_);
    LeanTriggers lean_{ours_.world().dynamicsWorld(), size_,
                       [this](const btCollisionObject& o, engine::OverlapVolume& out) {
                           auto it = solids_.find(&o);
                           if (it == solids_.end()) return false;
                           out = it->second->worldVolume();
                           return true;
                       }};
    std::vector<std::vector<const btCollisionObject*>> mine_ =
        std::vector<std::vector<const btCollisionObject*>>(static_cast<std::size_t>(size_.volumes()));
    std::map<const btCollisionObject*, engine::OverlapVolume> shapes_;
    long compared_ = 0, surface_ = 0, mismatched_ = 0, leanSurface_ = 0, leanMismatched_ = 0;

    static std::map<const btCollisionObject*, const engine::Collider*> solidsOf(Ours& ours) {
        std::map<const btCollisionObject*, const engine::Collider*> out;
        for (engine::Rigidbody* b : ours.bodies()) {
            const btCollisionObject* body =
                b->bulletBody();  // builds the world, and with it the body's colliders
            out.emplace(body, b->colliders().front());
        }
        return out;
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The figures of one size, side by side in one run.
struct Figures {
    double ours = 0, raw = 0, bare = 0, ghosts = 0, lean = 0;  // us a step
    double physics = 0, triggersGhosts = 0, triggersLean = 0;  // medians of the per-block ratios
};

bool measure(const Size& size, const Settings& settings, Figures& out) {
    if (!PairComparison(size).run(settings.pairSteps)) return false;

    // Ours with and without volumes, raw without triggers, with ghosts and with the lean peer: the
    // headline sets ours (with triggers) against raw Bullet without any; the trigger lines set the
    // cost each trigger layer adds to its world against ours.
    Ours ours(size, true), oursBare(size, false);
    Raw raw(size, Triggers::None), rawGhosts(size, Triggers::Ghosts), rawLean(size, Triggers::Lean);
    ours.run(settings.settle);
    oursBare.run(settings.settle);
    raw.run(settings.settle);
    rawGhosts.run(settings.settle);
    rawLean.run(settings.settle);
    ours.log = TruckLog(size.vehicles());
    oursBare.log = TruckLog(size.vehicles());
    raw.log = TruckLog(size.vehicles());
    rawGhosts.log = TruckLog(size.vehicles());
    rawLean.log = TruckLog(size.vehicles());

    // Blocks of a few steps each, the order reversed every block, so a busy machine slows every
    // world alike and neither always runs on a warm cache.
    constexpr std::size_t kWorlds = 5;
    const std::array<std::function<double(int)>, kWorlds> worlds{
        [&](int n) { return ours.run(n); }, [&](int n) { return raw.run(n); },
        [&](int n) { return oursBare.run(n); }, [&](int n) { return rawGhosts.run(n); },
        [&](int n) { return rawLean.run(n); }};
    std::array<double, kWorlds> total{};
    std::vector<double> ratios, ghostRatios, leanRatios;
    const engine::PhysicsWorld::PassTimes before = ours.world().passTimes();
    const double leanBefore = rawLean.triggerSeconds();
    int blocks = 0;
    for (int done = 0; done < settings.steps; done += settings.chunk, ++blocks) {
        // The two trigger passes are timed on their own; the ghosts' work is inside Bullet's step.
        const double oursTriggers = ours.world().passTimes().triggers,
                     leanTriggers = rawLean.triggerSeconds();
        std::array<double, kWorlds> t{};
        for (std::size_t k = 0; k < kWorlds; ++k) {
            const std::size_t w = blocks % 2 ? kWorlds - 1 - k : k;
            t[w] = worlds[w](settings.chunk);
        }
        for (std::size_t w = 0; w < kWorlds; ++w) total[w] += t[w];
        ratios.push_back(t[0] / t[1]);
        ghostRatios.push_back((t[0] - t[2]) / (t[3] - t[1]));
        leanRatios.push_back((ours.world().passTimes().triggers - oursTriggers) /
                             (rawLean.triggerSeconds() - leanTriggers));
    }
    const double perStep = 1e6 / static_cast<double>(blocks * settings.chunk);
    const double seconds = static_cast<double>(blocks * settings.chunk) * static_cast<double>(kStep);
    if (!trucksAlike("headline", ours.log, raw.log, seconds) ||
        !trucksAlike("trigger line", oursBare.log, rawGhosts.log, seconds) ||
        !trucksAlike("lean trigger line", oursBare.log, rawLean.log, seconds))
        return false;
    out = {total[0] * perStep, total[1] * perStep, total[2] * perStep,  total[3] * perStep,
           total[4] * perStep, median(ratios),     median(ghostRatios), median(leanRatios)};
    std::printf(
        "physics ours at %d: %.1f us/step (%d bodies, %d trigger volumes, %d vehicles, %ld trigger "
        "reports)\n",
        size.bodies(), out.ours, size.bodies(), size.volumes(), size.vehicles(), ours.events);
    std::printf(
        "physics raw at %d:  %.1f us/step (same world without triggers; static boxes as mass-0 bodies, "
        "default vehicle "
        "raycaster)\n",
        size.bodies(), out.raw);
    const engine::PhysicsWorld::PassTimes& after = ours.world().passTimes();
    const double perOurStep = 1e6 / static_cast<double>(after.steps - before.steps);
    std::printf(
        "passes at %d (ours, us/step): fields and moves in %.1f, Bullet %.1f, poses back and vehicles %.1f, "
        "triggers "
        "%.1f, contacts %.1f; the lean peer's trigger pass %.1f\n",
        size.bodies(), (after.push - before.push) * perOurStep, (after.bullet - before.bullet) * perOurStep,
        (after.pull - before.pull) * perOurStep, (after.triggers - before.triggers) * perOurStep,
        (after.contacts - before.contacts) * perOurStep, (rawLean.triggerSeconds() - leanBefore) * perStep);
    std::printf(
        "triggers at %d: ours add %.1f us/step, ghost objects add %.1f us/step (%ld reports), lean ghosts "
        "add %.1f "
        "us/step (%ld reports)\n",
        size.bodies(), out.ours - out.bare, out.ghosts - out.raw, rawGhosts.events(), out.lean - out.raw,
        rawLean.events());
    return true;
}

}  // namespace

int runPhysicsBench(int argc, char** argv) {
    const Settings settings = settingsFrom(argc, argv);
    // 256, 1,024 and 4,096 bodies; the quick run skips the middle size.
    std::vector<int> tiles{1, 2, 4};
    if (settings.quick) tiles = {1, 4};
    if (settings.onlyTiles > 0) {
        const Size size{settings.onlyTiles};
        Figures one;
        if (!measure(size, settings, one)) return 1;
        std::printf("physics ours/raw at %d: %.2f\ntriggers ours/lean-ghosts at %d: %.2f\n", size.bodies(),
                    one.physics, size.bodies(), one.triggersLean);
        return 0;
    }
    std::map<int, Figures> figures;
    for (int t : tiles)
        if (!measure(Size{t}, settings, figures[t])) return 1;
    // The 256-body world's ratio is the area's headline, so it comes first.
    std::printf("physics ours/raw: %.2f\n", figures[1].physics);
    for (int t : tiles)
        if (t > 1) std::printf("physics ours/raw at %d: %.2f\n", Size{t}.bodies(), figures[t].physics);
    for (int t : tiles) {
        const char* at = t == 1 ? "" : t == 2 ? " at 1024" : " at 4096";
        std::printf("triggers ours/lean-ghosts%s: %.2f\n", at, figures[t].triggersLean);
        std::printf("triggers ours/ghosts%s: %.2f\n", at, figures[t].triggersGhosts);
    }
    return 0;
}
