// Our physics layer against raw Bullet driving the same world: 256 bodies pushed around an arena
// and 4 raycast trucks on box ground and walls, plus (ours) 64 trigger volumes reporting
// enter/stay/exit. The raw peer is built as Bullet's own samples build it: static boxes as mass-0
// rigid bodies, btDefaultVehicleRaycaster, and for the trigger line btPairCachingGhostObject
// volumes read from the world's manifolds. Before a figure is believed the run checks that both
// worlds do the same work: every truck wheel on the ground, similar distances driven, and the same
// trigger pairs from both trigger layers on one world. A failed check ends the run with exit 1.
//
// portside-bench physics [--quick] [--steps N] [--chunk N]; PORTSIDE_BENCH_QUICK=1 also selects
// the quick run (a few blocks, for tests). The last line is `physics ours/raw: R`.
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

constexpr int kBodies = 256;
constexpr int kVolumesPerSide = 8;  // 64 volumes
constexpr int kVolumes = kVolumesPerSide * kVolumesPerSide;
constexpr int kVehicles = 4;
constexpr float kStep = 0.02f;
constexpr float kArena = 60.0f;
const glm::vec3 kVolumeSize{5, 4, 5};

struct Settings {
    int steps = 1000;     // timed, per world
    int chunk = 20;       // steps per block
    int settle = 50;      // before timing: the trucks land
    int pairSteps = 300;  // steps of the trigger pair comparison
};

Settings settingsFrom(int argc, char** argv) {
    Settings s;
    const char* env = std::getenv("PORTSIDE_BENCH_QUICK");
    bool quick = env && *env && std::strcmp(env, "0") != 0;
    for (int i = 1; i < argc; ++i) quick = quick || std::strcmp(argv[i], "--quick") == 0;
    if (quick) s = {60, 10, 80, 40};
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--steps") s.steps = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--chunk") s.chunk = std::max(1, std::atoi(argv[i + 1]));
    }
    return s;
}

// ---- the world, the same for every peer ------------------------------------------------------

// Where body i starts and the push it gets at step s.
glm::vec3 startOf(int i) {
    const int row = i / 16, col = i % 16;
    return {-30.0f + 3.75f * static_cast<float>(col) + 1.0f, 0.5f + static_cast<float>(i % 3), -30.0f + 3.75f * static_cast<float>(row) + 1.0f};
}

glm::vec3 pushOf(int i, int step) {
    const float a = 0.05f * static_cast<float>(step) + 0.7f * static_cast<float>(i);
    return {12.0f * std::cos(a), 0.0f, 12.0f * std::sin(a)};
}

// In the lanes between the columns of bodies, so no truck starts inside one.
glm::vec3 vehicleStart(int v) { return {-23.375f + 15.0f * static_cast<float>(v), 1.6f, -20.0f}; }

// Full throttle, flipping every 2 s, and half steering.
float throttleAt(int step) { return (step / 100) % 2 == 0 ? 1.0f : -1.0f; }
constexpr float kSteering = 0.5f;

struct StaticBox {
    glm::vec3 center, size;
};

std::vector<StaticBox> staticBoxes() {
    const float wall = kArena * 0.5f + 0.5f;
    return {{{0, -0.5f, 0}, {200, 1, 200}},
            {{0, 2, wall}, {kArena + 2, 4, 1}},
            {{0, 2, -wall}, {kArena + 2, 4, 1}},
            {{wall, 2, 0}, {1, 4, kArena + 2}},
            {{-wall, 2, 0}, {1, 4, kArena + 2}}};
}

glm::vec3 volumeCenter(int i) {
    const int x = i % kVolumesPerSide, z = i / kVolumesPerSide;
    return {-26.0f + 7.5f * static_cast<float>(x), 2.0f, -26.0f + 7.5f * static_cast<float>(z)};
}


// The shipped truck, read once from the project's content: the raw peer asks for it every step.
const engine::VehicleDefinition& truckDefinition() {
    static const engine::VehicleDefinitions shipped = engine::VehicleDefinitions::read(PORTSIDE_SOURCE_DIR "/content");
    return *shipped.find("truck");
}

using Clock = std::chrono::steady_clock;

// What the trucks of one world did: path driven and, per wheel, the steps it spent on the ground.
struct TruckLog {
    static constexpr int kWheels = 4;
    std::array<glm::vec3, kVehicles> last{};
    std::array<double, kVehicles> driven{};
    std::array<long, kVehicles * kWheels> grounded{};
    long steps = 0;

    // One step: each truck's position and whether each of its wheels touches the ground.
    void sample(const std::array<glm::vec3, kVehicles>& at, const std::array<bool, kVehicles * kWheels>& down) {
        for (int v = 0; v < kVehicles && steps > 0; ++v) {
            const glm::vec2 d(at[v].x - last[v].x, at[v].z - last[v].z);
            driven[v] += static_cast<double>(glm::length(d));
        }
        for (std::size_t w = 0; w < down.size(); ++w) grounded[w] += down[w];
        last = at;
        ++steps;
    }
    // The share of steps the wheel that was least on the ground spent on it.
    double worstWheel() const {
        return steps ? static_cast<double>(*std::min_element(grounded.begin(), grounded.end())) / static_cast<double>(steps) : 0.0;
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
        for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->addForce(pushOf(static_cast<int>(i), step));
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

    explicit Ours(bool withVolumes) : withVolumes_(withVolumes) {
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
        for (engine::VehicleController* t : pusher_->trucks) all.push_back(t->getComponent<engine::Rigidbody>());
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
        for (const StaticBox& b : staticBoxes()) {
            engine::SceneObject& o = s.createObject("Static");
            o.transform().setPosition(b.center);
            o.addComponent<engine::BoxCollider>().size = b.size;
        }
        for (int i = 0; withVolumes_ && i < kVolumes; ++i) {
            engine::SceneObject& v = s.createObject("Volume");
            v.transform().setPosition(volumeCenter(i));
            auto& c = v.addComponent<engine::BoxCollider>();
            c.size = kVolumeSize;
            c.isTrigger = true;
            v.addComponent<Counter>().events = &events;
            volumes.push_back(&c);
        }
        pusher_ = &s.createObject("Pusher").addComponent<Pusher>();
        for (int i = 0; i < kBodies; ++i) {
            engine::SceneObject& o = s.createObject("Body");
            o.transform().setPosition(startOf(i));
            pusher_->bodies.push_back(&o.addComponent<engine::Rigidbody>());
            if (i % 2) o.addComponent<engine::SphereCollider>().radius = 0.5f;
            else o.addComponent<engine::BoxCollider>();
        }
        for (int v = 0; v < kVehicles; ++v) {
            engine::SceneObject& t = engine::VehicleFactory::spawn(s, truckDefinition(), "Truck", vehicleStart(v));
            pusher_->trucks.push_back(t.getComponent<engine::VehicleController>());
        }
    }

    void sampleTrucks() {
        std::array<glm::vec3, kVehicles> at{};
        std::array<bool, kVehicles * TruckLog::kWheels> down{};
        for (std::size_t v = 0; v < kVehicles; ++v) {
            const engine::VehicleController& t = *pusher_->trucks[v];
            at[v] = t.transform().position();
            for (std::size_t w = 0; w < t.wheels().size() && w < TruckLog::kWheels; ++w)
                down[v * TruckLog::kWheels + w] = t.wheels()[w]->isGrounded();
        }
        log.sample(at, down);
    }

    engine::Engine engine_;
    bool withVolumes_;
    Pusher* pusher_ = nullptr;
};

// ---- raw Bullet ------------------------------------------------------------------------------

// Trigger volumes as Bullet's ghost objects: the broadphase keeps each ghost's candidate pairs, the
// world's narrow phase computes their manifolds in the step, and a pair whose manifold has a point
// at or below zero distance is inside. Inside sets are diffed into enter, stay and exit reports.
class GhostTriggers {
public:
    explicit GhostTriggers(btCollisionWorld& world) : world_(world), shape_(toBt(kVolumeSize * 0.5f)) {
        world_.getBroadphase()->getOverlappingPairCache()->setInternalGhostPairCallback(&pairs_);
        for (int i = 0; i < kVolumes; ++i) {
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            ghost->setCollisionShape(&shape_);
            ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(volumeCenter(i))));
            ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Volumes see moving bodies only, as ours do.
            world_.addCollisionObject(ghost.get(), btBroadphaseProxy::SensorTrigger,
                                      btBroadphaseProxy::AllFilter & ~(btBroadphaseProxy::SensorTrigger | btBroadphaseProxy::StaticFilter));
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
            btBroadphasePair* pair = world_.getPairCache()->findPair(candidates[p].m_pProxy0, candidates[p].m_pProxy1);
            if (!pair || !pair->m_algorithm) continue;
            manifolds_.clear();
            pair->m_algorithm->getAllContactManifolds(manifolds_);
            for (int m = 0; m < manifolds_.size(); ++m) {
                const btPersistentManifold& manifold = *manifolds_[m];
                const btCollisionObject* other = manifold.getBody0() == &ghost ? manifold.getBody1() : manifold.getBody0();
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

class Raw {
public:
    TruckLog log;

    // Added in the order our layer adds them: moving bodies, then static geometry. Bullet's box
    // test is not symmetric; with the 200 m ground as the first of a pair it measures from the
    // ground's centre and small boxes sink millimetres into it and tilt, a different simulation.
    explicit Raw(bool withGhosts) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        btCollisionShape* sphere = keep(std::make_unique<btSphereShape>(0.5f));
        btCollisionShape* cube = keep(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        for (int i = 0; i < kBodies; ++i) movers_.push_back(&addBody(i % 2 ? sphere : cube, 1.0f, startOf(i)));
        for (int v = 0; v < kVehicles; ++v) addTruck(vehicleStart(v));
        for (const StaticBox& b : staticBoxes()) addBody(keep(std::make_unique<btBoxShape>(toBt(b.size * 0.5f))), 0.0f, b.center);
        if (withGhosts) ghosts_ = std::make_unique<GhostTriggers>(world_);
    }
    ~Raw() {
        ghosts_.reset();
        for (auto& v : vehicles_) world_.removeAction(v.get());
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
    }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    long events() const { return ghosts_ ? ghosts_->reports() : 0; }

    double run(int steps) {
        const auto start = Clock::now();
        for (int s = 0; s < steps; ++s) {
            for (int i = 0; i < kBodies; ++i) {
                movers_[static_cast<std::size_t>(i)]->applyCentralForce(toBt(pushOf(i, step_)));
                movers_[static_cast<std::size_t>(i)]->activate();
            }
            for (auto& v : vehicles_) drive(*v);
            world_.stepSimulation(kStep, 0);
            if (ghosts_) ghosts_->update();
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

    btRigidBody& addBody(btCollisionShape* shape, float mass, const glm::vec3& at, float drag = 0.0f, float angularDrag = 0.05f) {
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
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(d.chassisCenter - d.centerOfMass)),
                                keep(std::make_unique<btBoxShape>(toBt(d.chassisSize * 0.5f))));
        btRigidBody& chassis = addBody(keep(std::move(compound)), d.mass, at + d.centerOfMass, d.drag, d.angularDrag);
        chassis.setActivationState(DISABLE_DEACTIVATION);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_maxSuspensionTravelCm = d.maxSuspensionTravel * 100.0f;
        tuning.m_suspensionCompression = d.suspensionCompression;
        raycasters_.push_back(std::make_unique<btDefaultVehicleRaycaster>(&world_));
        vehicles_.push_back(std::make_unique<btRaycastVehicle>(tuning, &chassis, raycasters_.back().get()));
        btRaycastVehicle& v = *vehicles_.back();
        v.setCoordinateSystem(0, 1, 2);
        for (const engine::WheelDefinition& w : d.wheels) {
            btWheelInfo& info = v.addWheel(toBt(w.position - d.centerOfMass), btVector3(0, -1, 0), btVector3(-1, 0, 0),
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
        const float speed = chassis.getLinearVelocity().dot(chassis.getWorldTransform().getBasis().getColumn(2));
        const bool over = (throttle > 0 && speed > d.maxSpeed) || (throttle < 0 && speed < -d.maxSpeed * 0.3f);
        int driven = 0;
        for (const engine::WheelDefinition& wd : d.wheels) driven += wd.drive;
        for (int w = 0; w < v.getNumWheels(); ++w) {
            const engine::WheelDefinition& wd = d.wheels[static_cast<std::size_t>(w)];
            const float force = wd.drive && !over ? d.engineTorque * throttle / (wd.radius * static_cast<float>(driven)) : 0.0f;
            v.applyEngineForce(force, w);
            v.setBrake(0.0f, w);
            v.setSteeringValue(wd.steer ? glm::radians(d.maxSteerAngle) * kSteering : 0.0f, w);
        }
    }

    void sampleTrucks() {
        std::array<glm::vec3, kVehicles> at{};
        std::array<bool, kVehicles * TruckLog::kWheels> down{};
        for (std::size_t v = 0; v < kVehicles; ++v) {
            const btRaycastVehicle& t = *vehicles_[v];
            const btVector3& p = t.getRigidBody()->getWorldTransform().getOrigin();
            at[v] = {p.x(), p.y(), p.z()};
            for (int w = 0; w < t.getNumWheels() && w < TruckLog::kWheels; ++w)
                down[v * TruckLog::kWheels + static_cast<std::size_t>(w)] = t.getWheelInfo(w).m_raycastInfo.m_isInContact;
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
    int step_ = 0;
};

// ---- checks that both sides do the same work ------------------------------------------------

bool failed(const char* what) {
    std::fprintf(stderr, "physics bench: %s\n", what);
    return false;
}

bool trucksAlike(const char* name, const TruckLog& ours, const TruckLog& raw, double seconds) {
    std::printf("trucks (%s): ours %.0f m driven, every wheel on the ground %.0f%% of steps or more; raw %.0f m, %.0f%%\n", name,
                ours.total(), 100.0 * ours.worstWheel(), raw.total(), 100.0 * raw.worstWheel());
    // A truck on its chassis, or one world's trucks driving much further, means the worlds do different work.
    if (ours.worstWheel() < 0.6 || raw.worstWheel() < 0.6) return failed("a truck wheel is off the ground most of the run");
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
    bool run(int steps) {
        for (int s = 0; s < steps; ++s) {
            recordOurs();
            ours_.run(1);
            ghosts_.update();
            if (s > 0) compare();
        }
        std::printf("trigger pairs: %d steps, %ld inside; %ld at a surface or a rounded edge, %ld different; reports ours "
                    "%ld, ghosts %ld\n",
                    steps, compared_, surface_, mismatched_, ours_.events, ghosts_.reports());
        if (compared_ == 0) return failed("no trigger pairs to compare");
        return mismatched_ == 0 || failed("our trigger pairs differ from Bullet's ghost objects");
    }

private:
    static constexpr float kSurface = 1e-3f;
    using Pair = std::pair<std::size_t, const btCollisionObject*>;  // volume, body

    bool ourAnswer(const Pair& p) const { return std::binary_search(mine_[p.first].begin(), mine_[p.first].end(), p.second); }

    void recordOurs() {
        for (auto& m : mine_) m.clear();
        for (const engine::PhysicsWorld::Overlap& o : ours_.world().overlaps()) {
            const auto at = std::find(ours_.volumes.begin(), ours_.volumes.end(), o.volume) - ours_.volumes.begin();
            mine_[static_cast<std::size_t>(at)].push_back(o.other->attachedRigidbody()->bulletBody());
        }
        for (auto& m : mine_) std::sort(m.begin(), m.end());
        shapes_.clear();
        for (engine::Rigidbody* b : ours_.bodies()) {
            const btCollisionObject* body = b->bulletBody();  // builds the world before it is first stepped
            shapes_[body] = b->colliders().front()->worldVolume();
        }
    }

    void compare() {
        for (std::size_t v = 0; v < mine_.size(); ++v) {
            const auto& theirs = ghosts_.inside(v);
            std::vector<const btCollisionObject*> differ;
            std::set_symmetric_difference(mine_[v].begin(), mine_[v].end(), theirs.begin(), theirs.end(), std::back_inserter(differ));
            compared_ += static_cast<long>(mine_[v].size());
            const engine::OverlapVolume volume = ours_.volumes[v]->worldVolume();
            for (const btCollisionObject* body : differ) {
                const Pair pair{v, body};
                const engine::OverlapVolume& shape = shapes_.at(body);
                const bool ours = ourAnswer(pair);
                const bool oursExact = ours == overlapsExactly(volume, shape, kSurface) || ours == overlapsExactly(volume, shape, -kSurface);
                const bool theirsAsBullet = !ours == overlapsAsBullet(volume, shape, ghosts_.margin(), kSurface) ||
                                            !ours == overlapsAsBullet(volume, shape, ghosts_.margin(), -kSurface);
                ++(oursExact && theirsAsBullet ? surface_ : mismatched_);
            }
        }
    }

    Ours ours_{true};
    GhostTriggers ghosts_{ours_.world().dynamicsWorld()};
    std::vector<std::vector<const btCollisionObject*>> mine_ = std::vector<std::vector<const btCollisionObject*>>(kVolumes);
    std::map<const btCollisionObject*, engine::OverlapVolume> shapes_;
    long compared_ = 0, surface_ = 0, mismatched_ = 0;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int runPhysicsBench(int argc, char** argv) {
    const Settings settings = settingsFrom(argc, argv);
    if (!PairComparison().run(settings.pairSteps)) return 1;

    // Ours with and without volumes, raw with and without ghosts: the headline sets ours (with
    // triggers) against raw Bullet without any; the trigger line sets the cost each trigger layer
    // adds to its world against the other's.
    Ours ours(true), oursBare(false);
    Raw raw(false), rawGhosts(true);
    ours.run(settings.settle);
    oursBare.run(settings.settle);
    raw.run(settings.settle);
    rawGhosts.run(settings.settle);
    ours.log = {};
    oursBare.log = {};
    raw.log = {};
    rawGhosts.log = {};

    // Blocks of a few steps each, the order reversed every block, so a busy machine slows every
    // world alike and neither always runs on a warm cache.
    const std::array<std::function<double(int)>, 4> worlds{[&](int n) { return ours.run(n); }, [&](int n) { return raw.run(n); },
                                                           [&](int n) { return oursBare.run(n); },
                                                           [&](int n) { return rawGhosts.run(n); }};
    std::array<double, 4> total{};
    std::vector<double> ratios, triggerRatios;
    int blocks = 0;
    for (int done = 0; done < settings.steps; done += settings.chunk, ++blocks) {
        std::array<double, 4> t{};
        for (int k = 0; k < 4; ++k) {
            const int w = blocks % 2 ? 3 - k : k;
            t[static_cast<std::size_t>(w)] = worlds[static_cast<std::size_t>(w)](settings.chunk);
        }
        for (std::size_t w = 0; w < 4; ++w) total[w] += t[w];
        ratios.push_back(t[0] / t[1]);
        triggerRatios.push_back((t[0] - t[2]) / (t[3] - t[1]));
    }
    const double perStep = 1e6 / static_cast<double>(blocks * settings.chunk);
    const double seconds = static_cast<double>(blocks * settings.chunk) * static_cast<double>(kStep);
    if (!trucksAlike("headline", ours.log, raw.log, seconds) || !trucksAlike("trigger line", oursBare.log, rawGhosts.log, seconds))
        return 1;
    std::printf("physics ours: %.1f us/step (%d bodies, %d trigger volumes, %d vehicles, %ld trigger reports)\n",
                total[0] * perStep, kBodies, kVolumes, kVehicles, ours.events);
    std::printf("physics raw:  %.1f us/step (same world without triggers; static boxes as mass-0 bodies, default vehicle raycaster)\n",
                total[1] * perStep);
    std::printf("triggers: ours add %.1f us/step, ghost objects add %.1f us/step (%ld reports)\n", (total[0] - total[2]) * perStep,
                (total[3] - total[1]) * perStep, rawGhosts.events());
    std::printf("triggers ours/ghosts: %.2f\n", median(triggerRatios));
    std::printf("physics ours/raw: %.2f\n", median(ratios));
    return 0;
}
