/*
 * Keeps a scene's objects as a tree of owners under roots_ and takes them from creation through
 * activation and frame hooks to deferred destruction. Components that join wait in
 * pendingDispatch_ until runStarts brings the dispatch lists up to date; the frame moments then
 * walk those lists instead of the tree. A destroy request is just recorded, and flushDestroyed
 * later delivers deactivation hooks, then destroy hooks, then frees the memory. The lists, the tag
 * index and the request vectors hold plain pointers, so an object or component is taken out of
 * them before it is freed there. A move in the hierarchy marks the lists dirty, and the next
 * update rebuilds them from the tree.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Reaction.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Objects go before the scene systems they may still talk to while being freed.
    roots_.clear();
    // systemOrder_ holds plain pointers to what systems_ owns, so it is emptied before the owners
    // go.
    systemOrder_.clear();
    systems_.clear();
}

// Before awaken() the object is just placed in the tree and no state is worked out for it.
// Afterwards it takes its hierarchy state at once, a root counting as if it had an active parent.
SceneObject& Scene::createObject(std::string name, SceneObject* parent, bool active) {
    std::unique_ptr<SceneObject> made(new SceneObject(*this, std::move(name)));
    SceneObject& o = *made;
    // Set before attaching, so the hierarchy update at the end already sees the wanted flag.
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

// A frame hook of the dispatch lists: the frame already marks game code as running, so this only
// keeps an error inside one component's hook.
template <typename F>
void runHook(Component& c, std::string_view moment, F&& hook) {
    // Whatever is thrown stops here, so the components after this one in the list still get their
    // hook.
    try {
        hook();
    } catch (...) {
        reportFailedReaction(c, moment, std::current_exception());
    }
}

using CopyMap = std::unordered_map<const void*, void*>;

// Copies names, tags, local transforms and child order, but no components; instantiate adds those
// once the whole tree stands. The map collects original to copy for the later remapping of
// references.
SceneObject& copySubtree(Scene& scene, const SceneObject& from, SceneObject* parent, bool active,
                         CopyMap& map) {
    SceneObject& to = scene.createObject(from.name(), parent, active);
    map[&from] = &to;
    to.setTag(from.tag());
    to.transform().setLocalPosition(from.transform().localPosition());
    to.transform().setLocalRotation(from.transform().localRotation());
    to.transform().setLocalScale(from.transform().localScale());
    for (std::size_t i = 0; i < from.childCount(); ++i) {
        const SceneObject& child = *from.child(i);
        // Children already destroyed but not yet freed are left out. Each child keeps its own
        // active flag; the inactive root above holds the whole copy back.
        if (child.alive()) copySubtree(scene, child, &to, child.activeSelf(), map);
    }
    return to;
}

// References inside records (lists of plain records) are remapped like the component's own.
void remapValue(const FieldInfo& f, void* value, const CopyMap& map);

// Fields of other kinds hold no references and are skipped. An array is handled one element at a
// time, and remapValue calls back here for the fields of a record, so records nested in lists of
// records are reached too.
void remapRefsIn(const FieldInfo& f, void* field, const CopyMap& map) {
    if (f.kind != FieldKind::ObjectRef && f.kind != FieldKind::ComponentRef && f.kind != FieldKind::Record)
        return;
    if (f.isArray) {
        for (std::size_t i = 0, n = f.arraySize(field); i < n; ++i)
            remapValue(f, f.arrayElement(field, i), map);
    } else {
        remapValue(f, field, map);
    }
}

void remapValue(const FieldInfo& f, void* value, const CopyMap& map) {
    if (f.kind == FieldKind::Record) {
        for (const FieldInfo& m : f.recordType()->fields) remapRefsIn(m, m.member(value), map);
        return;
    }
    // A null reference stays null. One that leads outside the copied subtree is not in the map and
    // keeps its target: a link to the template's own child becomes a link to the copied child,
    // while a link to some other object in the scene stays shared.
    if (void* target = f.getRef(value)) {
        auto it = map.find(target);
        if (it != map.end()) f.setRef(value, it->second);
    }
}

// Fields are listed per type, so the walk goes up the base types to reach inherited ones.
void remapRefs(Component& c, const CopyMap& map) {
    for (const ComponentType* t = &c.type(); t; t = t->base)
        for (const FieldInfo& f : t->fields) remapRefsIn(f, f.address(c), map);
}

}  // namespace

// Works in passes: objects, then components, then references, then activation. Each pass relies on
// the one before being complete.
SceneObject& Scene::instantiate(const SceneObject& original, SceneObject* parent) {
    // The copy has to live in its parent's scene, so that scene does the work.
    if (parent && &parent->scene() != this) return parent->scene().instantiate(original, parent);
    // Built in place but inactive, so no hook sees a half-made copy.
    CopyMap map;
    SceneObject& copy = copySubtree(*this, original, parent, false, map);
    // Taken while the map holds nothing but objects, which makes the casts valid. The loop below
    // adds components to the same map, and inserting there could invalidate a walk over it.
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    for (auto& [from, to] : map)
        pairs.emplace_back(static_cast<const SceneObject*>(from), static_cast<SceneObject*>(to));
    std::vector<Component*> made;
    for (auto& [from, to] : pairs) {
        for (std::size_t i = 0; i < from->componentCount(); ++i) {
            const Component& c = *from->component(i);
            if (!c.alive()) continue;
            Component& clone = to->adopt(c.type().clone(c), c.type());
            map[&c] = &clone;
            made.push_back(&clone);
        }
    }
    // A separate loop, because a component may refer to one that was cloned after it; by now each
    // clone is in the map.
    for (Component* c : made) {
        remapRefs(*c, map);
        componentAdded(*c);
    }
    copy.name_ = original.name() + "(Clone)";
    // The root was built inactive whatever the original's flag, so the flag is restored here,
    // last. An inactive template gives an inactive copy.
    copy.setActive(original.activeSelf());
    return copy;
}

SceneObject* Scene::root(std::size_t index) const {
    return index < roots_.size() ? roots_[index].get() : nullptr;
}

// The first match in root order wins. Inactive roots are found too; destroyed ones waiting to be
// freed are not.
SceneObject* Scene::findRoot(std::string_view rootName) const {
    for (const auto& r : roots_)
        if (r->alive() && r->name() == rootName) return r.get();
    return nullptr;
}

// For "/A/B/C" the leading slash is dropped, "A" is looked up among the roots and "B/C" is passed
// to that root's find. If two roots are named "A", the second is not tried. A path of slashes
// alone gives nullptr.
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
    // The index is keyed by std::string with the default hash, so the view has to be turned into a
    // string for the lookup.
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

// The object must not be in the index already, since tagSlot_ can remember one position. Objects
// with an empty tag are not indexed and so cannot be searched for.
void Scene::indexTag(SceneObject& object) {
    if (object.tag().empty()) return;
    auto& entries = tagIndex_[object.tag()];
    object.tagSlot_ = entries.size();
    entries.push_back({&object, object.alive() && object.activeInHierarchy()});
}

// Looks the entry up by the object's current tag, so it has to run before that tag is changed.
void Scene::unindexTag(SceneObject& object) {
    if (object.tag().empty()) return;
    auto it = tagIndex_.find(object.tag());
    if (it == tagIndex_.end()) return;
    auto& entries = it->second;
    // Erased in place rather than swapped with the last entry, which keeps creation order. With
    // four entries and slot 1 erased, the objects in slots 2 and 3 move down and are told their
    // new slots 1 and 2.
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(object.tagSlot_));
    for (std::size_t i = object.tagSlot_; i < entries.size(); ++i) entries[i].object->tagSlot_ = i;
    if (entries.empty()) tagIndex_.erase(it);
}

// Must follow a change of alive() or activeInHierarchy(), because the searches read the stored
// flag and not the object.
void Scene::refreshTagEntry(SceneObject& object) {
    if (object.tag().empty()) return;
    auto it = tagIndex_.find(object.tag());
    if (it == tagIndex_.end() || object.tagSlot_ >= it->second.size()) return;
    it->second[object.tagSlot_].findable = object.alive() && object.activeInHierarchy();
}

void Scene::attachRoot(std::unique_ptr<SceneObject> object, std::size_t index) {
    object->parent_ = nullptr;
    object->transform_.setParentRaw(nullptr);
    // An index past the end means append.
    index = std::min(index, roots_.size());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    // Comes after the insertion, since the key is worked out from the neighbours on both sides.
    placeAmongSiblings(roots_, index);
}

// Keys rise strictly along the list, which findAmongSiblings depends on. The first object gets
// 2^32 and one appended after it 2 * 2^32; one inserted between them gets 2^32 + 2^31. Other
// objects keep their keys, so an insertion usually writes just one.
void Scene::placeAmongSiblings(Siblings& siblings, std::size_t index) {
    constexpr std::uint64_t kGap = std::uint64_t{1} << 32;
    const std::uint64_t before = index > 0 ? siblings[index - 1]->siblingKey_ : 0;
    const std::uint64_t after = index + 1 < siblings.size() ? siblings[index + 1]->siblingKey_
                                                            : std::numeric_limits<std::uint64_t>::max();
    // A new key needs a free value strictly between the neighbours, hence a distance of at least
    // 2. Inserting again and again at one spot halves a gap of 2^32 down to 1 in 32 steps, and the
    // next insertion renumbers the list.
    if (after - before >= 2) {
        siblings[index]->siblingKey_ = before + std::min(kGap, (after - before) / 2);
        return;
    }
    // No room left between the neighbours: space the whole list out again (order unchanged).
    for (std::size_t i = 0; i < siblings.size(); ++i) siblings[i]->siblingKey_ = (i + 1) * kGap;
}

Scene::Siblings::iterator Scene::findAmongSiblings(Siblings& siblings, const SceneObject& object) {
    // Siblings are in key order, so this is a binary search, not a walk of a long list of roots.
    auto it = std::lower_bound(
        siblings.begin(), siblings.end(), object.siblingKey_,
        [](const std::unique_ptr<SceneObject>& o, std::uint64_t key) { return o->siblingKey_ < key; });
    // The search finds a key, so the pointer is compared as well: an object from another list may
    // carry the same key.
    return it != siblings.end() && it->get() == &object ? it : siblings.end();
}

// Hands ownership to the caller. The object must be a root of this scene.
std::unique_ptr<SceneObject> Scene::detachRoot(SceneObject& object) {
    auto it = findAmongSiblings(roots_, object);
    // Moved out first, so erasing the emptied slot does not free the object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    roots_.erase(it);
    structureChanged();
    return self;
}

void Scene::awaken() {
    if (awake_) return;
    // Set before the hooks run, so an object they create is activated by createObject itself; it
    // is not in the list taken below.
    awake_ = true;
    // A hook may move a root away (kept across loads) or add one; walk the roots as they were.
    std::vector<SceneObject*> roots;
    for (auto& r : roots_) roots.push_back(r.get());
    // Skips a root that a hook has meanwhile moved to another scene or put under a parent.
    for (SceneObject* r : roots)
        if (&r->scene() == this && !r->parent()) r->updateHierarchyState(true);
}

void Scene::destroyAll(Scene* next) {
    // Teardown hooks may make objects here; each goes through its whole life, destroyed in the next
    // round. Game code that spawns from every onDestroy would never end, so the rounds are bounded.
    constexpr int kRounds = 16;
    for (int round = 0; round < kRounds && hasLiveRoot(); ++round) {
        for (auto& r : roots_) r->destroy();
        flushDestroyed();
    }
    // What is left stays in roots_ and is freed by the scene's destructor.
    if (hasLiveRoot()) {
        engine_.log().error(
            "scene '{}': objects kept being made during its teardown; {} dropped without their last hooks",
            name_, roots_.size());
    }
    // Handing over comes before teardown, while the systems still hold the survivors' state.
    // Without a next scene there is just the teardown.
    if (next)
        for (SceneSystem* s : systemOrder_) s->handOver(*next);
    for (SceneSystem* s : systemOrder_) s->teardown();
}

bool Scene::hasLiveRoot() const {
    return std::any_of(roots_.begin(), roots_.end(),
                       [](const std::unique_ptr<SceneObject>& r) { return r->alive(); });
}

void Scene::componentAdded(Component& c) {
    // While the lists are dirty nothing is queued, because the rebuild finds the component in the
    // tree. Types with none of the frame hooks do not enter the lists.
    if (!dispatchDirty_ && (c.type().hooks & kFrameHooks) != 0) pendingDispatch_.push_back(&c);
}

void Scene::updateDispatch() {
    // Past a certain number, inserting one by one is given up for a rebuild. With 800 components
    // in frames_ the limit is 64 + 100, so 165 waiting ones trigger it.
    if (!dispatchDirty_ && pendingDispatch_.size() > 64 + frames_.size() / 8) dispatchDirty_ = true;
    if (dispatchDirty_) {
        rebuildDispatch();
        return;
    }
    for (Component* c : pendingDispatch_) {
        const std::uint32_t hooks = c->type().hooks;
        if (!c->started_) {
            starts_.insert(*c);
            startsDue_ = true;
        }
        if (hooks & kHookPhysicsStep) physicsSteps_.insert(*c);
        if (hooks & kHookFrame) frames_.insert(*c);
        if (hooks & kHookAfterFrame) afterFrames_.insert(*c);
        if (hooks & kHookGui) guis_.insert(*c);
    }
    pendingDispatch_.clear();
    // starts_ is not in this group; runStarts removes its started entries itself.
    for (DispatchList* list : {&physicsSteps_, &frames_, &afterFrames_, &guis_}) list->compact();
}

// Has to run while the component still exists, as its type and started_ flag decide which lists
// are searched.
void Scene::forgetDispatch(const Component& c) {
    const std::uint32_t hooks = c.type().hooks;
    if ((hooks & kFrameHooks) == 0) return;
    std::erase(pendingDispatch_, &c);
    if (!c.started_) starts_.remove(c);
    if (hooks & kHookPhysicsStep) physicsSteps_.remove(c);
    if (hooks & kHookFrame) frames_.remove(c);
    if (hooks & kHookAfterFrame) afterFrames_.remove(c);
    if (hooks & kHookGui) guis_.remove(c);
}

// Dropping the waiting components loses nothing: the dirty flag makes the next update collect the
// live ones from the tree.
void Scene::clearDispatch() {
    dispatchDirty_ = true;
    pendingDispatch_.clear();
    for (DispatchList* list : {&starts_, &physicsSteps_, &frames_, &afterFrames_, &guis_}) list->clear();
}

void Scene::rebuildDispatch() {
    dispatchDirty_ = false;
    pendingDispatch_.clear();
    std::vector<Component*> starts, physicsSteps, frames, afterFrames, guis;
    // The visit goes in hierarchy order, so the vectors come out in dispatch order without
    // sorting.
    forEachObject([&](SceneObject& object) {
        if (!object.alive()) return;  // its subtree is destroyed too
        for (auto& c : object.components_) {
            const std::uint32_t hooks = c->type().hooks;
            if (!c->alive() || (hooks & kFrameHooks) == 0) continue;
            if (!c->started_) starts.push_back(c.get());
            if (hooks & kHookPhysicsStep) physicsSteps.push_back(c.get());
            if (hooks & kHookFrame) frames.push_back(c.get());
            if (hooks & kHookAfterFrame) afterFrames.push_back(c.get());
            if (hooks & kHookGui) guis.push_back(c.get());
        }
    });
    starts_.assign(std::move(starts));
    // Any of the collected components may be runnable, so the next walk must not be skipped.
    startsDue_ = true;
    physicsSteps_.assign(std::move(physicsSteps));
    frames_.assign(std::move(frames));
    afterFrames_.assign(std::move(afterFrames));
    guis_.assign(std::move(guis));
}

void Scene::runStarts() {
    updateDispatch();
    if (!startsDue_) return;
    startsDue_ = false;  // a start hook that makes one runnable sets it again, for the next frame
    // Components made by a start hook are not in this list; they start next frame.
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        Component* c = starts_[i];
        // A component that is not runnable yet stays in the list, and startMayBeDue() brings the
        // walk back for it.
        if (!c || c->started_ || !c->runnable_) continue;
        // Set before the hook, so an onStart that throws is not tried again next frame. Components
        // without that hook are marked too, since the other frame moments demand started_.
        c->started_ = true;
        if (c->type().hooks & kHookStart) runHook(*c, "onStart", [c] { c->onStart(); });
    }
    starts_.eraseIf([](const Component* c) { return c->started_; });
}

// The flags are read just before each call, so a component switched off by an earlier hook in the
// same walk is passed over. One that has not had its start yet waits as well; the frame,
// after-frame and GUI walks follow the same rule.
void Scene::runPhysicsStep() {
    for (std::size_t i = 0; i < physicsSteps_.size(); ++i)
        if (Component* c = physicsSteps_[i]; c && c->runnable_ && c->started_)
            runHook(*c, "onPhysicsStep", [c] { c->onPhysicsStep(); });
}

void Scene::stepSystems(float seconds) {
    // Goes in the order the systems were first used; the map that owns them has no dependable
    // order.
    for (SceneSystem* s : systemOrder_) s->physicsStep(seconds);
}

void Scene::runFrame() {
    for (std::size_t i = 0; i < frames_.size(); ++i)
        if (Component* c = frames_[i]; c && c->runnable_ && c->started_)
            runHook(*c, "onFrame", [c] { c->onFrame(); });
}

void Scene::runAfterFrame() {
    for (std::size_t i = 0; i < afterFrames_.size(); ++i)
        if (Component* c = afterFrames_[i]; c && c->runnable_ && c->started_)
            runHook(*c, "onAfterFrame", [c] { c->onAfterFrame(); });
}

void Scene::runGui(GuiPass& gui) {
    for (std::size_t i = 0; i < guis_.size(); ++i)
        if (Component* c = guis_[i]; c && c->runnable_ && c->started_)
            runHook(*c, "onGui", [c, &gui] { c->onGui(gui); });
}

// An inactive object gets no deactivation hooks, but the walk still goes on to its children.
void Scene::teardown(SceneObject& object) {
    // Deactivation of the whole subtree first, then destruction, each in hierarchy order.
    if (object.activeInHierarchy_) {
        // The flag and the tag entry change before the hooks run, so a tag search made from one of
        // them no longer returns this object.
        object.activeInHierarchy_ = false;
        refreshTagEntry(object);
        for (auto& c : object.components_) {
            c->runnable_ = false;
            c->deliverDeactivate();
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) teardown(*object.children_[i]);
}

// Parents come before children. The sizes are read again on each turn, so what a hook adds to the
// object is reached too.
void Scene::deliverDestroy(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // A component that was never created has nothing to undo and gets no onDestroy. The mark
        // is set before the call, so the hook cannot be delivered twice.
        if (c.created_ && !c.destroyDelivered_) {
            c.destroyDelivered_ = true;
            runReaction(c, "onDestroy", [&c] { c.onDestroy(); });
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) deliverDestroy(*object.children_[i]);
}

// Covers the whole subtree, because erasing its top object frees everything below it.
void Scene::forgetObject(SceneObject& object) {
    unindexTag(object);
    --objectCount_;
    // A hook may have asked for this object's destruction during the current round. Left in place,
    // that request would point to freed memory in the next one.
    if (!destroyedObjects_.empty()) std::erase(destroyedObjects_, &object);
    for (auto& c : object.components_) forgetComponent(*c);
    for (auto& c : object.children_) forgetObject(*c);
}

void Scene::forgetComponent(const Component& c) {
    forgetDispatch(c);
    if (!destroyedComponents_.empty()) std::erase(destroyedComponents_, &c);
}

// Frees what this round has finished with, across the whole tree. Anything destroyed by a hook
// during the round lacks its done mark and waits for the next.
bool Scene::removeDestroyedIn(std::vector<std::unique_ptr<SceneObject>>& list) {
    bool removed = false;
    for (auto& child : list) {
        SceneObject& o = *child;
        // This object goes as a whole in the erase below, so its insides need no cleaning.
        if (!o.alive() && o.destroyPassDone_) continue;
        if (o.hasDestroyedComponents_) {
            std::erase_if(o.components_, [this](const auto& c) {
                if (c->alive() || !c->destroyDelivered_) return false;
                forgetComponent(*c);
                return true;
            });
            // Stays set while a destroyed component is still waiting for its onDestroy.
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

namespace {

// Counts the starting object itself, and null gives false. Pass the parent to ask about what lies
// above an object.
bool withinDestroyed(const SceneObject* o) {
    for (; o; o = o->parent())
        if (!o->alive()) return true;
    return false;
}

}  // namespace

void Scene::destroyRequested(SceneObject& object) {
    destroyPending_ = true;
    destroyedObjects_.push_back(&object);
}

void Scene::destroyRequested(Component& component) {
    destroyPending_ = true;
    destroyedComponents_.push_back(&component);
}

bool Scene::takeDestroyed(std::vector<SceneObject*>& objects, std::vector<Component*>& components) {
    // Emptied by the exchange, so requests made by this round's hooks collect separately for the
    // next round.
    std::vector<SceneObject*> asked = std::exchange(destroyedObjects_, {});
    std::vector<Component*> askedComponents = std::exchange(destroyedComponents_, {});
    // Checking each request means climbing its parents, so for many a single walk is used: 40
    // objects and 30 components make 70, above the limit of 64. That walk yields hierarchy order
    // by itself.
    if (asked.size() + askedComponents.size() > kWalkToDestroyAbove) {
        for (auto& r : roots_) collectDestroyed(*r, objects, components);
        return true;
    }
    // The topmost destroyed objects, and destroyed components of objects that live on.
    for (SceneObject* o : asked)
        if (!withinDestroyed(o->parent())) objects.push_back(o);
    for (Component* c : askedComponents)
        if (!c->destroyDelivered_ && !withinDestroyed(&c->object())) components.push_back(c);
    // Requests come in the order they were made, while the hooks are to run in hierarchy order.
    std::sort(objects.begin(), objects.end(),
              [](const SceneObject* a, const SceneObject* b) { return DispatchList::precedes(*a, *b); });
    std::sort(components.begin(), components.end(),
              [](const Component* a, const Component* b) { return DispatchList::precedes(*a, *b); });
    return false;
}

void Scene::release(const std::vector<SceneObject*>& objects, const std::vector<Component*>& components) {
    // After a move the lists are out of order until the next rebuild; drop them now.
    if (dispatchDirty_) clearDispatch();
    // Components go first, while their owners still exist; a hook may have put an owner under one
    // of the objects freed next.
    for (Component* c : components) {
        SceneObject& owner = c->object();
        forgetComponent(*c);
        std::erase_if(owner.components_, [c](const auto& made) { return made.get() == c; });
        owner.hasDestroyedComponents_ = std::any_of(owner.components_.begin(), owner.components_.end(),
                                                    [](const auto& made) { return !made->alive(); });
    }
    for (SceneObject* o : objects) {
        // One moved under another doomed object meanwhile goes with that one.
        if (withinDestroyed(o->parent())) continue;
        auto& siblings = o->parent() ? o->parent()->children_ : roots_;
        auto it = findAmongSiblings(siblings, *o);
        // An object no longer found in this list is not this scene's to free here.
        if (it == siblings.end()) continue;
        forgetObject(*o);
        siblings.erase(it);
    }
}

// Without this the old scene would keep pointers to something it no longer owns. It covers the
// object and its own components, so children need a call of their own.
void Scene::handOverDestroyed(SceneObject& object, Scene& to) {
    if (std::erase(destroyedObjects_, &object)) to.destroyRequested(object);
    for (auto& c : object.components_)
        if (std::erase(destroyedComponents_, c.get())) to.destroyRequested(*c);
}

void Scene::flushDestroyed() {
    // Hooks run during teardown may destroy more; a few rounds settle it.
    for (int round = 0; round < 16 && destroyPending_; ++round) {
        // Lowered before the hooks run, so a destroy made by one of them raises it again and earns
        // another round.
        destroyPending_ = false;
        std::vector<SceneObject*> objects;
        std::vector<Component*> components;
        const bool walked = takeDestroyed(objects, components);
        // All deactivations come before the first onDestroy, so no destroy hook runs while another
        // object of this batch is still active.
        for (SceneObject* o : objects) teardown(*o);
        for (Component* c : components) {
            c->runnable_ = false;
            c->deliverDeactivate();
        }
        for (SceneObject* o : objects) deliverDestroy(*o);
        for (Component* c : components) {
            if (c->created_ && !c->destroyDelivered_) runReaction(*c, "onDestroy", [c] { c->onDestroy(); });
            // Marked even if it was never created, since removeDestroyedIn frees just the
            // components that carry this mark.
            c->destroyDelivered_ = true;
        }
        // Marks the topmost objects alone; their subtrees are freed with them.
        for (SceneObject* o : objects) o->destroyPassDone_ = true;
        if (walked) {
            // Many at once (a scene's unload): one pass over the scene, and the lists are made anew.
            clearDispatch();
            removeDestroyedIn(roots_);
        } else {
            release(objects, components);
        }
    }
}

// Stops at the topmost destroyed object, as teardown and deliverDestroy walk its subtree
// themselves. Components whose onDestroy was already delivered are not collected again.
void Scene::collectDestroyed(SceneObject& o, std::vector<SceneObject*>& objects,
                             std::vector<Component*>& components) {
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
