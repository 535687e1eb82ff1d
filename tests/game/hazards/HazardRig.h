#pragma once

#include "tests/game/levels/LevelRig.h"

#include "engine/anim/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/AnalyticsSink.h"

#include <algorithm>
#include <string>

namespace hazards_test {

inline const glm::vec3 kVolumeSpot{60.0f, 2.0f, 60.0f};
inline const glm::vec3 kAway{-60.0f, 2.0f, -60.0f};

// A clip that plays for a while, so tests can see it running.
inline engine::AnimationClipRef clip(const std::string& name,
                                     engine::WrapMode wrap = engine::WrapMode::Once) {
    engine::AnimationClip c;
    c.name = name;
    c.wrapMode = wrap;
    // A small turn, so a volume carrying it stays where it is.
    c.tracks.push_back({"",
                        engine::AnimatedProperty::LocalEulerAngles,
                        {{0.0f, glm::vec3(0.0f)}, {3.0f, glm::vec3(0.0f, 10.0f, 0.0f)}}});
    return engine::makeAsset<engine::AnimationClip>(c);
}

// The levels rig with a started level, plus trigger volumes and bodies the tests move through them.
class HazardRig : public levels_test::LevelRig {
public:
    HazardRig() {
        startAs(LevelType::bus);
        frames(1);
    }

    // A static volume away from everything else, on an object of its own.
    engine::SceneObject& volume(const std::string& name, const std::string& tag = "") {
        engine::SceneObject& o = engine().scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(kVolumeSpot);
        auto& box = o.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = glm::vec3(4.0f);
        return o;
    }
    // A kinematic body waiting outside; enter() and leave() move it through the volume.
    engine::SceneObject& body(const std::string& name, const std::string& tag) {
        return addBody(name, tag, kAway);
    }
    void enter(engine::SceneObject& b) {
        b.transform().setPosition(kVolumeSpot);
        frames(1);
    }
    void leave(engine::SceneObject& b) {
        b.transform().setPosition(kAway);
        frames(1);
    }

    long outcomes(const std::string& kind) {
        const auto& events = session().analytics().events();
        return std::count_if(events.begin(), events.end(),
                             [&](const std::string& e) { return e.rfind(kind, 0) == 0; });
    }
    bool failed() { return shown("/UI/Fail"); }
    bool completed() { return shown("/UI/Complete"); }
};

}  // namespace hazards_test
