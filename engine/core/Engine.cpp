/*
 * Runs a frame as a fixed sequence of phases, and each scene phase visits the current scene before
 * the survivors. Real seconds become a number of fixed steps, followed by per-frame hooks,
 * sequences, delayed calls, rendering and the GUI. Destroyed objects are flushed while the frame
 * still counts as running; pending scene changes wait until it no longer does. An exception from
 * one engine system is logged and does not keep the others from their turn.
 */
#include "engine/core/Engine.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

// Members initialise in declaration order, so the three that take *this here are built before
// either scene exists and must not ask for one while constructing.
Engine::Engine(EngineOptions options)
    : log_(options.logToConsole),
      random_(options.seed),
      scenes_(*this),
      sequences_(*this),
      delayedCalls_(*this),
      scene_(std::make_unique<Scene>(*this, "", -1)),
      survivors_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)),
      clock_(std::make_unique<SteadyClock>()) {
    scene_->awaken();
    survivors_->awaken();
}

Engine::~Engine() {
    // Teardown hooks may still ask for scenes; nothing loads any more.
    scenes_.close();
    // Both scenes run their teardown before either is freed, so a hook in one can still reach the
    // other.
    scene_->destroyAll();
    survivors_->destroyAll();
    scene_.reset();
    survivors_.reset();
}

void Engine::setClock(std::unique_ptr<Clock> clock) {
    clock_ = std::move(clock);
}

void Engine::frame() {
    frame(clock_->elapsed());
}

template <typename F>
void Engine::forSystems(const char* moment, F&& step) {
    // Indexed, with the size read again each turn, because a step may add a system and reallocate
    // the vector.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        try {
            step(*systems_[i].system);
        } catch (const std::exception& e) {
            log_.error("engine system {} ended by an error: {}", moment, e.what());
        } catch (...) {
            log_.error("engine system {} ended by an unknown error", moment);
        }
    }
}

void Engine::frame(double realSeconds) {
    const int steps = time_.advance(realSeconds);
    inFrame_ = true;
    forSystems("beginFrame", [](EngineSystem& s) { s.beginFrame(); });
    forScenes([](Scene& s) { s.runStarts(); });
    runFixedSteps(steps);
    forScenes([](Scene& s) { s.runFrame(); });
    forSystems("frameUpdate", [](EngineSystem& s) { s.frameUpdate(); });
    sequences_.resumeDue();
    delayedCalls_.runDue();
    forScenes([](Scene& s) { s.runAfterFrame(); });
    forSystems("render", [](EngineSystem& s) { s.render(); });
    if (gui_) {
        forSystems("beginGui", [](EngineSystem& s) { s.beginGui(); });
        forScenes([this](Scene& s) { s.runGui(*gui_); });
        forSystems("endGui", [](EngineSystem& s) { s.endGui(); });
    }
    forScenes([](Scene& s) { s.flushDestroyed(); });
    inFrame_ = false;
    // Applying a change can free the current scene, so it waits until no phase is walking it;
    // endFrame then already sees the new scene.
    scenes_.applyPending();
    forSystems("endFrame", [](EngineSystem& s) { s.endFrame(); });
}

void Engine::runFixedSteps(int steps) {
    time_.setInPhysicsStep(true);
    for (int i = 0; i < steps; ++i) {
        forScenes([](Scene& s) { s.runPhysicsStep(); });
        // A second pass, so both scenes have finished this step's hooks before the systems of
        // either advance.
        forScenes([this](Scene& s) { s.stepSystems(time_.fixedDeltaTime()); });
    }
    time_.setInPhysicsStep(false);
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found = scene_->findAllWithTag(tag);
    std::vector<SceneObject*> kept = survivors_->findAllWithTag(tag);
    found.insert(found.end(), kept.begin(), kept.end());
    return found;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    if (SceneObject* o = scene_->findWithTag(tag)) return o;
    return survivors_->findWithTag(tag);
}

SceneObject* Engine::findPath(std::string_view path) const {
    if (SceneObject* o = scene_->findPath(path)) return o;
    return survivors_->findPath(path);
}

void Engine::noteService(const std::type_info& type, void* service) {
    // One entry per type: providing a service again overwrites its pointer, so look-ups never find
    // the replaced one.
    for (ServiceEntry& e : serviceList_) {
        if (e.type == &type) {
            e.service = service;
            return;
        }
    }
    serviceList_.push_back({&type, service});
}

void Engine::addSystem(EngineSystem& system, SystemSlot slot) {
    // Inserting before the first higher slot keeps the list sorted and ties in order of adding: a
    // second Tweens system lands after the first and before Gui.
    const auto after = std::find_if(systems_.begin(), systems_.end(),
                                    [slot](const SlottedSystem& s) { return s.slot > slot; });
    systems_.insert(after, SlottedSystem{&system, slot});
}

void Engine::removeSystem(EngineSystem& system) {
    std::erase_if(systems_, [&system](const SlottedSystem& s) { return s.system == &system; });
}

void Engine::replaceScene(std::unique_ptr<Scene> next) {
    // The old scene is still current while its hooks run, and the new one awakens only once
    // scene() returns it.
    scene_->destroyAll(next.get());
    scene_ = std::move(next);
    scene_->awaken();
}

void Engine::keepAcrossLoads(SceneObject& object) {
    if (!object.alive() || &object.scene() == survivors_.get()) return;
    SceneObject& top = object.root();
    if (&top != &object) object.setParent(nullptr, true);
    // Read before the move, since object.scene() names the survivors afterwards.
    const bool sceneAwake = object.scene().awake();
    std::unique_ptr<SceneObject> moved = object.scene().detachRoot(object);
    object.setSceneRecursive(*survivors_);
    survivors_->attachRoot(std::move(moved), survivors_->rootCount());
    // A root kept from a creation hook before its scene's awakening reached it wakes here, since
    // that awakening walks its own scene only.
    if (sceneAwake) object.updateHierarchyState(true);
}

}  // namespace engine
