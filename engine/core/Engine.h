#pragma once

#include "engine/core/DelayedCalls.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class GuiPass;
class Scene;
class SceneObject;

// An engine-wide service with a say in the frame: input, tweens, the GUI pass, the store's commit.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame() {}   // step 0: before anything else in the frame
    virtual void frameUpdate() {}  // step 3: after the components' onFrame
    virtual void render() {}       // the window build draws here
    virtual void beginGui() {}
    virtual void endGui() {}
    virtual void endFrame() {}  // after destruction and scene changes
};

// Where real time comes from; the headless runner and tests use a fixed step.
class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds since the previous call (the first call: since the clock was made).
    virtual double elapsed() = 0;
};

class SteadyClock final : public Clock {
public:
    double elapsed() override {
        const auto now = std::chrono::steady_clock::now();
        const std::chrono::duration<double> d = now - last_;
        last_ = now;
        return d.count();
    }

private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Every frame takes exactly one step.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double step = 1.0 / 60.0) : step_(step) {}
    double elapsed() override { return step_; }
    void setStep(double step) { step_ = step; }

private:
    double step_;
};

// Where an engine system runs within every step it takes part in: its slot decides, not when it
// was added. This is the one place the order is written; systems sharing a slot keep the order
// they were added in.
enum class SystemSlot {
    Input,           // the frame's key and pointer edges, read by everything after
    MainLoopWork,    // what other threads handed to the main loop (ad callbacks)
    PointerRouting,  // pointers to the UI, once Input has applied them
    Controls,        // the window's player controls and ad viewer, once the UI had its say
    Tweens,
    Gui,
    Audio,        // voices follow what the frame started and stopped
    StoreCommit,  // after every write of the frame
    Presenter,    // the window shows the frame once the GUI pass has ended
    Other,
};

struct EngineOptions {
    std::uint64_t seed = 1;
    bool logToConsole = false;
};

// Owns the clocks, the current scene and the survivors, and runs the frame in its fixed order.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return log_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return scenes_; }
    SequenceRunner& sequences() { return sequences_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }

    Scene& scene() { return *scene_; }
    Scene& survivors() { return *survivors_; }

    // One frame that took the given real seconds; frame() asks the clock.
    void frame(double realSeconds);
    void frame();
    // True while the frame's hooks run (scene changes then wait for the end of the frame).
    bool inFrame() const { return inFrame_; }
    // True while any game code runs: inside the frame, or a hook or operation reached from outside
    // it (activation, the runner's commands). A scene swap would free what it stands on.
    bool runningGameCode() const { return inFrame_ || gameCodeDepth_ > 0; }

    // Held while game code runs outside the frame's own loops.
    class GameCodeScope {
    public:
        explicit GameCodeScope(Engine& engine) : engine_(engine) { ++engine_.gameCodeDepth_; }
        ~GameCodeScope() { --engine_.gameCodeDepth_; }
        GameCodeScope(const GameCodeScope&) = delete;
        GameCodeScope& operator=(const GameCodeScope&) = delete;

    private:
        Engine& engine_;
    };
    void setClock(std::unique_ptr<Clock> clock);

    // Active objects with the tag: the current scene's first, then the survivors'.
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    SceneObject* findWithTag(std::string_view tag) const;
    // "/A/B" in the current scene, else among the survivors.
    SceneObject* findPath(std::string_view path) const;

    // Services the game may use; headless runs provide null or recording versions.
    template <typename S>
    void provide(std::shared_ptr<S> service) {
        services_[typeid(S)] = std::shared_ptr<void>(service, service.get());
        noteService(typeid(S), service.get());
    }
    // Asked every frame by many components: a match of the type's own record comes first, which
    // spares hashing its name (and comparing names) on each look-up.
    template <typename S>
    S* service() const {
        const std::type_info* type = &typeid(S);
        for (const ServiceEntry& e : serviceList_)
            if (e.type == type) return static_cast<S*>(e.service);
        auto it = services_.find(*type);
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    void addSystem(EngineSystem& system, SystemSlot slot = SystemSlot::Other);
    void removeSystem(EngineSystem& system);
    void setGuiPass(GuiPass* gui) { gui_ = gui; }

    // Replaces the current scene with a fresh one; the old one is torn down with its hooks.
    void replaceScene(std::unique_ptr<Scene> next);
    // Moves a root object into the survivors.
    void keepAcrossLoads(SceneObject& object);

private:
    void runFixedSteps(int steps);
    // Each engine system's part of one moment; one that fails is logged and the frame goes on.
    template <typename F>
    void forSystems(const char* moment, F&& step);
    template <typename F>
    void forScenes(F&& f) {
        f(*scene_);
        f(*survivors_);
    }

    Log log_;
    Time time_;
    Random random_;
    SceneManager scenes_;
    SequenceRunner sequences_;
    DelayedCalls delayedCalls_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> survivors_;
    std::unique_ptr<Clock> clock_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    struct ServiceEntry {
        const std::type_info* type;
        void* service;
    };
    std::vector<ServiceEntry> serviceList_;  // the same services, by the address of their type's record
    void noteService(const std::type_info& type, void* service);
    struct SlottedSystem {
        EngineSystem* system;
        SystemSlot slot;
    };
    std::vector<SlottedSystem> systems_;
    GuiPass* gui_ = nullptr;
    bool inFrame_ = false;
    int gameCodeDepth_ = 0;
};

}  // namespace engine
