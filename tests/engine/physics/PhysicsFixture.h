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
    void onContactEnd(const engine::Contact& c) override { events.push_back("end:" + c.otherCollider->object().tag()); }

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

    explicit PhysicsScene(const std::function<void(engine::Scene&)>& build) {
        engine.scenes().setBuildList({{0, "Physics", ""}});
        engine.scenes().setBuilder([build](engine::Scene& s, const engine::BuildEntry&, std::string&) {
            build(s);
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

}  // namespace physics_test
