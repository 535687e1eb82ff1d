#include "engine/content/SceneLoader.h"

#include "engine/content/ContentFile.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <initializer_list>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Returns the first key that is not in the list, as a pointer into the object itself, so it is
// valid as long as that JSON is. A value that is not an object gives nullptr, which is why callers
// test the kind of value separately.
const std::string* unknownKey(const json& object, std::initializer_list<std::string_view> keys) {
    if (!object.is_object()) return nullptr;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) return &it.key();
    return nullptr;
}

// Where a message points: the text given, or an object's path (or a child's to be), worked out
// only when a message is written: a build makes thousands of objects and refuses at most one.
class Where {
public:
    Where(const char* text) : text_(text) {}
    Where(const std::string& text) : text_(text) {}
    explicit Where(const SceneObject& object) : object_(&object) {}
    Where(const SceneObject* parent, const std::string& child) : object_(parent), child_(&child) {}

    std::string text() const {
        if (child_) return (object_ ? object_->path() : std::string()) + "/" + *child_;
        return object_ ? object_->path() : std::string(text_);
    }

private:
    std::string_view text_;
    const SceneObject* object_ = nullptr;
    const std::string* child_ = nullptr;
};

// What one file instance knows: the scene file, or one instance of a prefab. Ids and "/" paths
// resolve within it, so two instances of a prefab each point at their own parts.
struct FileScope {
    // The label that opens each message about this scope.
    std::string file;
    bool isPrefab = false;
    // Stays null until the instance is completely built; "/" paths inside a prefab resolve to
    // nothing before that, which is fine because fields are written later.
    SceneObject* root = nullptr;  // the prefab instance's root object
    // Keyed by the id as written in the file, without the leading '#' that references carry.
    std::unordered_map<std::string, SceneObject*> objects;
    std::unordered_map<std::string, Component*> components;
    ObjectResolver resolver;
};

// A field value waiting for the second pass, when every object it may refer to exists.
struct PendingField {
    // Made in the first pass. Nothing is removed between the passes, so the pointer still holds
    // when the value is written.
    Component* component;
    const FieldInfo* field;
    // Points into the scene document or into a cached prefab document; neither may be changed or
    // freed before the second pass is over.
    const json* value;
    // The file instance in which the value was written, which decides what its references mean and
    // which file an error names.
    const FileScope* scope;
};

// One build of one scene file: objects and components first, field values second.
class SceneBuild {
public:
    SceneBuild(const TypeRegistry& types, const FieldCodec& codec, DocumentCache& documents,
               const fs::path& root, Scene& scene, std::string& error)
        : types_(types), codec_(codec), documents_(documents), root_(root), scene_(scene), error_(error) {}

    bool run(const json& document, const std::string& file) {
        FileScope& scope = newScope(file, false);
        if (const std::string* key = unknownKey(document, {"objects"}))
            return fail(scope, "", "unknown key " + FieldCodec::quote(*key));
        auto objects = document.is_object() ? document.find("objects") : document.end();
        if (!document.is_object() || objects == document.end() || !objects->is_array())
            return fail(scope, "", R"(a scene file is {"objects": [...]})");
        // Counted up front so a huge file is refused before anything is built; prefab
        // instances count as they are made.
        if (countEntries(*objects, 0) > SceneLoader::kMaxObjects) return tooManyObjects();
        for (std::size_t i = 0; i < objects->size(); ++i)
            if (!entry((*objects)[i], nullptr, scope, i, nullptr)) return false;
        return applyFields();
    }

    // Removes what a failed build made; the scene is not awake, so no hook runs.
    void discard() {
        // Just the top-level objects are recorded, so this relies on destroy() taking the children
        // along. The flush then completes the removal before the caller gets its scene back.
        for (SceneObject* o : roots_) o->destroy();
        scene_.flushDestroyed();
    }

private:
    bool fail(const FileScope& scope, const Where& where, const std::string& what) {
        const std::string at = where.text();
        error_ = scope.file + (at.empty() ? "" : ": " + at) + ": " + what;
        return false;
    }

    // The first scope is the scene file, as run() creates it before any prefab scope. The limit is
    // per scene, so the scene is named even when a prefab instance went over it.
    bool tooManyObjects() {
        return fail(scopes_.front(), "",
                    "more than " + std::to_string(SceneLoader::kMaxObjects) + " objects");
    }

    // Object entries in a list and below; the nesting limit bounds the recursion.
    static std::size_t countEntries(const json& list, std::size_t sofar) {
        // The running total is passed down and handed back, so the limit applies to the whole tree
        // and not to each list.
        for (const json& e : list) {
            // Stops one past the limit, which is enough for the caller's comparison and spares
            // walking the rest of a huge file.
            if (sofar > SceneLoader::kMaxObjects) break;
            ++sofar;
            // A malformed entry still counts as one; entry() reports it later with its place.
            if (!e.is_object()) continue;
            auto children = e.find("children");
            if (children != e.end() && children->is_array()) sofar = countEntries(*children, sofar);
        }
        return sofar;
    }

    // Both resolvers capture the scope by reference. Appending to a deque leaves references to its
    // elements valid, so they keep working while nested prefabs add scopes; a vector would break
    // them when it grows.
    FileScope& newScope(std::string file, bool isPrefab) {
        FileScope& s = scopes_.emplace_back();
        s.file = std::move(file);
        s.isPrefab = isPrefab;
        s.resolver.object = [this, &s](std::string_view name) { return findObject(s, name); };
        s.resolver.component = [&s](std::string_view name) -> Component* {
            // Needs '#' and at least one character after it. Any other notation is not a direct
            // component name here and gives nullptr.
            if (name.size() < 2 || name[0] != '#') return nullptr;
            auto it = s.components.find(std::string(name.substr(1)));
            return it == s.components.end() ? nullptr : it->second;
        };
        return s;
    }

    // Two notations are understood: "#id" looks in this scope's own ids, "/path" walks the
    // hierarchy. Anything else, a bare "Lid" included, finds nothing.
    SceneObject* findObject(const FileScope& scope, std::string_view name) const {
        if (name.size() >= 2 && name[0] == '#') {
            auto it = scope.objects.find(std::string(name.substr(1)));
            return it == scope.objects.end() ? nullptr : it->second;
        }
        if (name.empty() || name[0] != '/') return nullptr;
        // In a prefab, "/" is the instance's root and "/Lid" its child.
        if (scope.isPrefab) return scope.root ? scope.root->find(name.substr(1)) : nullptr;
        // In the scene file a path starts at the top of the scene and keeps its leading slash,
        // unlike the prefab case above.
        return scene_.findPath(name);
    }

    // Names an entry by its zero-based position when its own name is missing or not yet checked:
    // the third child of /Room is "/Room/[2]", the first top-level entry "/[0]".
    static std::string slotName(const SceneObject* parent, std::size_t index) {
        return (parent ? parent->path() : std::string()) + "/[" + std::to_string(index) + "]";
    }

    // Returns nullptr once the message is set. It recurses through object() for children and
    // through prefab() for the prefab's own entry. The name override comes from a prefab instance
    // and applies to that one entry, never to its children.
    SceneObject* entry(const json& e, SceneObject* parent, FileScope& scope, std::size_t index,
                       const std::string* nameOverride) {
        if (!e.is_object()) {
            fail(scope, slotName(parent, index),
                 "expected an object entry, found " + FieldCodec::describe(e));
            return nullptr;
        }
        // A prefab file's root entry may itself be a prefab entry; the override is passed on so
        // that the outer name still wins.
        if (e.contains("prefab")) return prefab(e, parent, scope, index, nameOverride);
        return object(e, parent, scope, index, nameOverride);
    }

    SceneObject* object(const json& e, SceneObject* parent, FileScope& scope, std::size_t index,
                        const std::string* nameOverride) {
        auto name = e.find("name");
        if (name == e.end() || !name->is_string()) {
            fail(scope, slotName(parent, index), R"(an object needs "name": "...")");
            return nullptr;
        }
        const std::string& objectName = nameOverride ? *nameOverride : name->get_ref<const std::string&>();
        const Where slot(parent, objectName);
        if (const std::string* key =
                unknownKey(e, {"name", "id", "tag", "active", "transform", "components", "children"})) {
            fail(scope, slot, "unknown key " + FieldCodec::quote(*key));
            return nullptr;
        }
        bool active = true;
        if (!flag(e, "active", active, scope, slot)) return nullptr;
        if (++objects_ > SceneLoader::kMaxObjects) {
            tooManyObjects();
            return nullptr;
        }
        SceneObject& o = scene_.createObject(objectName, parent, active);
        if (!parent) roots_.push_back(&o);
        const Where where(o);
        if (!tag(e, o, scope, where) || !transform(e, o, scope, where) || !id(e, scope, where, &o, nullptr))
            return nullptr;
        if (!list(e, "components", scope, where)) return nullptr;
        if (auto cs = e.find("components"); cs != e.end())
            for (std::size_t i = 0; i < cs->size(); ++i)
                if (!component((*cs)[i], o, scope, i)) return nullptr;
        if (!list(e, "children", scope, where)) return nullptr;
        if (auto children = e.find("children"); children != e.end())
            for (std::size_t i = 0; i < children->size(); ++i)
                if (!entry((*children)[i], &o, scope, i, nullptr)) return nullptr;
        return &o;
    }

    bool list(const json& e, const char* key, const FileScope& scope, const Where& where) {
        auto it = e.find(key);
        if (it == e.end() || it->is_array()) return true;
        return fail(scope, where,
                    std::string(key) + ": expected an array, found " + FieldCodec::describe(*it));
    }

    bool flag(const json& e, const char* key, bool& out, const FileScope& scope, const Where& where) {
        auto it = e.find(key);
        if (it == e.end()) return true;
        if (!it->is_boolean())
            return fail(scope, where,
                        std::string(key) + ": expected true or false, found " + FieldCodec::describe(*it));
        out = it->get<bool>();
        return true;
    }

    bool tag(const json& e, SceneObject& o, const FileScope& scope, const Where& where) {
        auto it = e.find("tag");
        if (it == e.end()) return true;
        if (!it->is_string())
            return fail(scope, where, "tag: expected a string, found " + FieldCodec::describe(*it));
        o.setTag(it->get<std::string>());
        return true;
    }

    bool transform(const json& e, SceneObject& o, const FileScope& scope, const Where& where) {
        auto it = e.find("transform");
        if (it == e.end()) return true;
        if (!it->is_object())
            return fail(scope, where, "transform: expected an object, found " + FieldCodec::describe(*it));
        if (const std::string* key = unknownKey(*it, {"position", "rotation", "scale"}))
            return fail(scope, where, "transform: unknown key " + FieldCodec::quote(*key));
        glm::vec3 v(0.0f);
        std::string what;
        for (const char* part : {"position", "rotation", "scale"}) {
            auto p = it->find(part);
            if (p == it->end()) continue;
            if (!FieldCodec::decodeVec3(*p, v, what) || !SceneLoader::transformFits(part, v, what))
                return fail(scope, where, "transform." + std::string(part) + ": " + what);
            Transform& t = o.transform();
            if (part[0] == 'p')
                t.setLocalPosition(v);
            else if (part[0] == 'r')
                t.setLocalEulerAngles(v);
            else
                t.setLocalScale(v);
        }
        return true;
    }

    // Objects and components share one id namespace per file instance.
    bool id(const json& e, FileScope& scope, const Where& where, SceneObject* o, Component* c) {
        auto it = e.find("id");
        if (it == e.end()) return true;
        if (!it->is_string() || it->get_ref<const std::string&>().empty())
            return fail(scope, where, "id: expected a name, found " + FieldCodec::describe(*it));
        const std::string& name = it->get_ref<const std::string&>();
        if (scope.objects.count(name) || scope.components.count(name))
            return fail(scope, where, "duplicate id " + FieldCodec::quote(name));
        if (o)
            scope.objects[name] = o;
        else
            scope.components[name] = c;
        return true;
    }

    bool component(const json& c, SceneObject& o, FileScope& scope, std::size_t index) {
        const Where where(o);
        const std::string slot = "components[" + std::to_string(index) + "]";
        if (!c.is_object())
            return fail(scope, where,
                        slot + R"(: expected {"type": "Type", ...}, found )" + FieldCodec::describe(c));
        if (const std::string* key = unknownKey(c, {"type", "id", "enabled", "fields"}))
            return fail(scope, where, slot + ": unknown key " + FieldCodec::quote(*key));
        auto typeName = c.find("type");
        if (typeName == c.end() || !typeName->is_string())
            return fail(scope, where, slot + R"(: a component needs "type": "Type")");
        const ComponentType* type = types_.find(typeName->get_ref<const std::string&>());
        if (!type)
            return fail(
                scope, where,
                "unknown component type " + FieldCodec::quote(typeName->get_ref<const std::string&>()));
        if (!type->create) return fail(scope, where, type->name + " cannot be made from scene data");
        bool enabled = true;
        if (!flag(c, "enabled", enabled, scope, where)) return false;
        Component& made = o.addComponent(*type);
        if (!enabled) made.setEnabled(false);
        if (!id(c, scope, where, nullptr, &made)) return false;
        auto fields = c.find("fields");
        return fields == c.end() || queueFields(*fields, made, scope, where);
    }

    bool queueFields(const json& fields, Component& c, const FileScope& scope, const Where& where) {
        if (!fields.is_object())
            return fail(
                scope, where,
                c.type().name + ": fields: expected an object, found " + FieldCodec::describe(fields));
        for (const auto& item : fields.items()) {
            const FieldInfo* f = c.type().findField(item.key());
            if (!f) return fail(scope, where, c.type().name + "." + item.key() + ": unknown field");
            fields_.push_back({&c, f, &item.value(), &scope});
        }
        return true;
    }

    SceneObject* prefab(const json& e, SceneObject* parent, FileScope& scope, std::size_t index,
                        const std::string* nameOverride) {
        const std::string slot = slotName(parent, index);
        if (const std::string* key =
                unknownKey(e, {"prefab", "name", "id", "tag", "active", "transform", "overrides"})) {
            fail(scope, slot, "unknown key " + FieldCodec::quote(*key));
            return nullptr;
        }
        const json& file = *e.find("prefab");
        auto name = e.find("name");
        if (!file.is_string() || (name != e.end() && !name->is_string())) {
            fail(scope, slot, R"(a prefab entry is {"prefab": "prefabs/File.json", "name": "...", ...})");
            return nullptr;
        }
        const json* document = loadPrefab(file.get_ref<const std::string&>(), scope, slot);
        if (!document) return nullptr;
        // The outermost instance names the root.
        const std::string* instanceName = nameOverride      ? nameOverride
                                          : name != e.end() ? &name->get_ref<const std::string&>()
                                                            : nullptr;
        FileScope& inner = newScope(ContentFile::label(root_, prefabStack_.back()), true);
        SceneObject* made = entry(*document->find("object"), parent, inner, index, instanceName);
        prefabStack_.pop_back();
        if (!made) return nullptr;
        inner.root = made;
        const Where where(*made);
        bool active = made->activeSelf();
        if (!flag(e, "active", active, scope, where)) return nullptr;
        made->setActive(active);
        if (!tag(e, *made, scope, where) || !transform(e, *made, scope, where) ||
            !id(e, scope, where, made, nullptr))
            return nullptr;
        auto overrides = e.find("overrides");
        if (overrides != e.end() && !applyOverrides(*overrides, *made, scope)) return nullptr;
        return made;
    }

    // Reads a prefab once per build and pushes it on the nesting stack; nullptr with the message.
    // Its links are followed once per build too: without "..", spellings of one key lead alike.
    const json* loadPrefab(const std::string& file, const FileScope& scope, const std::string& slot) {
        std::string why;
        if (!ContentFile::safeRelative(file, why)) {
            fail(scope, slot, "prefab " + FieldCodec::quote(file) + " " + why);
            return nullptr;
        }
        const std::string key = fs::path(file).lexically_normal().generic_string();
        auto it = prefabs_.find(key);
        if (it == prefabs_.end() && !ContentFile::staysInside(root_, file, why)) {
            fail(scope, slot, "prefab " + FieldCodec::quote(file) + " " + why);
            return nullptr;
        }
        if (std::find(prefabStack_.begin(), prefabStack_.end(), key) != prefabStack_.end()) {
            std::string chain;
            for (const std::string& p : prefabStack_) chain += p + " -> ";
            fail(scope, slot, "prefab cycle: " + chain + key);
            return nullptr;
        }
        if (prefabStack_.size() >= static_cast<std::size_t>(SceneLoader::kMaxPrefabNesting)) {
            fail(scope, slot,
                 "prefabs nested deeper than " + std::to_string(SceneLoader::kMaxPrefabNesting) + " levels");
            return nullptr;
        }
        if (it == prefabs_.end()) {
            std::error_code ec;
            if (!fs::exists(root_ / key, ec)) {
                fail(scope, slot, "prefab " + FieldCodec::quote(file) + ": no such file");
                return nullptr;
            }
            DocumentCache::Document document = documents_.read(root_, key, error_);
            if (!document) return nullptr;
            if (!document->is_object() || unknownKey(*document, {"object"}) ||
                !document->contains("object")) {
                error_ = ContentFile::label(root_, key) + R"(: a prefab file is {"object": {...}})";
                return nullptr;
            }
            it = prefabs_.emplace(key, std::move(document)).first;
        }
        prefabStack_.push_back(key);
        return it->second.get();
    }

    bool applyOverrides(const json& overrides, SceneObject& root, const FileScope& scope) {
        const Where where(root);
        if (!overrides.is_array())
            return fail(scope, where,
                        "overrides: expected an array, found " + FieldCodec::describe(overrides));
        for (std::size_t i = 0; i < overrides.size(); ++i) {
            const json& o = overrides[i];
            const std::string slot = "overrides[" + std::to_string(i) + "]";
            if (!o.is_object())
                return fail(scope, where,
                            slot + R"(: expected {"path": ..., "type": ..., "fields": {...}}, found )" +
                                FieldCodec::describe(o));
            if (const std::string* key = unknownKey(o, {"path", "type", "enabled", "fields"}))
                return fail(scope, where, slot + ": unknown key " + FieldCodec::quote(*key));
            auto path = o.find("path");
            auto type = o.find("type");
            auto fields = o.find("fields");
            if ((path != o.end() && !path->is_string()) || type == o.end() || !type->is_string() ||
                (fields == o.end() && !o.contains("enabled")))
                return fail(
                    scope, where,
                    slot + R"(: an override is {"path": "Child/Sub", "type": "Type", "fields": {...}})");
            std::string_view sub = path == o.end() ? std::string_view() : path->get_ref<const std::string&>();
            while (!sub.empty() && sub.front() == '/') sub.remove_prefix(1);
            SceneObject* target = root.find(sub);
            if (!target)
                return fail(scope, where, slot + ": no object " + FieldCodec::quote(sub) + " in the prefab");
            std::string what;
            Component* c = codec_.componentOn(*target, type->get_ref<const std::string&>(), what);
            if (!c) return fail(scope, target->path(), slot + ": " + what);
            // A prefab's component that means nothing where it is placed (a showroom truck's map
            // switch) is switched off rather than left to fail.
            bool enabled = c->enabled();
            if (!flag(o, "enabled", enabled, scope, target->path())) return false;
            c->setEnabled(enabled);
            if (fields != o.end() && !queueFields(*fields, *c, scope, target->path())) return false;
        }
        return true;
    }

    // Writes in queue order and stops at the first value refused. The message names the file where
    // the value was written, so a bad override is reported against the file that holds it, not
    // against the prefab.
    bool applyFields() {
        std::string what;
        for (const PendingField& p : fields_) {
            if (!codec_.writeField(*p.component, *p.field, *p.value, p.scope->resolver, what))
                return fail(*p.scope, p.component->object().path(), what);
        }
        return true;
    }

    const TypeRegistry& types_;
    const FieldCodec& codec_;
    DocumentCache& documents_;
    const fs::path& root_;
    Scene& scene_;
    std::string& error_;
    std::deque<FileScope> scopes_;  // stable addresses: resolvers and pending fields point into it
    std::vector<PendingField> fields_;
    std::map<std::string, DocumentCache::Document> prefabs_;  // kept alive while fields point into them
    // Paths of the prefabs being expanded, outermost first; empty again after each finished
    // top-level entry.
    std::vector<std::string> prefabStack_;
    std::vector<SceneObject*> roots_;
    std::size_t objects_ = 0;
};

bool buildDocument(const TypeRegistry& types, const FieldCodec& codec, DocumentCache& documents,
                   const fs::path& root, Scene& scene, const json& document, const std::string& label,
                   std::string& error) {
    SceneBuild build(types, codec, documents, root, scene, error);
    if (build.run(document, label)) return true;
    build.discard();
    return false;
}

bool buildListEntry(const json& s, std::size_t i, const std::string& where, BuildEntry& out,
                    std::string& error) {
    if (!s.is_object() || unknownKey(s, {"index", "name", "file"})) {
        error = where + R"(: expected {"index": 0, "name": "Scene", "file": "scenes/Scene.json"}, found )" +
                FieldCodec::describe(s);
        return false;
    }
    out.index = static_cast<int>(std::min<std::size_t>(i, std::numeric_limits<int>::max()));
    if (auto index = s.find("index"); index != s.end()) {
        if (!index->is_number_integer() || index->get<std::int64_t>() < 0 ||
            index->get<std::int64_t>() > std::numeric_limits<int>::max()) {
            error = where + ": index: expected a whole number from 0, found " + FieldCodec::describe(*index);
            return false;
        }
        out.index = index->get<int>();
    }
    auto name = s.find("name");
    auto file = s.find("file");
    if (name == s.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        error = where + R"(: a scene needs "name": "...")";
        return false;
    }
    if (file == s.end() || !file->is_string()) {
        error = where + R"(: a scene needs "file": "scenes/Scene.json")";
        return false;
    }
    std::string why;
    if (!ContentFile::safeRelative(file->get_ref<const std::string&>(), why)) {
        error = where + ": file " + FieldCodec::quote(file->get_ref<const std::string&>()) + " " + why;
        return false;
    }
    out.name = name->get<std::string>();
    out.file = file->get<std::string>();
    return true;
}

}  // namespace

bool SceneLoader::transformFits(std::string_view part, const glm::vec3& value, std::string& why) {
    const bool scale = part.ends_with("cale");  // scale, localScale
    const bool position = part.ends_with("osition");
    if (!scale && !position) return true;
    const float most = scale ? kMaxScale : kMaxCoordinate;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(value[i]) > most) {
            why = fmt::format("[{}, {}, {}] is outside -{}..{} in a part", value.x, value.y, value.z, most,
                              most);
            return false;
        }
    }
    return true;
}

// The registry is kept by reference, here and in the codec, so it has to outlive the loader.
SceneLoader::SceneLoader(const TypeRegistry& types, std::filesystem::path contentRoot)
    : types_(types), root_(std::move(contentRoot)), codec_(types) {}

// Decoders are looked up when a value is written, so one has to be added before the first build or
// validation that needs it.
void SceneLoader::addAssetDecoder(std::string assetType, FieldCodec::AssetDecoder decoder) {
    codec_.addAssetDecoder(std::move(assetType), std::move(decoder));
}

bool SceneLoader::loadBuildList(std::vector<BuildEntry>& entries, std::string& error) const {
    const std::string label = ContentFile::label(root_, "build.json");
    json document;
    if (!ContentFile::readJson(root_, "build.json", document, error)) return false;
    auto scenes = document.is_object() ? document.find("scenes") : document.end();
    if (!document.is_object() || unknownKey(document, {"scenes"}) || scenes == document.end() ||
        !scenes->is_array()) {
        error = label + R"(: a build list is {"scenes": [...]})";
        return false;
    }
    std::vector<BuildEntry> list;
    std::set<int> indices;
    std::set<std::string> names;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const std::string where = label + ": scenes[" + std::to_string(i) + "]";
        BuildEntry e;
        if (!buildListEntry((*scenes)[i], i, where, e, error)) return false;
        if (!indices.insert(e.index).second) {
            error = where + ": index " + std::to_string(e.index) + " is used twice";
            return false;
        }
        if (!names.insert(e.name).second) {
            error = where + ": name " + FieldCodec::quote(e.name) + " is used twice";
            return false;
        }
        list.push_back(std::move(e));
    }
    entries = std::move(list);
    return true;
}

bool SceneLoader::build(Scene& scene, const BuildEntry& entry, std::string& error) const {
    std::string why;
    if (!ContentFile::safeRelative(entry.file, why)) {
        error =
            "scene " + FieldCodec::quote(entry.name) + ": file " + FieldCodec::quote(entry.file) + " " + why;
        return false;
    }
    if (scene.awake()) {
        error = ContentFile::label(root_, entry.file) + ": the scene is already running";
        return false;
    }
    const DocumentCache::Document document = documents_->read(root_, entry.file, error);
    if (!document) return false;
    return buildDocument(types_, codec_, *documents_, root_, scene, *document,
                         ContentFile::label(root_, entry.file), error);
}

bool SceneLoader::buildFromText(Scene& scene, std::string_view text, std::string_view fileLabelText,
                                std::string& error) const {
    const std::string label(fileLabelText);
    if (scene.awake()) {
        error = label + ": the scene is already running";
        return false;
    }
    json document;
    if (!ContentFile::parseJson(text, label, document, error)) return false;
    return buildDocument(types_, codec_, *documents_, root_, scene, document, label, error);
}

// Runs the same build() as real loading and stops at the first bad scene. Each scene is declared
// inside the loop, so it is gone before the next one starts and before the engine it refers to.
bool SceneLoader::validateAll(std::string& error) const {
    std::vector<BuildEntry> entries;
    if (!loadBuildList(entries, error)) return false;
    Engine engine;
    for (const BuildEntry& e : entries) {
        Scene scene(engine, e.name, e.index);
        if (!build(scene, e, error)) return false;
    }
    return true;
}

// The manager is changed after the list has loaded, so a bad list leaves it as it was. Scene files
// are not opened here; their errors appear when the builder runs.
bool SceneLoader::install(SceneManager& scenes, std::string& error) const {
    std::vector<BuildEntry> entries;
    if (!loadBuildList(entries, error)) return false;
    scenes.setBuildList(std::move(entries));
    scenes.setBuilder(
        [this](Scene& scene, const BuildEntry& entry, std::string& err) { return build(scene, entry, err); });
    return true;
}

}  // namespace engine
