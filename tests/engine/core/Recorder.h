#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Writes each hook it receives to a shared journal as "name.hook", and runs an optional action
// inside a hook so tests can change the scene from where a game component would.
class Recorder : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::function<void(Recorder&)> onCreateAction, onFrameAction, onStartAction;

    void onCreate() override {
        note("create");
        if (onCreateAction) onCreateAction(*this);
    }
    void onActivate() override { note("activate"); }
    void onStart() override {
        note("start");
        if (onStartAction) onStartAction(*this);
    }
    void onPhysicsStep() override { note("step"); }
    void onFrame() override {
        note("frame");
        if (onFrameAction) onFrameAction(*this);
    }
    void onAfterFrame() override { note("after"); }
    void onGui(engine::GuiPass&) override { note("gui"); }
    void onDeactivate() override { note("deactivate"); }
    void onDestroy() override { note("destroy"); }

    void note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }
};

// Writes the engine-wide steps of each frame to the journal: "system.begin", then tweens, render,
// the GUI pass around the components' onGui, and "system.end" where the store commits.
class FrameSteps final : public engine::EngineSystem {
public:
    explicit FrameSteps(std::vector<std::string>& journal) : journal_(journal) {}
    void beginFrame() override { journal_.push_back("system.begin"); }
    void frameUpdate() override { journal_.push_back("system.tweens"); }
    void render() override { journal_.push_back("system.render"); }
    void beginGui() override { journal_.push_back("system.gui-begin"); }
    void endGui() override { journal_.push_back("system.gui-end"); }
    void endFrame() override { journal_.push_back("system.end"); }

private:
    std::vector<std::string>& journal_;
};

inline Recorder& record(engine::SceneObject& o, std::vector<std::string>& journal, std::string label) {
    auto& r = o.addComponent<Recorder>();
    r.journal = &journal;
    r.label = std::move(label);
    return r;
}

}  // namespace testing_support
