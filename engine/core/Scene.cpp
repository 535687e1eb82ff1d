#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Objects go before the scene systems they may still talk to while being freed.
    roots_.clear();
    systemOrder_.clear();
    systems_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent, bool active) {
    std::unique_ptr<SceneObject> made(new SceneObject(*this, std::move(name)));
    SceneObject& o = *made;
    o.activeSelf_ = active;
    ++objectCount_;
    if (parent) {
        made.release()->attachTo(parent, parent->childCount());
    } else {
        attachRoot(std::move(made), roots_.size());
    }
    if (awake_) o.updateHierarchyState(parent ? parent->activeInHierarchy() : true);
    return o;
}

namespace {

using CopyMap = std::unordered_map<const void*, void*>;


SceneObject& copySubtree(Scene& scene, const SceneObject& from, SceneObject* parent, CopyMap& map) {
    SceneObject& to = scene.createObject(from.name(), parent, parent ? from.activeSelf() : false);
    map[&from] = &to;
    to.setTag(from.tag());
    to.transform().setLocalPosition(from.transform().localPosition());
    to.transform().setLocalRotation(from.transform().localRotation());
    to.transform().setLocalScale(from.transform().localScale());
    for (std::size_t i = 0; i < from.childCount(); ++i) {
        const SceneObject& child = *from.child(i);
        if (child.alive()) copySubtree(scene, child, &to, map);
    }
    return to;
}

void remapRefs(Component& c, const CopyMap& map) {
    for (const ComponentType* t = &c.type(); t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.kind != FieldKind::ObjectRef && f.kind != FieldKind::ComponentRef) continue;
            void* field = f.address(c);
            auto remap = [&](void* element) {
                if (void* target = f.getRef(element)) {
                    auto it = map.find(target);
                    if (it != map.end()) f.setRef(element, it->second);
                }
            };
            if (f.isArray) {
                for (std::size_t i = 0, n = f.arraySize(field); i < n; ++i) remap(f.arrayElement(field, i));
            } else {
                remap(field);
            }
        }
    }
}

}  // namespace

SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    // Built inactive, so no hook sees a half-made copy.
    CopyMap map;
    SceneObject& copy = copySubtree(*this, original, nullptr, map);
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    for (auto& [from, to] : map)
        pairs.emplace_back(static_cast<const SceneObject*>(from), static_cast<SceneObject*>(to));
    std::vector<Component*> made;
    for (auto& [from, to] : pairs) {
        for (std::size_t i = 0; i < from->componentCount(); ++i) {
            const Component& c = *from->component(i);
            if (!c.alive() || !c.type().clone) continue;
            std::unique_ptr<Component> clone = c.type().clone(c);
            clone->object_ = to;
            clone->type_ = &c.type();
            map[&c] = clone.get();
            made.push_back(clone.get());
            to->components_.push_back(std::move(clone));
        }
    }
    for (Component* c : made) remapRefs(*c, map);
    copy.name_ = original.name() + "(Clone)";
    if (parent) copy.setParent(parent, false);
    structureChanged();
    copy.setActive(original.activeSelf());
    return copy;
}

SceneObject* Scene::root(std::size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }

SceneObject* Scene::findRoot(std::string_view rootName) const {
    for (const auto& r : roots_)
        if (r->alive() && r->name() == rootName) return r.get();
    return nullptr;
}

SceneObject* Scene::findPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    SceneObject* r = findRoot(path.substr(0, slash));
    if (!r || slash == std::string_view::npos) return r;
    return r->find(path.substr(slash + 1));
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    auto it = tagIndex_.find(std::string(tag));
    if (it == tagIndex_.end()) return found;
    for (const TagEntry& e : it->second)
        if (e.findable) found.push_back(e.object);
    return found;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    auto it = tagIndex_.find(std::string(tag));
    if (it == tagIndex_.end()) return nullptr;
    for (const TagEntry& e : it->second)
        if (e.findable) return e.object;
    return nullptr;
}

void Scene::indexTag(SceneObject& object) {
    if (object.tag().empty()) return;
    auto& entries = tagIndex_[object.tag()];
    object.tagSlot_ = entries.size();
    entries.push_back({&object, object.alive() && object.activeInHierarchy()});
}

void Scene::unindexTag(SceneObject& object) {
    if (object.tag().empty()) return;
    auto it = tagIndex_.find(object.tag());
    if (it == tagIndex_.end()) return;
    auto& entries = it->second;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(object.tagSlot_));
    for (std::size_t i = object.tagSlot_; i < entries.size(); ++i) entries[i].object->tagSlot_ = i;
    if (entries.empty()) tagIndex_.erase(it);
}

void Scene::refreshTagEntry(SceneObject& object) {
    if (object.tag().empty()) return;
    auto it = tagIndex_.find(object.tag());
    if (it == tagIndex_.end() || object.tagSlot_ >= it->second.size()) return;
    it->second[object.tagSlot_].findable = object.alive() && object.activeInHierarchy();
}

void Scene::attachRoot(std::unique_ptr<SceneObject> object, std::size_t index) {
    object->parent_ = nullptr;
    object->transform_.setParentRaw(nullptr);
    index = std::min(index, roots_.size());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    structureChanged();
}

std::unique_ptr<SceneObject> Scene::detachRoot(SceneObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    roots_.erase(it);
    structureChanged();
    return self;
}

void Scene::awaken() {
    if (awake_) return;
    awake_ = true;
    // A hook may move a root away (kept across loads) or add one; walk the roots as they were.
    std::vector<SceneObject*> roots;
    for (auto& r : roots_) roots.push_back(r.get());
    for (SceneObject* r : roots)
        if (&r->scene() == this && !r->parent()) r->updateHierarchyState(true);
}

void Scene::destroyAll(Scene* next) {
    for (auto& r : roots_) r->destroy();
    flushDestroyed();
    if (next)
        for (SceneSystem* s : systemOrder_) s->handOver(*next);
    for (SceneSystem* s : systemOrder_) s->teardown();
}

void Scene::rebuildDispatch() {
    dispatchDirty_ = false;
    starts_.clear();
    physicsSteps_.clear();
    frames_.clear();
    afterFrames_.clear();
    guis_.clear();
    for (auto& r : roots_) collectDispatch(*r);
}

void Scene::collectDispatch(SceneObject& object) {
    if (!object.alive()) return;
    for (auto& c : object.components_) {
        const std::uint32_t hooks = c->type().hooks;
        if (!c->alive() || hooks == 0) continue;
        if (!c->started_) starts_.push_back(c.get());
        if (hooks & kHookPhysicsStep) physicsSteps_.push_back(c.get());
        if (hooks & kHookFrame) frames_.push_back(c.get());
        if (hooks & kHookAfterFrame) afterFrames_.push_back(c.get());
        if (hooks & kHookGui) guis_.push_back(c.get());
    }
    for (auto& child : object.children_) collectDispatch(*child);
}

void Scene::runStarts() {
    if (dispatchDirty_) rebuildDispatch();
    // Components made by a start hook are not in this list; they start next frame.
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        Component* c = starts_[i];
        if (c->started_ || !c->runnable_) continue;
        c->started_ = true;
        if (c->type().hooks & kHookStart) c->onStart();
    }
    std::erase_if(starts_, [](const Component* c) { return c->started_; });
}

void Scene::runPhysicsStep() {
    for (Component* c : physicsSteps_)
        if (c->runnable_ && c->started_) c->onPhysicsStep();
}

void Scene::stepSystems(float seconds) {
    for (SceneSystem* s : systemOrder_) s->physicsStep(seconds);
}

void Scene::runFrame() {
    for (Component* c : frames_)
        if (c->runnable_ && c->started_) c->onFrame();
}

void Scene::runAfterFrame() {
    for (Component* c : afterFrames_)
        if (c->runnable_ && c->started_) c->onAfterFrame();
}

void Scene::runGui(GuiPass& gui) {
    for (Component* c : guis_)
        if (c->runnable_ && c->started_) c->onGui(gui);
}

void Scene::teardown(SceneObject& object) {
    // Deactivation of the whole subtree first, then destruction, each in hierarchy order.
    if (object.activeInHierarchy_) {
        object.activeInHierarchy_ = false;
        refreshTagEntry(object);
        for (auto& c : object.components_) {
            c->runnable_ = false;
            c->deliverDeactivate();
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) teardown(*object.children_[i]);
}

void Scene::deliverDestroy(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.created_ && !c.destroyDelivered_) {
            c.destroyDelivered_ = true;
            c.onDestroy();
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) deliverDestroy(*object.children_[i]);
}

void Scene::forgetObject(SceneObject& object) {
    unindexTag(object);
    --objectCount_;
    for (auto& c : object.children_) forgetObject(*c);
}

bool Scene::removeDestroyedIn(std::vector<std::unique_ptr<SceneObject>>& list) {
    bool removed = false;
    for (auto& child : list) {
        SceneObject& o = *child;
        if (!o.alive() && o.destroyPassDone_) continue;
        if (o.hasDestroyedComponents_) {
            std::erase_if(o.components_, [](const auto& c) { return !c->alive() && c->destroyDelivered_; });
            o.hasDestroyedComponents_ = std::any_of(o.components_.begin(), o.components_.end(),
                                                    [](const auto& c) { return !c->alive(); });
            removed = true;
        }
        removed |= removeDestroyedIn(o.children_);
    }
    // One pass, so unloading a scene of many roots stays linear.
    const auto erased = std::erase_if(list, [this](const std::unique_ptr<SceneObject>& o) {
        if (o->alive() || !o->destroyPassDone_) return false;
        forgetObject(*o);
        return true;
    });
    return removed || erased > 0;
}

void Scene::flushDestroyed() {
    // Hooks run during teardown may destroy more; a few rounds settle it.
    for (int round = 0; round < 16 && destroyPending_; ++round) {
        destroyPending_ = false;
        std::vector<SceneObject*> objects;
        std::vector<Component*> components;
        for (auto& r : roots_) collectDestroyed(*r, objects, components);
        for (SceneObject* o : objects) teardown(*o);
        for (Component* c : components) {
            c->runnable_ = false;
            c->deliverDeactivate();
        }
        for (SceneObject* o : objects) deliverDestroy(*o);
        for (Component* c : components) {
            if (c->created_ && !c->destroyDelivered_) c->onDestroy();
            c->destroyDelivered_ = true;
        }
        for (SceneObject* o : objects) o->destroyPassDone_ = true;
        if (removeDestroyedIn(roots_)) structureChanged();
    }
}

void Scene::collectDestroyed(SceneObject& o, std::vector<SceneObject*>& objects, std::vector<Component*>& components) {
    if (!o.alive()) {
        objects.push_back(&o);
        return;
    }
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.component(i);
        if (!c->alive() && !c->destroyDelivered_) components.push_back(c);
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) collectDestroyed(*o.child(i), objects, components);
}

}  // namespace engine
