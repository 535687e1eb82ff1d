#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/DispatchList.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Engine;
class GuiPass;
class Scene;
class SceneObject;

// A per-scene service such as the physics world, made on first use and dropped with the scene.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After the components' physics step callbacks, once per physics step.
    virtual void physicsStep(float /*seconds*/) {}
    // At a load, once the scene's own objects are gone: what the survivors keep in this system
    // moves to the same system of the scene that replaces this one.
    virtual void handOver(Scene& /*next*/) {}
    // After the scene's objects are destroyed.
    virtual void teardown() {}
};

// The objects of one loaded scene (or of the survivors kept across loads), their tag index and the
// per-moment dispatch lists. Objects are built first and come alive with awaken().
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool awake() const { return awake_; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr, bool active = true);
    // A copy of a template object and its subtree under the parent (nullptr: a root). References
    // inside the template's subtree are pointed at the copies.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    std::size_t rootCount() const { return roots_.size(); }
    SceneObject* root(std::size_t index) const;
    SceneObject* findRoot(std::string_view name) const;
    // "/A/B/C" (or "A/B/C") from this scene's roots.
    SceneObject* findPath(std::string_view path) const;
    // Active objects with the tag, in creation order. Cost follows the objects of that tag.
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::size_t objectCount() const { return objectCount_; }

    template <typename S>
    S& system() {
        auto it = systems_.find(typeid(S));
        if (it == systems_.end()) {
            auto made = std::make_unique<S>(*this);
            S& s = *made;
            systemOrder_.push_back(&s);
            systems_.emplace(typeid(S), std::move(made));
            return s;
        }
        return static_cast<S&>(*it->second);
    }
    template <typename S>
    S* findSystem() const {
        auto it = systems_.find(typeid(S));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // Runs creation and activation for the objects active at load, in hierarchy order.
    void awaken();
    // Destroys every object now, with their deactivation and destruction hooks; at a load the
    // systems then hand what the survivors keep in them over to the next scene.
    void destroyAll(Scene* next = nullptr);

    // Frame moments, called by the engine.
    void runStarts();
    void runPhysicsStep();
    // After every scene's physics step callbacks: the survivors steer bodies in the current scene's world.
    void stepSystems(float seconds);
    void runFrame();
    void runAfterFrame();
    void runGui(GuiPass& gui);
    void flushDestroyed();

    // Visits every object in hierarchy order.
    template <typename F>
    void forEachObject(F&& visit) const;

    // Bookkeeping, called by scene objects and components.
    // The hierarchy order of existing objects changed (a move): the dispatch lists are made anew.
    void structureChanged() { dispatchDirty_ = true; }
    // A component joined the scene: it enters the dispatch lists before the next frame's starts.
    void componentAdded(Component& component);
    // A component that has not started may start now (it became runnable).
    void startMayBeDue() { startsDue_ = true; }
    void destroyRequested(SceneObject& object);
    void destroyRequested(Component& component);
    void indexTag(SceneObject& object);
    void unindexTag(SceneObject& object);
    // The object became findable or stopped being so (activation, destruction).
    void refreshTagEntry(SceneObject& object);

private:
    friend class Engine;
    friend class SceneObject;

    using Siblings = std::vector<std::unique_ptr<SceneObject>>;

    void updateDispatch();
    void rebuildDispatch();
    void clearDispatch();
    void forgetDispatch(const Component& c);
    void attachRoot(std::unique_ptr<SceneObject> object, std::size_t index);
    std::unique_ptr<SceneObject> detachRoot(SceneObject& object);
    // Gives the object just inserted at index a sibling key between its neighbours'.
    static void placeAmongSiblings(Siblings& siblings, std::size_t index);
    static Siblings::iterator findAmongSiblings(Siblings& siblings, const SceneObject& object);
    // Destroyed in hierarchy order; true when it walked the scene (many at once).
    bool takeDestroyed(std::vector<SceneObject*>& objects, std::vector<Component*>& components);
    void collectDestroyed(SceneObject& o, std::vector<SceneObject*>& objects,
                          std::vector<Component*>& components);
    void teardown(SceneObject& object);
    bool hasLiveRoot() const;
    void deliverDestroy(SceneObject& object);
    void release(const std::vector<SceneObject*>& objects, const std::vector<Component*>& components);
    // Before an object or component is freed: out of the index, the lists and the counts.
    void forgetObject(SceneObject& object);
    void forgetComponent(const Component& c);
    bool removeDestroyedIn(Siblings& list);
    // An object moving to another scene takes its pending destruction along.
    void handOverDestroyed(SceneObject& object, Scene& to);

    // More destructions than this in one round walk the scene once instead.
    static constexpr std::size_t kWalkToDestroyAbove = 64;

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    bool awake_ = false;
    bool dispatchDirty_ = true;
    bool destroyPending_ = false;
    std::size_t objectCount_ = 0;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    // Per tag, in creation order, with each object's findability kept beside it so a search reads
    // one contiguous list and touches no object but the ones it returns.
    struct TagEntry {
        SceneObject* object;
        bool findable;
    };
    std::unordered_map<std::string, std::vector<TagEntry>> tagIndex_;
    DispatchList starts_, physicsSteps_, frames_, afterFrames_, guis_;
    bool startsDue_ = true;  // false: no component of starts_ can start, so a frame skips the walk
    std::vector<Component*> pendingDispatch_;  // joined since the lists were brought up to date
    std::vector<SceneObject*> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

template <typename F>
void engine::Scene::forEachObject(F&& visit) const {
    struct Walk {
        static void run(const SceneObject& o, F& f) {
            f(const_cast<SceneObject&>(o));
            for (std::size_t i = 0; i < o.childCount(); ++i) run(*o.child(i), f);
        }
    };
    for (const auto& r : roots_) Walk::run(*r, visit);
}
