// A fixture scene stepped a fixed number of frames must end exactly where it always has: bodies,
// a driven truck, trigger reactions that push bodies and crates spawned from the seeded generator,
// hashed bit for bit.
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDefinitions.h"
#include "engine/vehicle/VehicleFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>

using namespace physics_test;
using engine::SceneObject;

namespace {

constexpr int kFrames = 400;  // one 0.02 s physics step each

// The hash the fixture ends on. Any change to the physics layer, to Bullet's inputs, to the order
// in which bodies, triggers or contacts are built, stepped or dispatched, or to the fixture itself
// changes it: then check that the change meant to alter the simulation, put the new value here and
// say why in the commit. Last changed when static colliders began to sleep as Bullet's static
// bodies do: sleeping bodies no longer keep their pairs with static geometry in the narrow phase,
// which reorders Bullet's manifolds. Then changed again when the truck was retuned to a harbour
// truck's pull (engine torque 4800 N m, top speed 18 m/s): the driven truck moves differently.
constexpr std::uint64_t kReferenceHash = 0xd0ce0b845194d30dull;

// Drops a crate at a random spot every few steps: box, sphere or capsule, as the generator says.
class Spawner : public engine::Component {
public:
    void onPhysicsStep() override {
        if (step_++ % 12 != 0 || spawned_ >= 16) return;
        engine::Random& random = engine().random();
        SceneObject& crate = scene().createObject("Spawned" + std::to_string(spawned_++));
        crate.setTag("Spawned");
        crate.transform().setPosition(
            {random.range(-8.0f, 8.0f), random.range(4.0f, 9.0f), random.range(-8.0f, 8.0f)});
        crate.transform().setEulerAngles({random.range(0.0f, 90.0f), random.range(0.0f, 360.0f), 0.0f});
        makeBody(crate, random.range(0.5f, 3.0f));
        switch (random.range(0, 3)) {
            case 0:
                crate.addComponent<engine::BoxCollider>().size = {0.8f, 0.8f, 0.8f};
                break;
            case 1:
                crate.addComponent<engine::SphereCollider>().radius = 0.45f;
                break;
            default:
                crate.addComponent<engine::CapsuleCollider>().height = 1.4f;
                break;
        }
    }

private:
    int step_ = 0;
    int spawned_ = 0;
};

// Kicks the first body to enter it (or, on solid ground, to touch it) upward, then recharges for a
// few steps: which body gets the kick follows the order in which reactions are dispatched.
class Booster : public engine::Component {
public:
    float kick = 6.0f;  // m/s
    void onPhysicsStep() override { charging_ = std::max(0, charging_ - 1); }
    void onTriggerEnter(engine::Collider& other) override { boost(other.attachedRigidbody()); }
    void onContactStart(const engine::Contact& contact) override { boost(contact.otherBody); }

private:
    void boost(engine::Rigidbody* body) {
        if (!body || charging_ > 0) return;
        body->addForce({0, kick, 0}, engine::ForceMode::VelocityChange);
        charging_ = 5;
    }
    int charging_ = 0;
};

// Drives the truck in a loop, reversing now and then.
class Driver : public engine::Component {
public:
    engine::VehicleController* truck = nullptr;
    void onPhysicsStep() override {
        truck->throttle = (step_ / 90) % 3 == 2 ? -0.6f : 1.0f;
        truck->steering = 0.6f;
        ++step_;
    }

private:
    int step_ = 0;
};

void arena(engine::Scene& s) {
    box(s, "Ground", {0, -0.5f, 0}, {80, 1, 80}, "Terren").addComponent<Booster>().kick = 2.0f;
    for (const auto& [x, z, sx, sz] :
         {std::tuple{0.0f, 20.0f, 41.0f, 1.0f}, std::tuple{0.0f, -20.0f, 41.0f, 1.0f},
          std::tuple{20.0f, 0.0f, 1.0f, 41.0f}, std::tuple{-20.0f, 0.0f, 1.0f, 41.0f}})
        box(s, "Wall", {x, 1, z}, {sx, 2, sz}, "Wall");
    for (int i = 0; i < 9; ++i)
        makeBody(box(s, "Stack",
                     {-4.0f + static_cast<float>(i % 3) * 1.05f, 0.5f + static_cast<float>(i / 3), 4.0f},
                     {1, 1, 1}, "Crate"));
    box(s, "Booster", {4, 1, 4}, {5, 2, 5}, "Booster", true).addComponent<Booster>();
    // Under the stack, so several bodies enter it in the same step.
    box(s, "Pad", {-3, 1, 4}, {4, 2, 2}, "Booster", true).addComponent<Booster>();
    s.createObject("Spawner").addComponent<Spawner>();
    SceneObject& truck = engine::VehicleFactory::spawn(
        s, *engine::VehicleDefinitions::read(PORTSIDE_SOURCE_DIR "/content").find("truck"), "Truck",
        {0, 1.6f, -10});
    s.createObject("Driver").addComponent<Driver>().truck = &part<engine::VehicleController>(truck);
}

// FNV-1a over the bits of every body's world position and rotation, in hierarchy order.
std::uint64_t hashOfBodies(const engine::Scene& scene) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](float f) {
        const auto bits = std::bit_cast<std::uint32_t>(f);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xffu;
            h *= 0x100000001b3ull;
        }
    };
    scene.forEachObject([&](SceneObject& o) {
        if (!o.getComponent<engine::Rigidbody>()) return;
        const glm::vec3 p = o.transform().position();
        const glm::quat r = o.transform().rotation();
        for (float f : {p.x, p.y, p.z, r.w, r.x, r.y, r.z}) mix(f);
    });
    return h;
}

std::uint64_t runFixture(std::uint64_t seed) {
    struct Run : PhysicsScene {
        explicit Run(std::uint64_t s) : PhysicsScene(arena) { engine.random().setSeed(s); }
    } run(seed);
    run.step(kFrames);
    return hashOfBodies(run.scene());
}

TEST(Determinism, FixtureSceneEndsOnTheReferenceHash) {
    const std::uint64_t hash = runFixture(1);
    EXPECT_EQ(hash, kReferenceHash) << std::hex << "ended on 0x" << hash;
}

TEST(Determinism, SameSeedEndsAlikeAndTheSpawnsFollowTheSeed) {
    EXPECT_EQ(runFixture(7), runFixture(7));
    EXPECT_NE(runFixture(7), runFixture(8));
}

}  // namespace
