// Our physics layer against raw Bullet on the same world: 256 bodies pushed around an arena, 4
// raycast trucks, and (ours only) 64 trigger volumes reporting enter/stay/exit. Prints both times
// per step and, last, their ratio.
#include "Benchmarks.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriangleMeshes.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDefinitions.h"
#include "engine/vehicle/VehicleFactory.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBodies = 256;
constexpr int kVolumesPerSide = 8;  // 64 volumes
constexpr int kVehicles = 4;
constexpr float kStep = 0.02f;
constexpr float kArena = 60.0f;

// Where body i starts and the push it gets at step s: the same in both worlds.
glm::vec3 startOf(int i) {
    const int row = i / 16, col = i % 16;
    return {-30.0f + 3.75f * static_cast<float>(col) + 1.0f, 0.5f + static_cast<float>(i % 3), -30.0f + 3.75f * static_cast<float>(row) + 1.0f};
}

glm::vec3 pushOf(int i, int step) {
    const float a = 0.05f * static_cast<float>(step) + 0.7f * static_cast<float>(i);
    return {12.0f * std::cos(a), 0.0f, 12.0f * std::sin(a)};
}

glm::vec3 vehicleStart(int v) { return {-20.0f + 13.0f * static_cast<float>(v), 1.6f, -20.0f}; }

std::vector<glm::vec3> arenaWalls() {
    return {{0, 2, kArena * 0.5f + 0.5f}, {0, 2, -kArena * 0.5f - 0.5f}, {kArena * 0.5f + 0.5f, 2, 0}, {-kArena * 0.5f - 0.5f, 2, 0}};
}
glm::vec3 wallSize(std::size_t i) { return i < 2 ? glm::vec3(kArena + 2, 4, 1) : glm::vec3(1, 4, kArena + 2); }

// The shipped truck, read once from the project's content: the raw peer asks for it every step.
const engine::VehicleDefinition& truckDefinition() {
    static const engine::VehicleDefinitions shipped = engine::VehicleDefinitions::read(PORTSIDE_SOURCE_DIR "/content");
    return *shipped.find("truck");
}

using Clock = std::chrono::steady_clock;

// ---- through our layer -------------------------------------------------------------------------

class Pusher : public engine::Component {
public:
    std::vector<engine::Rigidbody*> bodies;
    std::vector<engine::VehicleController*> trucks;
    int step = 0;
    void onPhysicsStep() override {
        for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->addForce(pushOf(static_cast<int>(i), step));
        for (engine::VehicleController* t : trucks) {
            t->throttle = (step / 100) % 2 == 0 ? 1.0f : -1.0f;
            t->steering = 0.5f;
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

struct Ours {
    engine::Engine engine;
    long events = 0;

    Ours() {
        engine.scenes().setBuildList({{0, "Bench", ""}});
        engine.scenes().setBuilder([this](engine::Scene& s, const engine::BuildEntry&, std::string&) {
            build(s);
            return true;
        });
        engine.scenes().loadNow(0);
    }

    void build(engine::Scene& s) {
        engine::SceneObject& ground = s.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().size = {200, 1, 200};
        const auto walls = arenaWalls();
        for (std::size_t i = 0; i < walls.size(); ++i) {
            engine::SceneObject& w = s.createObject("Wall");
            w.transform().setPosition(walls[i]);
            w.addComponent<engine::BoxCollider>().size = wallSize(i);
        }
        for (int z = 0; z < kVolumesPerSide; ++z)
            for (int x = 0; x < kVolumesPerSide; ++x) {
                engine::SceneObject& v = s.createObject("Volume");
                v.transform().setPosition({-26.0f + 7.5f * static_cast<float>(x), 2.0f, -26.0f + 7.5f * static_cast<float>(z)});
                auto& c = v.addComponent<engine::BoxCollider>();
                c.size = {5, 4, 5};
                c.isTrigger = true;
                v.addComponent<Counter>().events = &events;
            }
        auto& pusher = s.createObject("Pusher").addComponent<Pusher>();
        for (int i = 0; i < kBodies; ++i) {
            engine::SceneObject& o = s.createObject("Body");
            o.transform().setPosition(startOf(i));
            pusher.bodies.push_back(&o.addComponent<engine::Rigidbody>());
            if (i % 2) o.addComponent<engine::SphereCollider>().radius = 0.5f;
            else o.addComponent<engine::BoxCollider>();
        }
        const engine::VehicleDefinition& truck = truckDefinition();
        for (int v = 0; v < kVehicles; ++v) {
            engine::SceneObject& t = engine::VehicleFactory::spawn(s, truck, "Truck", vehicleStart(v));
            pusher.trucks.push_back(t.getComponent<engine::VehicleController>());
        }
    }

    double run(int steps) {
        const auto start = Clock::now();
        for (int i = 0; i < steps; ++i) engine.frame(kStep);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

// ---- raw Bullet ------------------------------------------------------------------------------

struct Raw {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btVehicleRaycaster>> raycasters;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    int step = 0;

    Raw() {
        world.setGravity(btVector3(0, -9.81f, 0));
        addStatic(glm::vec3(0, -0.5f, 0), glm::vec3(200, 1, 200));
        const auto walls = arenaWalls();
        for (std::size_t i = 0; i < walls.size(); ++i) addStatic(walls[i], wallSize(i));
        btCollisionShape* sphere = keep(std::make_unique<btSphereShape>(0.5f));
        btCollisionShape* cube = keep(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        for (int i = 0; i < kBodies; ++i) addBody(i % 2 ? sphere : cube, 1.0f, startOf(i));
        for (int v = 0; v < kVehicles; ++v) addTruck(vehicleStart(v));
    }
    ~Raw() {
        for (auto& v : vehicles) world.removeAction(v.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }

    btCollisionShape* keep(std::unique_ptr<btCollisionShape> s) {
        shapes.push_back(std::move(s));
        return shapes.back().get();
    }

    void addStatic(const glm::vec3& at, const glm::vec3& size) {
        std::unique_ptr<btCollisionShape> shape;
        if (std::max({size.x, size.y, size.z}) > 20.0f) {
            std::vector<glm::vec3> v;
            std::vector<int> idx;
            engine::boxTriangles(glm::vec3(0.0f), size * 0.5f, v, idx);
            shape = engine::makeTriangleMesh(v, idx, glm::vec3(1.0f));
        } else {
            shape = std::make_unique<btBoxShape>(engine::bullet::toBt(size * 0.5f));
        }
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(keep(std::move(shape)));
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), engine::bullet::toBt(at)));
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(o));
    }

    // Damping as our Rigidbody turns drag per second into Bullet's per-step factor.
    static float damping(float perSecond) { return 1.0f - std::exp(-perSecond); }

    btRigidBody& addBody(btCollisionShape* shape, float mass, const glm::vec3& at, float drag = 0.0f,
                         float angularDrag = 0.05f) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), engine::bullet::toBt(at));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        bodies.back()->setDamping(damping(drag), damping(angularDrag));
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    }

    void addTruck(const glm::vec3& at) {
        const engine::VehicleDefinition& d = truckDefinition();
        auto compound = std::make_unique<btCompoundShape>();
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), engine::bullet::toBt(d.chassisCenter - d.centerOfMass)),
                                keep(std::make_unique<btBoxShape>(engine::bullet::toBt(d.chassisSize * 0.5f))));
        btRigidBody& chassis = addBody(keep(std::move(compound)), d.mass, at + d.centerOfMass, d.drag, d.angularDrag);
        chassis.setActivationState(DISABLE_DEACTIVATION);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_maxSuspensionTravelCm = d.maxSuspensionTravel * 100.0f;
        tuning.m_suspensionCompression = d.suspensionCompression;
        raycasters.push_back(std::make_unique<btDefaultVehicleRaycaster>(&world));
        vehicles.push_back(std::make_unique<btRaycastVehicle>(tuning, &chassis, raycasters.back().get()));
        btRaycastVehicle& v = *vehicles.back();
        v.setCoordinateSystem(0, 1, 2);
        for (const engine::WheelDefinition& w : d.wheels) {
            btWheelInfo& info = v.addWheel(engine::bullet::toBt(w.position - d.centerOfMass), btVector3(0, -1, 0),
                                           btVector3(-1, 0, 0), d.suspensionRestLength, w.radius, tuning, w.steer);
            info.m_suspensionStiffness = d.suspensionStiffness;
            info.m_wheelsDampingRelaxation = d.suspensionDamping;
            info.m_wheelsDampingCompression = d.suspensionCompression;
            info.m_frictionSlip = d.frictionSlip;
            info.m_rollInfluence = d.rollInfluence;
            info.m_maxSuspensionForce = d.mass * 9.81f * 4.0f;
        }
        world.addAction(&v);
    }

    // What VehicleController does with full throttle (flipping every 2 s) and half steering.
    void drive(btRaycastVehicle& v) const {
        const engine::VehicleDefinition& d = truckDefinition();
        const float throttle = (step / 100) % 2 == 0 ? 1.0f : -1.0f;
        const btRigidBody& chassis = *v.getRigidBody();
        const float speed = chassis.getLinearVelocity().dot(chassis.getWorldTransform().getBasis().getColumn(2));
        const bool over = (throttle > 0 && speed > d.maxSpeed) || (throttle < 0 && speed < -d.maxSpeed * 0.3f);
        for (int w = 0; w < v.getNumWheels(); ++w) {
            const engine::WheelDefinition& wd = d.wheels[static_cast<std::size_t>(w)];
            const float force = wd.drive && !over ? d.engineTorque * throttle / (wd.radius * 2.0f) : 0.0f;
            v.applyEngineForce(force, w);
            v.setBrake(0.0f, w);
            v.setSteeringValue(wd.steer ? glm::radians(d.maxSteerAngle) * 0.5f : 0.0f, w);
        }
    }

    double run(int steps) {
        const auto start = Clock::now();
        for (int s = 0; s < steps; ++s) {
            for (int i = 0; i < kBodies; ++i) {
                bodies[static_cast<std::size_t>(i)]->applyCentralForce(engine::bullet::toBt(pushOf(i, step)));
                bodies[static_cast<std::size_t>(i)]->activate();
            }
            for (auto& v : vehicles) drive(*v);
            world.stepSimulation(kStep, 0);
            ++step;
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

}  // namespace

int runPhysicsBench(int argc, char** argv) {
    int steps = 1000;
    int chunk = 20;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--steps") steps = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--chunk") chunk = std::max(1, std::atoi(argv[i + 1]));
    }
    Ours ours;
    Raw raw;
    ours.run(chunk);
    raw.run(chunk);
    // The two worlds take turns in short chunks, so a busy machine slows both alike; the median
    // of the chunk ratios is the figure, the sums give the per-step times.
    double oursTotal = 0.0, rawTotal = 0.0;
    std::vector<double> ratios;
    for (int done = 0; done < steps; done += chunk) {
        const double o = ours.run(chunk);
        const double r = raw.run(chunk);
        oursTotal += o;
        rawTotal += r;
        ratios.push_back(o / r);
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios[ratios.size() / 2];
    const double perStep = 1e6 / static_cast<double>(static_cast<int>(ratios.size()) * chunk);
    std::printf("physics ours: %.1f us/step (%d bodies, %d trigger volumes, %d vehicles, %ld trigger reports)\n",
                oursTotal * perStep, kBodies, kVolumesPerSide * kVolumesPerSide, kVehicles, ours.events);
    std::printf("physics raw:  %.1f us/step (same world without triggers, raw Bullet calls)\n", rawTotal * perStep);
    std::printf("physics ours/raw: %.2f\n", median);
    return 0;
}
