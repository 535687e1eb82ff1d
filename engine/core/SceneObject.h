#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/math/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Engine;
class Scene;

// A node of a scene: name, tag, active flag, transform, ordered children and components.
class SceneObject : public Tracked {
public:
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // Own flag, and whether this and all ancestors are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    SceneObject& root();
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;  // nullptr outside the range
    int siblingIndex() const;
    // "A/B/C" below this object.
    SceneObject* find(std::string_view relativePath) const;
    SceneObject* findChild(std::string_view name) const;
    // "/A/B" from the scene root.
    std::string path() const;
    // Moves under another parent (nullptr: a scene root). keepWorldPose keeps where it is in the world.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    bool isDescendantOf(const SceneObject& ancestor) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    SceneObject& createChild(std::string name);

    template <typename T>
    T& addComponent() {
        return static_cast<T&>(addComponent(typeOf<T>()));
    }
    Component& addComponent(const ComponentType& type);

    std::size_t componentCount() const { return components_.size(); }
    Component* component(std::size_t index) const;
    // Every hook (Hook bits) a component added here overrides; one removed since may still count,
    // so a clear bit means no component of this object has that hook.
    std::uint32_t componentHooks() const { return componentHooks_; }

    // The first component of the type, or nullptr.
    template <typename T>
    T* getComponent() const;
    // The same, or MissingReference when there is none.
    template <typename T>
    T& require() const;
    Component* getComponent(const ComponentType& type) const;
    template <typename T>
    std::vector<T*> getComponents() const;
    // visit(T&) for each of them in turn, with no list made: for look-ups every frame. A component
    // the visit adds is visited too.
    template <typename T, typename F>
    void forEachComponent(F&& visit) const;
    // This object first, then its ancestors.
    template <typename T>
    T* getComponentInParent() const;
    // This object first, then its descendants in hierarchy order; inactive ones only when asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const;

    // Takes effect at the end of the frame; references read empty from now on.
    void destroy();
    bool destroyed() const { return !alive(); }
    // Survives scene loads; a child is moved to the root first.
    void keepAcrossLoads();

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend class DispatchList;

    SceneObject(Scene& scene, std::string name);
    void updateHierarchyState(bool parentActive);
    void markSubtreeDestroyed();
    void attachTo(SceneObject* parent, std::size_t index);
    std::unique_ptr<SceneObject> detach();
    void setSceneRecursive(Scene& scene);
    // Appends a component made for this object, in attachment order.
    Component& adopt(std::unique_ptr<Component> made, const ComponentType& type);

    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::string name_;
    std::string tag_;
    Transform transform_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool hasDestroyedComponents_ = false;
    bool destroyPassDone_ = false;
    std::size_t tagSlot_ = 0;  // place in the scene's tag index
    // Increases along the siblings (or a scene's roots), with gaps, so hierarchy order can be told
    // without searching a sibling list.
    std::uint64_t siblingKey_ = 0;
    std::uint32_t nextComponentOrder_ = 0;
    std::uint32_t componentHooks_ = 0;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"

namespace engine {

template <typename T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_) {
        if (c->alive())
            if (T* t = componentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
T& SceneObject::require() const {
    if (T* t = getComponent<T>()) return *t;
    throw MissingReference::noComponent(typeOf<T>().name, path());
}

template <typename T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (c->alive())
            if (T* t = componentCast<T>(c.get())) found.push_back(t);
    }
    return found;
}

template <typename T, typename F>
void SceneObject::forEachComponent(F&& visit) const {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->alive())
            if (T* t = componentCast<T>(c)) visit(*t);
    }
}

template <typename T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& c : children_) {
        if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

}  // namespace engine
