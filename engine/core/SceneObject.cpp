/*
 * Keeps a tree of scene nodes in which each node owns its children and components, and turns
 * changes of activity into component hooks. setActive and setParent both lead to
 * updateHierarchyState, which walks down the tree and stops at nodes whose effective state stays
 * the same. Moving a node passes its ownership through detach and then attachTo or the scene's
 * root list, with setSceneRecursive in between when the scene changes. Destruction here only marks
 * the subtree and tells the scene, so look-ups have to test alive().
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// Left alone, members would be destroyed in reverse order of declaration, components_ before
// children_; the explicit clears reverse that.
SceneObject::~SceneObject() {
    // Children first, then components, so nothing outlives what it may point at.
    children_.clear();
    components_.clear();
}

Engine& SceneObject::engine() const {
    return scene_->engine();
}

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // Comes before the assignment, while tag_ still holds the value the object is indexed under.
    scene_->unindexTag(*this);
    tag_ = std::move(tag);
    scene_->indexTag(*this);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Until the scene is awake only the flag is stored, and no hook runs from here.
    if (!alive() || !scene_->awake()) return;
    updateHierarchyState(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::updateHierarchyState(bool parentActive) {
    const bool now = parentActive && activeSelf_ && alive();
    // A child whose own flag is off stays inactive when its parent turns active, so its whole
    // subtree is skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    scene_->refreshTagEntry(*this);
    for (auto& c : components_) c->refreshRunnable();
    // A hook may flip this object again; the nested call then delivers the rest, so stop here.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Hooks may add components and reallocate the vector, so the loop goes by index and reads
        // the size afresh; the component itself stays put on the heap.
        Component& c = *components_[i];
        if (!c.alive()) continue;
        if (now) {
            c.deliverCreate();
            if (!activeInHierarchy_) return;
            c.deliverActivate();
        } else {
            engine().sequences().stopAll(c);
            c.deliverDeactivate();
        }
        if (activeInHierarchy_ != now) return;
    }
    // Hooks may reparent children; visit the ones there were that are still ours.
    std::vector<SceneObject*> children;
    // Raw pointers are copied because a hook in one child may change children_ during the walk.
    children.reserve(children_.size());
    for (auto& c : children_) children.push_back(c.get());
    for (SceneObject* c : children)
        if (c->parent_ == this) c->updateHierarchyState(activeInHierarchy_);
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Searches the parent's list, or the scene's roots, from the front; -1 means it is in neither, as
// between detach and attachTo.
int SceneObject::siblingIndex() const {
    if (parent_) {
        for (std::size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return static_cast<int>(i);
        return -1;
    }
    for (std::size_t i = 0; i < scene_->rootCount(); ++i)
        if (scene_->root(i) == this) return static_cast<int>(i);
    return -1;
}

SceneObject* SceneObject::findChild(std::string_view childName) const {
    for (const auto& c : children_)
        if (c->alive() && c->name_ == childName) return c.get();
    return nullptr;
}

// Empty parts are skipped, so "A//B" and "/A/B" both find what "A/B" does, and an empty path gives
// this object itself. The first missing part ends the walk with nullptr.
SceneObject* SceneObject::find(std::string_view relativePath) const {
    const SceneObject* o = this;
    while (!relativePath.empty() && o) {
        const auto slash = relativePath.find('/');
        const std::string_view part = relativePath.substr(0, slash);
        if (!part.empty()) o = o->findChild(part);
        relativePath = slash == std::string_view::npos ? std::string_view() : relativePath.substr(slash + 1);
    }
    return const_cast<SceneObject*>(o);
}

std::string SceneObject::path() const {
    std::string p = "/" + name_;
    // Ancestors are put in front one by one: "/C", then "/B/C", then "/A/B/C".
    for (const SceneObject* o = parent_; o; o = o->parent_) p = "/" + o->name_ + p;
    return p;
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_ || newParent == this) return;
    // Accepting this would make the object own itself through its descendants, and walks up
    // parent_ would never end.
    if (newParent && newParent->isDescendantOf(*this)) {
        engine().log().warn("'{}' cannot become a child of its own descendant '{}'", path(),
                            newParent->path());
        return;
    }
    // Read before detach, which cuts the transform off from its old parent.
    const glm::vec3 worldPosition = transform_.position();
    const glm::quat worldRotation = transform_.rotation();
    Scene& target = newParent ? newParent->scene() : *scene_;
    std::unique_ptr<SceneObject> self = detach();
    // Has to follow detach, which still needs the old scene_ to take a root out of its list.
    if (&target != scene_) setSceneRecursive(target);
    if (newParent)
        self.release()->attachTo(newParent, newParent->children_.size());
    else
        target.attachRoot(std::move(self), target.rootCount());
    if (keepWorldPose) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
    }
    // By now scene_ is the target, so moving into a scene that is not yet awake delivers no hooks
    // here.
    if (scene_->awake()) updateHierarchyState(parent_ ? parent_->activeInHierarchy_ : true);
}

std::unique_ptr<SceneObject> SceneObject::detach() {
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = Scene::findAmongSiblings(siblings, *this);
        // Ownership is moved out first; erasing a slot that still held the object would delete it.
        self = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        transform_.setParentRaw(nullptr);
        scene_->structureChanged();
    } else {
        self = scene_->detachRoot(*this);
    }
    return self;
}

void SceneObject::attachTo(SceneObject* newParent, std::size_t index) {
    // The caller handed over ownership by releasing it.
    std::unique_ptr<SceneObject> self(this);
    parent_ = newParent;
    transform_.setParentRaw(&newParent->transform_);
    // An index past the end appends: with 3 children, 10 becomes 3.
    index = std::min(index, newParent->children_.size());
    newParent->children_.insert(newParent->children_.begin() + static_cast<std::ptrdiff_t>(index),
                                std::move(self));
    Scene::placeAmongSiblings(newParent->children_, index);
}

void SceneObject::setSceneRecursive(Scene& target) {
    // The old scene's bookkeeping is undone while scene_ still points to it, then the target's is
    // added. Each descendant repeats this, so an object with two leaf children moves 3 from one
    // objectCount_ to the other.
    scene_->unindexTag(*this);
    --scene_->objectCount_;
    scene_->structureChanged();
    scene_->handOverDestroyed(*this, target);
    scene_ = &target;
    target.indexTag(*this);
    ++target.objectCount_;
    target.structureChanged();
    for (auto& c : children_) c->setSceneRecursive(target);
}

SceneObject& SceneObject::createChild(std::string childName) {
    return scene_->createObject(std::move(childName), this);
}

Component& SceneObject::addComponent(const ComponentType& type) {
    if (!type.create) {
        engine().log().error("component type {} cannot be made without arguments", type.name);
        std::abort();
    }
    Component& c = adopt(type.create(), type);
    scene_->componentAdded(c);
    c.refreshRunnable();
    if (activeInHierarchy_) {
        c.deliverCreate();
        // The create hook may have deactivated the object or destroyed the component, so both are
        // tested again. On an inactive object neither hook runs here; updateHierarchyState
        // delivers them when it turns active.
        if (activeInHierarchy_ && c.alive()) c.deliverActivate();
    }
    return c;
}

Component& SceneObject::adopt(std::unique_ptr<Component> made, const ComponentType& type) {
    made->object_ = this;
    made->type_ = &type;
    // Numbers count up from 0 in attachment order and do not depend on the list's current size.
    made->order_ = nextComponentOrder_++;
    componentHooks_ |= type.hooks;
    components_.push_back(std::move(made));
    return *components_.back();
}

Component* SceneObject::component(std::size_t index) const {
    return index < components_.size() ? components_[index].get() : nullptr;
}

Component* SceneObject::getComponent(const ComponentType& type) const {
    for (const auto& c : components_)
        if (c->alive() && c->type().isA(type)) return c.get();
    return nullptr;
}

void SceneObject::destroy() {
    if (!alive()) return;
    // The whole subtree reads as destroyed before the scene is told, and the scene is given only
    // the top object.
    markSubtreeDestroyed();
    scene_->destroyRequested(*this);
}

void SceneObject::markSubtreeDestroyed() {
    markDestroyed();
    scene_->refreshTagEntry(*this);
    for (auto& c : components_) {
        if (!c->alive()) continue;
        engine().sequences().stopAll(*c);
        c->markDestroyed();
        c->runnable_ = false;
    }
    for (auto& child : children_) child->markSubtreeDestroyed();
}

void SceneObject::keepAcrossLoads() {
    engine().keepAcrossLoads(*this);
}

}  // namespace engine
