#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace physics_test {

// Notes every trigger and contact reaction as "enter:Tag", "stay:Tag", "exit:Tag", "start:Tag",
// "end:Tag", with the tag of the other collider's object.
class Journal : public engine::Component {
public:
    std::vector<std::string> events;

    void onTriggerEnter(engine::Collider& c) override { events.push_back("enter:" + c.object().tag()); }
    void onTriggerStay(engine::Collider& c) override { events.push_back("stay:" + c.object().tag()); }
    void onTriggerExit(engine::Collider& c) override { events.push_back("exit:" + c.object().tag()); }
    void onContactStart(const engine::Contact& c) override {
        events.push_back("start:" + c.otherCollider->object().tag());
        lastContact = c;
    }
    void onContactEnd(const engine::Contact& c) override {
        events.push_back("end:" + c.otherCollider->object().tag());
    }

    int count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }
    engine::Contact lastContact;
};

// An engine with one scene built in code; each frame is exactly one physics step of 0.02 s.
struct PhysicsScene {
    engine::Engine engine;

    using Build = std::function<void(engine::Scene&)>;

    explicit PhysicsScene(const Build& build) : PhysicsScene(std::vector<Build>{build}) {}
    // One scene per builder, by build index; the first is loaded at once.
    explicit PhysicsScene(std::vector<Build> builds) {
        std::vector<engine::BuildEntry> list;
        for (int i = 0; i < static_cast<int>(builds.size()); ++i)
            list.push_back({i, "Physics" + std::to_string(i), ""});
        engine.scenes().setBuildList(std::move(list));
        engine.scenes().setBuilder([builds](engine::Scene& s, const engine::BuildEntry& e, std::string&) {
            builds[static_cast<std::size_t>(e.index)](s);
            return true;
        });
        engine.scenes().loadNow(0);
    }
    engine::Scene& scene() { return engine.scene(); }
    engine::PhysicsWorld& world() { return scene().system<engine::PhysicsWorld>(); }
    engine::SceneObject& find(const char* path) { return *scene().findPath(path); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.frame(0.02);
    }
};

// The object's component of that type; a test that meets none fails with the exception.
template <typename T>
T& part(engine::SceneObject& o) {
    T* c = o.getComponent<T>();
    if (!c) throw std::logic_error("missing component on " + o.path());
    return *c;
}

inline engine::SceneObject& box(engine::Scene& s, const char* name, glm::vec3 position, glm::vec3 size,
                                const char* tag = "", bool trigger = false) {
    engine::SceneObject& o = s.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(position);
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
}

inline engine::Rigidbody& makeBody(engine::SceneObject& o, float mass = 1.0f) {
    auto& b = o.addComponent<engine::Rigidbody>();
    b.mass = mass;
    return b;
}

// A ball of mass 1 with a Journal, tagged like its name.
inline engine::SceneObject& ball(engine::Scene& s, const char* name, glm::vec3 position,
                                 float radius = 0.5f) {
    engine::SceneObject& o = s.createObject(name);
    o.setTag(name);
    o.transform().setPosition(position);
    makeBody(o);
    o.addComponent<engine::SphereCollider>().radius = radius;
    o.addComponent<Journal>();
    return o;
}

}  // namespace physics_test
