/*
 * Turns selector text into a Target and reads or writes the values that belong to an object
 * itself. resolve lets resolveBase find the starting object or component, then takes the remaining
 * text one dotted segment at a time: resolveMember handles a segment inside a record, resolveField
 * the others. A segment after a reference field starts again from what the reference points at.
 * Target holds plain pointers and owns nothing, so it is good only while the objects it names
 * live. On failure error holds the message and the target may be partly filled.
 */
#include "app/runner/Selector.h"

#include "engine/content/FieldCodec.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

#include <charconv>

namespace runner {

namespace {

// The whole text must be a number from 0 up: "3x", "-1", an empty text and a number too large for
// int are all refused.
bool parseIndex(std::string_view text, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= 0;
}

// "NAME#K" -> NAME, K (K defaults to 0); mark says which separator was used.
bool splitCounter(std::string_view text, std::string_view& name, int& k, char& mark) {
    // The last separator counts, so "a#b#2" is the name "a#b" with K 2. Once a separator is there
    // a number must follow: "Rigidbody#" is refused, not read as 0.
    const auto at = text.find_last_of("#@");
    name = text;
    k = 0;
    mark = 0;
    if (at == std::string_view::npos) return true;
    name = text.substr(0, at);
    mark = text[at];
    return parseIndex(text.substr(at + 1), k);
}

}  // namespace

engine::FieldPath Target::path() const {
    engine::FieldPath p;
    p.field = field;
    p.index = index;
    p.members = members;
    return p;
}

namespace {

// The one value a field selector names (an element, a record member), with its FieldInfo; nullptr
// for a whole array or an element that is not there.
void* singleValue(const Target& t, const engine::FieldInfo*& leaf) {
    if (!t.component || t.index < -1) return nullptr;
    bool whole = true;
    void* address = engine::FieldCodec::locate(*t.component, t.path(), leaf, whole);
    // The address is tested first because leaf is read only when something was located. A list
    // without an index has no single value and gives nullptr.
    return address && !(leaf->isArray && whole) ? address : nullptr;
}

}  // namespace

engine::SceneObject* Target::asObject() const {
    // The field goes first: a field target also has its component and object set, and testing
    // those earlier would return the owner instead of what the reference points at.
    if (field) {
        const engine::FieldInfo* leaf = nullptr;
        void* address = singleValue(*this, leaf);
        if (!address) return nullptr;
        if (leaf->kind == engine::FieldKind::ObjectRef)
            return static_cast<engine::SceneObject*>(leaf->getRef(address));
        if (leaf->kind == engine::FieldKind::ComponentRef) {
            auto* c = static_cast<engine::Component*>(leaf->getRef(address));
            return c ? &c->object() : nullptr;
        }
        return nullptr;
    }
    if (component) return &component->object();
    return object;
}

// A field that refers to an object gives nullptr here, although asObject finds that object;
// resolve relies on this difference when it chains.
engine::Component* Target::asComponent() const {
    if (field) {
        const engine::FieldInfo* leaf = nullptr;
        void* address = singleValue(*this, leaf);
        if (!address || leaf->kind != engine::FieldKind::ComponentRef) return nullptr;
        return static_cast<engine::Component*>(leaf->getRef(address));
    }
    return component;
}

bool Selector::resolve(std::string_view text, Target& target, std::string& error) const {
    target = Target{};
    if (text.starts_with("GameConstants.")) {
        // 14 is the length of "GameConstants."; all the text after it is the name, further dots
        // included.
        target.valueName = std::string(text.substr(14));
        target.value = values_.find(target.valueName);
        if (!target.value) error = "no process-wide value GameConstants." + target.valueName;
        return target.value != nullptr;
    }
    std::string_view rest;
    if (!resolveBase(text, target, rest, error)) return false;
    while (!rest.empty()) {
        // rest begins with a dot, so the search starts at 1. From ".a.b" the segment is "a" and
        // rest becomes ".b".
        const auto dot = rest.find('.', 1);
        const std::string_view segment = rest.substr(1, dot == std::string_view::npos ? rest.npos : dot - 1);
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot);
        // Inside a record the target is kept and its member path grows; starting again here would
        // lose the component that the path is located from.
        if (target.field && inRecord(target)) {
            if (!resolveMember(segment, target, error)) {
                error = "'" + std::string(text) + "': " + error;
                return false;
            }
            continue;
        }
        if (target.field) {
            // Chaining through a reference: continue from what it points at.
            engine::Component* c = target.asComponent();
            engine::SceneObject* o = target.asObject();
            if (!o) {
                error = "'" + std::string(text) + "': the reference before '" + std::string(segment) +
                        "' is empty";
                return false;
            }
            // Both pointers were read through the field before this clears it. After a component
            // reference the next segment is looked up in that component first; after an object
            // reference c is null and the object's components are searched.
            target = Target{};
            target.object = o;
            target.component = c;
        }
        if (!resolveField(segment, target, error)) {
            error = "'" + std::string(text) + "': " + error;
            return false;
        }
    }
    return true;
}

bool Selector::resolveBase(std::string_view text, Target& target, std::string_view& rest,
                           std::string& error) const {
    if (text.starts_with("/")) {
        // Object names may hold dots: take the longest prefix that names an object.
        for (std::size_t cut = text.size(); cut != std::string_view::npos && cut > 0;
             cut = text.rfind('.', cut - 1)) {
            // For "/A.b.mass" this tries the whole text, then "/A.b", then "/A". If "/A.b" exists,
            // rest is ".mass", with the leading dot that resolve expects.
            if (engine::SceneObject* o = engine_.findPath(text.substr(0, cut))) {
                target.object = o;
                rest = text.substr(cut);
                return true;
            }
            if (cut == 0) break;
        }
        error = "no object at '" + std::string(text) + "'";
        return false;
    }
    // Here the first dot ends the head, so unlike an object path, a tag or type name cannot
    // contain one.
    const auto dot = text.find('.');
    const std::string_view head = text.substr(0, dot);
    rest = dot == std::string_view::npos ? std::string_view() : text.substr(dot);
    std::string_view name;
    int k = 0;
    char mark = 0;
    if (head.starts_with("tag:")) {
        // '@' asks for inactive objects too, which the tag search does not cover, so it is refused
        // instead of ignored.
        if (!splitCounter(head.substr(4), name, k, mark) || mark == '@') {
            error = "bad selector '" + std::string(head) + "'";
            return false;
        }
        auto found = engine_.findAllWithTag(name);
        if (static_cast<std::size_t>(k) >= found.size()) {
            error = "no active object #" + std::to_string(k) + " with tag '" + std::string(name) + "'";
            return false;
        }
        target.object = found[static_cast<std::size_t>(k)];
        return true;
    }
    if (!splitCounter(head, name, k, mark) || name.empty()) {
        error = "bad selector '" + std::string(head) + "'";
        return false;
    }
    target.component = findComponent(name, k, mark == '@');
    if (!target.component) {
        error = "no component " + std::string(head) + (mark == '@' ? "" : " on an active object");
        return false;
    }
    // With both set, the next segment is tried as a field of this component before the object's
    // other components are considered.
    target.object = &target.component->object();
    return true;
}

namespace {

// "name" or "name[I]".
bool splitIndex(std::string_view segment, std::string_view& name, int& index, std::string& error) {
    name = segment;
    index = -1;
    // For "a[12]" the size is 5 and the bracket is at 1, so two characters, "12", are parsed. The
    // test for "]" must come first: it keeps the length from going below zero for "a[". Without
    // brackets index stays -1, the whole field.
    if (const auto open = segment.find('['); open != std::string_view::npos) {
        if (!segment.ends_with("]") ||
            !parseIndex(segment.substr(open + 1, segment.size() - open - 2), index)) {
            error = "bad index in '" + std::string(segment) + "'";
            return false;
        }
        name = segment.substr(0, open);
    }
    return true;
}

}  // namespace

// A list of records counts only once an element is chosen: weathers[0] is in a record, weathers is
// not.
bool Selector::inRecord(const Target& target) {
    const engine::FieldInfo* leaf = nullptr;
    return singleValue(target, leaf) && leaf->kind == engine::FieldKind::Record;
}

// Call only when inRecord is true: the record and its type are used here without a further check.
bool Selector::resolveMember(std::string_view segment, Target& target, std::string& error) {
    std::string_view name;
    int index = -1;
    if (!splitIndex(segment, name, index, error)) return false;
    const engine::FieldInfo* leaf = nullptr;
    void* record = singleValue(target, leaf);
    const engine::RecordType& type = *leaf->recordType();
    const engine::FieldInfo* member = type.findField(name);
    if (!member) {
        error = "no member '" + std::string(name) + "' in " + type.name;
        return false;
    }
    if (index >= 0 && !member->isArray) {
        error = "member '" + std::string(name) + "' is not an array";
        return false;
    }
    if (index >= 0 && static_cast<std::size_t>(index) >= member->arraySize(member->member(record))) {
        error = "index " + std::to_string(index) + " is past the end of '" + std::string(name) + "'";
        return false;
    }
    // Added only after every check has passed. The next level is located again from the component
    // through the whole path, so the order of members is the order of nesting.
    target.members.push_back({member, index});
    return true;
}

// Tries a segment in a fixed order: a field of the component already chosen, a component type on
// the object, a field of the object's first component that has it, and last a property of the
// object.
bool Selector::resolveField(std::string_view segment, Target& target, std::string& error) const {
    std::string_view name;
    int index = -1;
    if (!splitIndex(segment, name, index, error)) return false;
    auto fieldOf = [&](engine::Component& c) { return c.type().findField(name); };
    // A component type on the object: /Truck.Rigidbody.mass, or Rigidbody#1.
    if (index < 0 && (!target.component || !fieldOf(*target.component))) {
        std::string_view typeName;
        int k = 0;
        char mark = 0;
        if (splitCounter(segment, typeName, k, mark) && mark != '@') {
            int seen = 0;
            for (std::size_t i = 0; i < target.object->componentCount(); ++i) {
                engine::Component* c = target.object->component(i);
                // seen rises only for live components of the right type, because && stops earlier
                // for the others. For Rigidbody#1 the first match compares 0 with 1 and is passed
                // over; the second compares 1 and is taken.
                if (c->alive() && c->type().name == typeName && seen++ == k) {
                    target.component = c;
                    return true;
                }
            }
        }
    }
    if (!target.component) {
        // An object: its first component that has the field.
        for (std::size_t i = 0; i < target.object->componentCount(); ++i) {
            engine::Component* c = target.object->component(i);
            if (c->alive() && fieldOf(*c)) {
                target.component = c;
                break;
            }
        }
    }
    const engine::FieldInfo* field = target.component ? fieldOf(*target.component) : nullptr;
    // Reached with no component only when the search above found none with this field, so a
    // component's own "position" hides the object's. A selector that already names a component
    // does not fall back to the object's properties.
    if (!field && !target.component && isProperty(name)) {
        target.property = std::string(name);
        target.index = index;
        return true;
    }
    if (!field) {
        error = "no field '" + std::string(name) + "'";
        return false;
    }
    if (index >= 0 && !field->isArray) {
        error = "field '" + std::string(name) + "' is not an array";
        return false;
    }
    // With three elements, 0 to 2 pass and 3 is refused. An index of -1 skips the check, as it
    // means the whole array.
    if (index >= 0 &&
        static_cast<std::size_t>(index) >= field->arraySize(field->address(*target.component))) {
        error = "index " + std::to_string(index) + " is past the end of '" + std::string(name) + "'";
        return false;
    }
    target.field = field;
    target.index = index;
    return true;
}

namespace {

// isProperty accepts these names, but readProperty and writeProperty compare the names themselves,
// so a new one must be added there too. screenRect can be read but not written.
const char* const kProperties[] = {"position",   "localPosition", "eulerAngles", "localEulerAngles",
                                   "localScale", "name",          "tag",         "screenRect"};

nlohmann::json vec(const glm::vec3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

// Finite, within a float, and what the physics can take for a position or a scale.
bool toVec(std::string_view property, const nlohmann::json& j, glm::vec3& out) {
    // The reason is dropped, as callers report only success or failure. The fit is checked second
    // because it needs the decoded vector.
    std::string why;
    return engine::FieldCodec::decodeVec3(j, out, why) &&
           engine::SceneLoader::transformFits(property, out, why);
}

}  // namespace

bool Selector::isProperty(std::string_view name) {
    for (const char* p : kProperties)
        if (name == p) return true;
    return false;
}

nlohmann::json Selector::readProperty(const engine::SceneObject& o, std::string_view p) {
    const engine::Transform& t = o.transform();
    if (p == "position") return vec(t.position());
    if (p == "localPosition") return vec(t.localPosition());
    if (p == "eulerAngles") return vec(t.eulerAngles());
    if (p == "localEulerAngles") return vec(t.localEulerAngles());
    if (p == "localScale") return vec(t.localScale());
    if (p == "name") return o.name();
    if (p == "tag") return o.tag();
    if (p == "screenRect") {
        // Where the UI model puts it on the screen: [x, y, width, height] in pixels, y down.
        const auto* rect = o.getComponent<engine::RectTransform>();
        // A null JSON value, the same answer as for an unknown property, when the object has no
        // RectTransform.
        if (!rect) return nullptr;
        const engine::Rect r = rect->screenRect();
        return nlohmann::json::array({r.x, r.y, r.width, r.height});
    }
    return nullptr;
}

bool Selector::writeProperty(engine::SceneObject& o, std::string_view p, const nlohmann::json& value) {
    engine::Transform& t = o.transform();
    glm::vec3 v{0.0f};
    if (p == "name" || p == "tag") {
        // A number is not turned into text: writing 5 to name or tag is refused and the object
        // stays as it was.
        if (!value.is_string()) return false;
        if (p == "name")
            o.setName(value.get<std::string>());
        else
            o.setTag(value.get<std::string>());
        return true;
    }
    // Converted and checked before a setter is chosen, so a refused value leaves the transform
    // untouched.
    if (!toVec(p, value, v)) return false;
    if (p == "position")
        t.setPosition(v);
    else if (p == "localPosition")
        t.setLocalPosition(v);
    else if (p == "eulerAngles")
        t.setEulerAngles(v);
    else if (p == "localEulerAngles")
        t.setLocalEulerAngles(v);
    else if (p == "localScale")
        t.setLocalScale(v);
    else
        return false;
    return true;
}

engine::Component* Selector::findComponent(std::string_view type, int k, bool includeInactive) const {
    engine::Component* found = nullptr;
    int seen = 0;
    auto visit = [&](engine::SceneObject& o) {
        // The walk cannot be stopped from inside the visitor, so once a match is found the
        // remaining objects are skipped here.
        if (found || !o.alive() || (!includeInactive && !o.activeInHierarchy())) return;
        for (std::size_t i = 0; i < o.componentCount() && !found; ++i) {
            engine::Component* c = o.component(i);
            if (c->alive() && c->type().name == type && seen++ == k) found = c;
        }
    };
    engine_.scene().forEachObject(visit);
    // seen carries on from the scene: with one match there, TYPE#1 is the first match among the
    // survivors.
    if (!found) engine_.survivors().forEachObject(visit);
    return found;
}

}  // namespace runner
